// The archive folders of the save screens (see archivepaths.cpp).
#pragma once
#include <cstdint>
#include <string>

#include "service/overlays/ovl02_getsave/getsave.h"

namespace zd418::ovl02 {

// "<label>" and the folder in the highlight colour on row 1 of the work area.
void showpath(const std::string& label, int pathNumber);
// Opens the mode's index in the folder; a folder without one asks (pop-up 4) and creates
// it. True when the index can take a record; the archive's own messages tell why not.
bool openindex(int pathNumber, std::string& fullPath);
// Edits the folder on row 1 (prompt 13, 64 characters, upper case): Enter sets it in the
// configuration held in memory and gives true; F10 and Esc (which leaves every level)
// keep it.
bool editpath(const std::string& label, int pathNumber, int bar);
// False, with "Insufficient Disk Space:" and the figures, when the folder's drive has fewer
// free bytes than asked for.
bool roomfor(int pathNumber, std::uint32_t bytes);
// The size of the open index after one more record.
std::uint32_t indexbytes();

}  // namespace zd418::ovl02
