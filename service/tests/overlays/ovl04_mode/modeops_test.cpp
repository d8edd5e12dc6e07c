// The mode utility's renumbering as a table: which records and slots end up at which number,
// the scan lists and the second-priority mode after the scan-list operations, the emergency
// revert mode following its mode, and the refusals that change nothing.
#include "service/overlays/ovl04_mode/modeops.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "service/codeplug/workmodel.h"
#include "service/modelfile/model.h"
#include "service/program/context.h"
#include "service/tests/support/scan_lists.h"

using namespace zd418::ovl04;

namespace zd418 {
namespace {

using List = test::ScanList;
using test::listOf;

// Collects the filled places of a scan list in their order, skipping the zeros, so lists can be
// compared without regard to gaps.
std::vector<int> members(const List& l) {
  std::vector<int> v;
  for (int m = 1; m <= kScanModes; ++m)
    if (l[m] > 0) v.push_back(l[m]);
  return v;
}

// Calls the utility's operations directly on a working model. Names and frequencies are made from
// the original mode numbers, which is how a test recognises a mode after it has been renumbered.
class ModeUtil : public ::testing::Test {
 protected:
  void SetUp() override {
    resetContext();
    ASSERT_TRUE(memalloc());
    // The maximum of 20 lies above the 16 modes that can have scan lists, so a test can push a
    // mode past that border.
    modelstate().modemax = 20;
    modelstate().feature[kFeatScan] = 1;
  }
  void TearDown() override { resetContext(); }

