// The working model: allocation, model-limits defaults and the scan-list operations.
#include "service/codeplug/workmodel.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "service/modelfile/model.h"
#include "service/pc/platform.h"
#include "service/program/context.h"
#include "service/tests/support/scan_lists.h"

namespace zd418 {
namespace {

using List = test::ScanList;
using test::listOf;

// Each test starts with a new context and freshly allocated blocks. The members are initialised in
// the order of declaration, so m_fresh has to stay above cp: the other way round, cp would refer
// to the model of the context that resetContext replaces.
class WorkModelTest : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, which would otherwise go through null
  // block pointers.
  void SetUp() override { ASSERT_TRUE(memalloc()); }
  void TearDown() override { resetContext(); }

  // count modes, slot i showing mode i.
  void modes(int count) {
    // The slots are numbered from 1 and are all filled, also those above count. modeCount alone
    // decides how many modes exist.
    cp.cpmain->modeCount = static_cast<std::uint8_t>(count);
    for (int i = 1; i <= kModeSlots; ++i) cp.cplists->slots[i].index = static_cast<std::uint16_t>(i);
  }
  ModeRec& mode(int i) { return cp.cpmain->modes[i]; }

  bool m_fresh = (resetContext(), true);  // before cp binds to the new context
  CpModel& cp = cpmodel();
};

TEST_F(WorkModelTest, MemallocClearsAllNineBlocks) {
  // Dirties three blocks, then allocates over a model that already has its blocks: the second call
  // must succeed and clear them as well.
  cp.cpmain->modes[5].rxfreq = 1;
  cp.cplists2->calls[3][1] = 9;
  (*cp.optimage)[2049] = 1;
  ASSERT_TRUE(memalloc());
  // The pointers are fetched after the second memalloc, so the check holds whether the blocks were
  // reused or replaced.
  for (auto* p : {cp.cpmain.get(), cp.cpmain2.get()}) EXPECT_EQ(*p, CpMain{});
  for (auto* p : {cp.cplists.get(), cp.cplists2.get()}) EXPECT_EQ(*p, CpLists{});
  for (auto* p : {cp.cplimits.get(), cp.cplimits2.get()}) EXPECT_EQ(*p, CpLimits{});
  for (auto* p : {cp.cppins.get(), cp.cppins2.get()}) EXPECT_EQ(*p, CpPins{});
  EXPECT_EQ(*cp.optimage, OptImage{});
}

TEST_F(WorkModelTest, MemallocStopsAtTheFirstRefusal) {
  CpModel& fresh = cp;
  fresh.cpmain.reset(), fresh.cpmain2.reset(), fresh.cplists.reset(), fresh.cplimits.reset();
  fresh.optimage.reset();
  std::vector<std::size_t> asked;
  DosHeap& heap = platform().machine.heap;
  heap.refuse = [&](std::size_t paragraphs) {
    // The size is recorded before the answer is given, so the refused request is in the list too.
    // The third one, 558 paragraphs for cplists, is refused, and nothing is asked after it.
    asked.push_back(paragraphs);
    return asked.size() == 3;
  };
  EXPECT_FALSE(memalloc());
  EXPECT_EQ(asked, (std::vector<std::size_t>{622, 622, 558}));
  EXPECT_TRUE(fresh.cpmain && fresh.cpmain2);  // already allocated stay allocated
  EXPECT_FALSE(fresh.cplists || fresh.cplimits || fresh.optimage);

  asked.clear();
  heap.refuse = [&](std::size_t paragraphs) { return asked.push_back(paragraphs), false; };
  EXPECT_TRUE(memalloc());
  // All nine sizes are asked for again, although cpmain and cpmain2 are still there from the
  // failed call. The order is that of the blocks, each followed by its second copy, with optimage
  // last. At 16 bytes a paragraph the sum of 2513 comes to 40208 bytes.
  EXPECT_EQ(asked, (std::vector<std::size_t>{622, 622, 558, 558, 10, 10, 2, 2, 129}));
}

TEST_F(WorkModelTest, LimitsDefaultFromTheSelectedModel) {
  ModelState& m = modelstate();
  m.limits = {403, 430, 430, 450, 450, 470};
  m.step1 = 12500, m.step2 = 12500;
  m.modemax = 32, m.ratedPower = 40;
  m.feature[kFeatScan] = 1;
  // A value other than 0, so that the check of flag proves that limitsdefault writes it.
  cp.cplimits->flag = 7;
  limitsdefault();
  const CpLimits& l = *cp.cplimits;
  // The model's three ranges are taken from last to first, each for two entries: limits[4] and
  // limits[5] give ranges 0 and 1, limits[0] and limits[1] give ranges 4 and 5.
  std::array<FreqRange, 6> want{{{450, 470}, {450, 470}, {430, 450}, {430, 450}, {403, 430}, {403, 430}}};
  EXPECT_EQ(l.ranges, want);
  EXPECT_EQ(l.step1, 12500);
  EXPECT_EQ(l.step2, 12500);
  EXPECT_EQ(l.realConstant, 162.0);
  EXPECT_EQ(l.flag, 0);
  EXPECT_EQ(l.modeMax, 32);
  EXPECT_EQ(l.modelValue, 40);
  EXPECT_EQ(l.text, "0/0/16");
  EXPECT_EQ(l.scanOptions, (Bytes<4>{2, 2, 2, 4}));

  m.feature[kFeatScan] = 0;
  m.feature[kFeatDefaults3] = 1;
  limitsdefault();
  // Entry 3 had 430 to 450 after the first call; the feature alone moves it to 450 to 470.
  EXPECT_EQ(l.ranges[3], (FreqRange{450, 470}));  // range D: third range with feature 3
  EXPECT_EQ(l.scanOptions, Bytes<4>{});
}

TEST_F(WorkModelTest, Cparr1NormalisesEveryScanningMode) {
  modes(5);
  cp.priomode = 3;
  // A mode's own number moves from the list to prio1, and the priority mode moves to prio2. With
  // priomode 3, mode 2's list of 2, 3 and 4 leaves 4, with prio1 = 2 and prio2 = 3. Mode 5 has an
  // empty list but a first priority, so it still counts as scanning, and its stale prio2 of 9
  // becomes 3.
  mode(2).scan = listOf({2, 3, 4});
  mode(3).scan = listOf({3, 5});
  mode(4).scan = listOf({5});  // neither its own number nor a first priority
  mode(5).prio1 = 5;
  mode(5).prio2 = 9;
  cparr1();
  EXPECT_EQ(mode(2).scan, listOf({4}));
  EXPECT_EQ(mode(2).prio1, 2);
  EXPECT_EQ(mode(2).prio2, 3);
  EXPECT_EQ(mode(3).scan, listOf({5}));
  EXPECT_EQ(mode(3).prio1, 3);
  EXPECT_EQ(mode(3).prio2, 0);  // the mode is the priority mode itself
  EXPECT_EQ(mode(4).scan, List{});
  EXPECT_EQ(mode(4).prio1, 0);
  EXPECT_EQ(mode(5).prio1, 5);
  EXPECT_EQ(mode(5).prio2, 3);
}

TEST_F(WorkModelTest, Cparr2NormalisesOneMode) {
  modes(4);
  cp.priomode = 2;
  mode(3).scan = listOf({1, 2, 3});
  // Stale on purpose: the own number in the list must overwrite it with 3. Mode 4 lists nothing
  // but itself and ends with an empty list and prio2 cleared.
  mode(3).prio1 = 7;
  mode(4).scan = listOf({4});
  mode(4).prio2 = 4;
  cparr2(3);
  cparr2(4);
  EXPECT_EQ(mode(3).scan, listOf({1}));
  EXPECT_EQ(mode(3).prio1, 3);
  EXPECT_EQ(mode(3).prio2, 2);
  EXPECT_EQ(mode(4).scan, List{});
  EXPECT_EQ(mode(4).prio2, 0);
}

// Mode 1 scans 2, 3 and 5; the renumbering operations shift its list and priomode.
TEST_F(WorkModelTest, RenumberingShiftsListsAndPriority) {
  enum Op { Remove, Insert, Move };
  struct Row {
    const char* name;
    Op op;
    // k1 is the slot removed, inserted at or moved from; k2 is the target and counts for Move
    // alone.
    int k1, k2;
    std::uint16_t prioBefore, prioAfter;
    // The list after renumbering, without the priority mode. Moving 5 to 2 turns 2, 3 and 5 into
    // 3, 4 and 2: with the priority going from 2 to 3 the list keeps 2 and 4, and with it going
    // from 5 to 2 it keeps 3 and 4.
    List list;
  } rows[] = {
      {"remove 3", Remove, 3, 0, 0, 0, listOf({2, 4})},
      {"remove the priority mode", Remove, 4, 0, 4, 0, listOf({2, 3, 4})},
      {"remove below the priority mode", Remove, 2, 0, 4, 3, listOf({2, 4})},
      {"insert at 2", Insert, 2, 0, 0, 0, listOf({3, 4, 6})},
      {"insert at the priority mode", Insert, 4, 0, 4, 5, listOf({2, 3, 6})},
      {"move 5 to 2, priority 2", Move, 5, 2, 2, 3, listOf({2, 4})},
      {"move 5 to 2, priority 5", Move, 5, 2, 5, 2, listOf({3, 4})},
      {"move 2 to 5", Move, 2, 5, 0, 0, listOf({2, 4, 5})},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Clears what the previous row left in the lists and priorities.
    ASSERT_TRUE(memalloc());
    modes(6);
    cp.priomode = r.prioBefore;
    mode(1).scan = listOf({2, 3, 5});
    mode(1).prio1 = 1;
    if (r.op == Remove) cparr3(r.k1);
    if (r.op == Insert) cparr4(r.k1);
    if (r.op == Move) cparr5(r.k1, r.k2);
    EXPECT_EQ(cp.priomode, r.prioAfter);
    EXPECT_EQ(mode(1).scan, r.list);
  }
}

TEST_F(WorkModelTest, ScanclearEmptiesOneMode) {
  modes(3);
  mode(2).scan = listOf({1, 3});
  mode(2).prio1 = 2, mode(2).prio2 = 3;
  mode(3).scan = listOf({1});
  scanclear(2);
  EXPECT_EQ(mode(2).scan, List{});
  EXPECT_EQ(mode(2).prio1, 0);
  EXPECT_EQ(mode(2).prio2, 0);
  EXPECT_EQ(mode(3).scan, listOf({1}));
}

TEST_F(WorkModelTest, ModesAboveSixteenHaveNoLists) {
  modes(20);
  cp.priomode = 19;
  mode(1).scan = listOf({3, 16});
  mode(1).prio1 = 1;
  mode(18).scan = listOf({1, 2});
  mode(18).prio1 = 5;
  const ModeRec before18 = mode(18);
  cparr2(18);
  scanclear(18);
  EXPECT_EQ(mode(18), before18);
  cparr3(18);  // removing mode 18 leaves slot 16 of the lists alone
  EXPECT_EQ(cp.priomode, 18);
  EXPECT_EQ(mode(1).scan, listOf({3, 16}));
  // The record of the removed mode is still unchanged: cparr3 renumbers references and leaves the
  // mode records where they are.
  EXPECT_EQ(mode(18), before18);
  cparr5(20, 3);  // mode 20 to 3: 3 becomes 4, 16 becomes 17 and leaves the list
  EXPECT_EQ(mode(1).scan, listOf({4}));
  // Moving 20 to 3 pushes modes 3 to 19 up by one, so priority 18 becomes 19.
  EXPECT_EQ(cp.priomode, 19);
}

TEST_F(WorkModelTest, NothingHappensWithoutModesOrForBadSlots) {
  modes(0);
  cp.priomode = 3;
  mode(1).scan = listOf({2});
  for (int k : {1, 3}) cparr3(k), cparr4(k), cparr5(k, 1), scanclear(k), cparr2(k);
  cparr1();
  EXPECT_EQ(cp.priomode, 3);
  EXPECT_EQ(mode(1).scan, listOf({2}));
  modes(4);
  // Slot 2 lies within the mode count but points at no record, so it must be refused like the
  // slots 0, 100 and -1.
  cp.cplists->slots[2].index = 500;  // not a mode record
  for (int k : {0, 2, 100, -1}) cparr3(k), cparr4(k), cparr5(k, 1), scanclear(k), cparr2(k);
  EXPECT_EQ(cp.priomode, 3);
  EXPECT_EQ(mode(1).scan, listOf({2}));
}

}  // namespace
}  // namespace zd418
