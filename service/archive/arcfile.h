// Steps shared by the archive index and the archive data files (not for other modules): DOS
// paths to host paths and the message services the archive routines share. Whole-file reads
// and atomic replacement are in service/pc/wholefile.h.
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "service/pc/hostfs.h"
#include "service/pc/wholefile.h"

namespace zd418::arcfile {

// The host path of a DOS path; false (err set to an errno) when it cannot be resolved.
bool hostPath(std::string_view dosPath, std::string& host, int& err);

// Status message n, and two own lines in the message area, through the user port.
void showmsg(int n);
void messageArea(const std::string& line1, const std::string& line2);
bool repeater();

}  // namespace zd418::arcfile
