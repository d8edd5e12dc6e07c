// Steps shared by the archive index and the archive data files (not for other modules): DOS
// paths to host paths and the screen services behind the archive's hooks. Whole-file reads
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

// The screen services, through the hooks where they are set.
void keybar(int bar);
void showmsg(int n);
void showprompt(int n);
void messageArea(const std::string& line1, const std::string& line2);
void delay(std::uint16_t ms);
void errorReport(const std::string& text);
bool repeater();

}  // namespace zd418::arcfile
