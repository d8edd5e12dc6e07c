// The function groups behind the menus. Each group (1-12) is a module built into the program
// and registered here by number; the overlay check counts a registered group as loadable and
// an unregistered one as a missing overlay file, refused with the overlay error pop-up.
//
// An entry takes the caller's key-bar number and reports through the shared state (key code,
// escape flag, codeplug state).
#pragma once
#include <array>
#include <functional>
#include <string>

#include "service/overlays/table.h"

namespace zd418 {

inline constexpr int kOverlayCount = kGroupCount;

using OverlayEntry = GroupEntry;

// Replaces the entry of group n (1-12) in the table in force.
void registeroverlay(int n, OverlayEntry entry);
// "ZD418_<n>.OVL".
std::string overlayfile(int n);
// The error pop-up's four lines for a load code.
std::array<std::string, 4> overlayerror(int code, int n);
// 0 when group n may be run, else the load error code (the error pop-up has been shown). A
// group is loadable when every entry it has is in the table (the table's load replaces this
// test where it is set).
int ovlcheck(int n);
// Runs group n with the caller's bar; nothing when it is not registered.
void runoverlay(int n, int bar);

}  // namespace zd418
