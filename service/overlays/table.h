// The function groups built into the program, listed by number in one static table. Group 10
// has a second entry (its CALL LIST screen beside PHONE MEMORY) and group 5 one more (the
// archive print that the archive browser's F5 runs with its bar and the last record
// number). A group counts as built only when every entry it has is in the table; the overlay
// check refuses any other as a missing overlay file. Tests may replace an entry of the table
// in force; a fresh program starts from the static table again.
#pragma once
#include <array>
#include <functional>

namespace zd418 {

inline constexpr int kGroupCount = 12;
inline constexpr int kGroupPrint = 5, kGroupPhoneCalls = 10;

// An entry takes the caller's key-bar number and reports through the shared state (key
// code, escape flag, codeplug state).
using GroupEntry = std::function<void(int bar)>;
using ArchivePrintEntry = std::function<void(int bar, int lastRecord)>;

struct GroupTable {
  std::array<GroupEntry, kGroupCount + 1> entries;  // 1-based; group 10: PHONE MEMORY
  GroupEntry calllist;                              // group 10: CALL LIST
  ArchivePrintEntry archiveprint;                   // group 5: the archive print
  // Tests only: the load result for a group (0 loadable, else the overlay error code).
  std::function<int(int n)> load;
};

// The static table, as built into the program.
GroupTable builtingroups();
// The table in force.
GroupTable& grouptable();
// True when n is 1-12 and every entry of group n is in the table in force.
bool groupbuilt(int n);

}  // namespace zd418