  // count modes; mode i is named 10 x i and has receive frequency 150000 + i kHz.
  void modes(int count) {
    CpModel& cp = cpmodel();
    cp.cpmain->modeCount = cp.cpmain->modeCountCopy = static_cast<std::uint8_t>(count);
    for (int i = 1; i <= count; ++i) {
      cp.cpmain->modes[i].rxfreq = 150000 + i;
      cp.cplists->slots[i] = {.number = std::to_string(10 * i), .present = 1,
                              .index = static_cast<std::uint16_t>(i), .scan = 1};
      cp.cplists->modeFlags[i][0] = 1;
    }
  }
  // Mode i scans the members with itself first, and priomode second.
  void scans(int i, std::initializer_list<int> list) {
    ModeRec& r = cpmodel().cpmain->modes[i];
    r.scan = listOf(list);
    r.prio1 = static_cast<std::uint16_t>(i);
    // A mode cannot be its own second priority, so the priority mode gets 0 here. The value is
    // read from priomode, which therefore has to be set before this is called.
    r.prio2 = cpmodel().priomode != i ? cpmodel().priomode : 0;
  }
  // The number each original mode (by its name / 10) now has, 0 at a number without a mode.
  std::vector<int> order() {
    std::vector<int> v;
    const CpModel& cp = cpmodel();
    for (int i = 1; i <= cp.cpmain->modeCount; ++i) {
      const ModeSlot& s = cp.cplists->slots[i];
      // Whatever moved, slot i must still point to record i and be marked present.
      EXPECT_EQ(s.index, i);
      EXPECT_EQ(s.present, 1);
      v.push_back(s.number.empty() ? 0 : std::stoi(s.number) / 10);
      // An inserted mode is named "01", and 1 / 10 gives 0, the mark for a new mode in the
      // expected orders. Its frequency is a default and has no original to be compared with.
      if (!s.number.empty() && std::stoi(s.number) >= 10) {
        EXPECT_EQ(cp.cpmain->modes[i].rxfreq, 150000 + std::stoi(s.number) / 10) << "mode " << i;
      }
    }
    return v;
  }
};

// Every reference to a mode has to follow its renumbering. Deleting 2 with priority 4 and revert
// mode 5: list {2, 3, 4} of mode 1 loses 4 as the priority mode and 2 as the deleted one, and 3
// becomes 2, so {2} is left; the priority becomes 3 and the revert mode 4. Deleting the priority
// mode itself sets the priority to 0.
TEST_F(ModeUtil, RenumbersRecordsSlotsListsAndPriority) {
  struct Case {
    const char* name;
    std::function<UtilVerdict()> run;
    int prioBefore, revertBefore;
    std::vector<int> order;      // original mode at each number (0: the new default mode)
    int prioAfter, revertAfter;
    std::map<int, std::vector<int>> lists;  // scan list of a number after the operation
  } cases[] = {
      {"delete a mode below the priority mode", [] { return modedelete(2); }, 4, 5,
       {1, 3, 4, 5}, 3, 4, {{1, {2}}, {2, {1}}, {3, {1, 4}}}},
      {"delete the priority mode", [] { return modedelete(4); }, 4, 0,
       {1, 2, 3, 5}, 0, 0, {{1, {2, 3}}, {3, {1}}, {4, {}}}},
      {"delete the last mode", [] { return modedelete(5); }, 5, 1,
       {1, 2, 3, 4}, 0, 1, {{1, {2, 3, 4}}, {4, {1}}}},
      {"insert at the priority mode", [] { return modeinsert(4); }, 4, 4,
       {1, 2, 3, 0, 4, 5}, 5, 5, {{1, {2, 3}}, {3, {1}}, {4, {}}, {5, {1, 6}}}},
      {"insert behind the last", [] { return modeinsert(6); }, 4, 3,
       {1, 2, 3, 4, 5, 0}, 4, 3, {{1, {2, 3}}, {6, {}}}},
      {"move 5 to 2 with the priority at 2", [] { return modemove(5, 2); }, 2, 5,
       {1, 5, 2, 3, 4}, 3, 2, {{1, {4, 5}}, {2, {}}, {4, {1}}, {5, {1, 2}}}},
      {"move 5 to 2 with the priority at 5", [] { return modemove(5, 2); }, 5, 2,
       {1, 5, 2, 3, 4}, 2, 3, {{1, {3, 4, 5}}, {2, {}}, {4, {1}}, {5, {1}}}},
      {"move 1 to 4", [] { return modemove(1, 4); }, 3, 4,
       {2, 3, 4, 1, 5}, 2, 3, {{2, {4}}, {3, {4, 5}}, {4, {1, 3}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Called by hand to give each case a new model; it starts with resetContext(), so nothing is
    // carried over from the case before.
    SetUp();
    modes(5);
    cpmodel().priomode = static_cast<std::uint16_t>(c.prioBefore);
    // The high bit has to survive the operation while the low bits follow the revert mode, as the
    // check after the run shows.
    setemergbyte(static_cast<std::uint8_t>(0x80 | c.revertBefore));
    scans(1, {2, 3, 4});  // priomode is dropped from lists by the normalising
    scans(3, {1});
    scans(4, {1, 5});
    // Normalises the lists once they and priomode are set, so each operation starts from lists in
    // their regular form.
    cparr1();
    ASSERT_EQ(c.run(), UtilVerdict::kDone);
    EXPECT_EQ(order(), c.order);
    EXPECT_EQ(cpmodel().cpmain->modeCountCopy, c.order.size());
    EXPECT_EQ(cpmodel().priomode, c.prioAfter);
    EXPECT_EQ(emergbyte(), 0x80 | c.revertAfter);
    for (const auto& [number, want] : c.lists) {
      std::vector<int> lst = members(cpmodel().cpmain->modes[number].scan);
      // The priority mode is left out of the comparison, so the wanted lists name only the other
      // members. With priority 0 nothing is removed, as members() returns no zeros.
      std::erase(lst, c.prioAfter);
      EXPECT_EQ(lst, want) << "list of mode " << number;
    }
  }
}

// Deleting mode 1 moves 4 to 3 and 2 to 1. The mode's own number and its second priority have to
// move with them, and its list {1, 5} loses the deleted mode and becomes {4}.
TEST_F(ModeUtil, OwnAndSecondPriorityFollowTheNewNumbers) {
  modes(5);
  cpmodel().priomode = 2;
  scans(4, {1, 5});
  cparr1();
  ASSERT_EQ(modedelete(1), UtilVerdict::kDone);
  const ModeRec& r = cpmodel().cpmain->modes[3];  // the former mode 4
  EXPECT_EQ(r.prio1, 3);
  EXPECT_EQ(r.prio2, 1);  // the former mode 2
  EXPECT_EQ(members(r.scan), (std::vector<int>{4}));
}

TEST_F(ModeUtil, InsertedModeIsTheDefaultMode) {
  modelstate().modelband = 2;
  modes(2);
  // Inserting at 1 pushes both existing modes up, so record 1 must hold the defaults and not the
  // 150001 kHz of the former mode 1.
  ASSERT_EQ(modeinsert(1), UtilVerdict::kDone);
  const ModeRec& r = cpmodel().cpmain->modes[1];
  EXPECT_DOUBLE_EQ(r.rxfreq, 140100);
  EXPECT_DOUBLE_EQ(r.txfreq, 141000);
  EXPECT_EQ(r.rxtype, 4);
  EXPECT_EQ(r.rxcode, "0000");
  const ModeSlot& s = cpmodel().cplists->slots[1];
  EXPECT_EQ(s.number, "01");
  EXPECT_EQ(s.present, 1);
  EXPECT_EQ(s.scan, 1);
  EXPECT_EQ(cpmodel().cplists->modeFlags[1][1], 1);
}

// Only modes 1 to 16 keep a scan list. The insert at 1 turns mode 16 into 17, so both its list and
// its first priority have to be cleared.
TEST_F(ModeUtil, ModesLeavingTheScanNumbersLoseTheirLists) {
  modes(17);
  scans(16, {1, 2});
  ASSERT_EQ(modeinsert(1), UtilVerdict::kDone);
  EXPECT_TRUE(members(cpmodel().cpmain->modes[17].scan).empty());
  EXPECT_EQ(cpmodel().cpmain->modes[17].prio1, 0);
}

// The numbers sit on the borders: with three modes an insert at 4 would still be allowed, right
// behind the last, so 5 is the first one refused. A move needs both numbers among the existing
// modes.
TEST_F(ModeUtil, RefusalsChangeNothing) {
  struct Case {
    const char* name;
    int count, revert;
    std::function<UtilVerdict()> run;
    UtilVerdict verdict;
  } cases[] = {
      {"delete the only mode", 1, 0, [] { return modedelete(1); }, UtilVerdict::kLastMode},
      {"delete number 0", 3, 0, [] { return modedelete(0); }, UtilVerdict::kNoMode},
      {"delete above the count", 3, 0, [] { return modedelete(4); }, UtilVerdict::kNoMode},
      {"delete the revert mode", 3, 2, [] { return modedelete(2); }, UtilVerdict::kRevertMode},
      {"insert two behind the last", 3, 0, [] { return modeinsert(5); }, UtilVerdict::kNoMode},
      {"insert at the model's maximum", 20, 0, [] { return modeinsert(1); }, UtilVerdict::kFull},
      {"move from 0", 3, 0, [] { return modemove(0, 2); }, UtilVerdict::kNoMode},
      {"move beyond the count", 3, 0, [] { return modemove(1, 4); }, UtilVerdict::kNoMode},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    modes(c.count);
    // With a revert number of 0 no mode can be the revert mode, so those verdicts come from the
    // number and count checks alone.
    setemergbyte(static_cast<std::uint8_t>(0x40 | c.revert));
    // Copies of the whole structures are compared afterwards, so a refusal that had already
    // changed a single field would be noticed.
    CpMain before = *cpmodel().cpmain;
    CpLists lists = *cpmodel().cplists;
    EXPECT_EQ(c.run(), c.verdict);
    EXPECT_TRUE(*cpmodel().cpmain == before);
    EXPECT_TRUE(*cpmodel().cplists == lists);
  }
}

}  // namespace
}  // namespace zd418
