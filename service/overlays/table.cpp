// The group table: the rows of the groups' folders, in number order, and the lookups over it.
#include "service/overlays/table.h"

#include "service/overlays/ovl01_service/entry.h"
#include "service/overlays/ovl02_getsave/entry.h"
#include "service/overlays/ovl03_radiowide/entry.h"
#include "service/overlays/ovl04_mode/entry.h"
#include "service/overlays/ovl05_print/entry.h"
#include "service/overlays/ovl06_file/entry.h"
#include "service/overlays/ovl07_setup/entry.h"
#include "service/overlays/ovl09_signalling/entry.h"
#include "service/overlays/ovl10_phone/entry.h"

namespace zd418 {
namespace {

// The repeater option boards' groups: the community board, and the phone base and remote
// boards. Their screens are not built (the boards' byte maps are not known), so they have
// no folder and no entry.
constexpr GroupRow kCommunityBoardGroup{.number = 8, .set = kSetOptionBoard, .boards = {0x252, 0}};
constexpr GroupRow kPhoneBoardGroup{.number = 12, .set = kSetOptionBoard, .boards = {0x25C, 0x266}};

constexpr std::array kRows{
    ovl01::kServiceGroup,    ovl02::kGetSaveGroup, ovl03::kRadioWideGroup, ovl04::kModeGroup,
    ovl05::kPrintGroup,      ovl06::kFileGroup,    ovl07::kSetupGroup,     kCommunityBoardGroup,
    ovl09::kSignallingGroup, ovl10::kPhoneGroup,   kPhoneBoardGroup,
};

constexpr bool inNumberOrder() {
  for (std::size_t i = 1; i < kRows.size(); ++i)
    if (kRows[i].number <= kRows[i - 1].number || kRows[i].number > kGroupCount) return false;
  return kRows[0].number >= 1;
}
static_assert(inNumberOrder(), "one row per group, by number");

template <typename Match>
const GroupRow* find(Match match) {
  for (const GroupRow& row : kRows)
    if (match(row)) return &row;
  return nullptr;
}

}  // namespace

std::span<const GroupRow> grouprows() { return kRows; }

const GroupRow* grouprow(int n) {
  return find([n](const GroupRow& r) { return r.number == n; });
}

const GroupRow* groupon(int mainKey, int menuKey) {
  return find([=](const GroupRow& r) { return r.topic == helptopic(mainKey, menuKey); });
}

const GroupRow* groupforboard(std::uint16_t board) {
  return find([board](const GroupRow& r) { return r.holdsBoard(board); });
}

const GroupRow* calllistgroup() {
  return find([](const GroupRow& r) { return r.calllist != nullptr; });
}

const GroupRow* archiveprintgroup() {
  return find([](const GroupRow& r) { return r.archiveprint != nullptr; });
}

const GroupRow* testfrequencygroup() {
  return find([](const GroupRow& r) { return r.testfrequency != nullptr; });
}

GroupTable builtingroups() {
  GroupTable t;
  for (const GroupRow& row : kRows) {
    if (row.entry) t.entries[static_cast<std::size_t>(row.number)] = row.entry;
    if (row.calllist) t.calllist = row.calllist;
    if (row.archiveprint) t.archiveprint = row.archiveprint;
  }
  return t;
}

bool groupbuilt(int n) {
  const GroupRow* row = grouprow(n);
  const GroupTable& t = grouptable();
  if (n < 1 || n > kGroupCount || !t.entries[static_cast<std::size_t>(n)]) return false;
  if (!row) return true;  // a group without a row has no second entries
  if (row->calllist && !t.calllist) return false;
  if (row->archiveprint && !t.archiveprint) return false;
  return true;
}

}  // namespace zd418
