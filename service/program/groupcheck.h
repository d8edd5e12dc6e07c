// The group check before a function group runs. Each group (1-12) is a module built into the
// program with its row in the group table (overlays/table.h); the check counts a built group
// as loadable and any other as a missing overlay file ("ZD418_<n>.OVL"), refused with the
// overlay error pop-up.
#pragma once
#include <array>
#include <string>

#include "service/overlays/table.h"

namespace zd418 {

// Replaces the entry of group n (1-12) in the table in force.
void registergroup(int n, GroupEntry entry);
// "ZD418_<n>.OVL".
std::string overlayfile(int n);
// The error pop-up's four lines for a load code.
std::array<std::string, 4> overlayerror(int code, int n);
// 0 when group n may be run, else the load error code (the error pop-up has been shown). A
// group is loadable when every entry it has is in the table (the table's load replaces this
// test where it is set).
int groupcheck(int n);
// Runs group n with the caller's bar; nothing when it is not built.
void rungroup(int n, int bar);
// The print group's archive print with the caller's bar and the index's last record number,
// after the check of that group; nothing when it is refused.
void runarchiveprint(int bar, int lastRecord);

}  // namespace zd418
