// The function groups built into the program: the group table, one row per group (exported by
// the group's folder, see ovl11_common/group.h), listed by number, and the table in force.
// Groups 8 and 12 (the repeater option boards) have a row but no entry: their option boards'
// byte maps are not known, so the check refuses them as missing overlay files.
//
// The table in force holds the entries that run. It starts from the rows; tests may replace
// an entry in it (the one test seam of the table), and a fresh program starts from the rows
// again. A group counts as built only when every entry its row has is in the table in force;
// the group check refuses any other as a missing overlay file.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "service/overlays/ovl11_common/group.h"

namespace zd418 {

inline constexpr int kGroupCount = 12;  // groups are numbered 1-12

using GroupEntry = std::function<void(int bar)>;
using ArchivePrintEntry = std::function<void(int bar, int lastRecord)>;

struct GroupTable {
  std::array<GroupEntry, kGroupCount + 1> entries;  // 1-based, each row's entry
  GroupEntry calllist;                              // the row's second entry that has one
  ArchivePrintEntry archiveprint;                   // the row's archive print
  // Tests only: the load result for a group (0 loadable, else the overlay error code).
  std::function<int(int n)> load;
};

// The rows, by number.
std::span<const GroupRow> grouprows();
// The row of group n, of the group a menu key starts (the main-menu key, and the CHANGE/VIEW
// menu's key under main key 4), of the group that holds an option board's screens, and of the
// group that has the call list, the archive print or the test frequency; nullptr for none.
const GroupRow* grouprow(int n);
const GroupRow* groupon(int mainKey, int menuKey = 0);
const GroupRow* groupforboard(std::uint16_t board);
const GroupRow* calllistgroup();
const GroupRow* archiveprintgroup();
const GroupRow* testfrequencygroup();

// The table in force built from the rows.
GroupTable builtingroups();
// The table in force.
GroupTable& grouptable();
// True when n is 1-12 and every entry of its row is in the table in force.
bool groupbuilt(int n);

}  // namespace zd418
