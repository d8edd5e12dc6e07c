// The call list's edits on the working model: adding with system one (only while a system
// exists), deleting with the later entries moving up, and stepping an entry's system over the
// systems that exist.
#include "service/overlays/ovl10_phone/calllistops.h"

#include <gtest/gtest.h>

#include "service/codeplug/codeplug.h"

using namespace zd418::ovl10;

namespace zd418 {
namespace {

class CallList : public ::testing::Test {
 protected:
  void SetUp() override { main.sigCount = 3; }
  CpMain main;
  CpLists lists;
};

TEST_F(CallList, AddUsesSystemOneAndNeedsASystem) {
  lists.calls[1].fill(0x55);
  EXPECT_EQ(addCall(main, lists), 1);
  Bytes<12> want{};
  want[kCallSigPos] = 1;
  EXPECT_EQ(lists.calls[1], want);
  while (main.callCount < kMaxCalls) ASSERT_GT(addCall(main, lists), 0);
  EXPECT_EQ(addCall(main, lists), 0);
  main.callCount = 0;
  main.sigCount = 0;
  EXPECT_EQ(addCall(main, lists), 0);
  EXPECT_EQ(main.callCount, 0);
}

TEST_F(CallList, DeleteMovesLaterEntriesUp) {
  for (int i = 1; i <= 3; ++i) {
    addCall(main, lists);
    lists.calls[i][0] = static_cast<std::uint8_t>(10 * i);
  }
  EXPECT_FALSE(deleteCall(main, lists, 4));
  ASSERT_TRUE(deleteCall(main, lists, 1));
  EXPECT_EQ(main.callCount, 2);
  EXPECT_EQ(lists.calls[1][0], 20);
  EXPECT_EQ(lists.calls[2][0], 30);
  EXPECT_EQ(lists.calls[3], Bytes<12>{});
}

TEST_F(CallList, SystemStepsOverTheSystemsThatExist) {
  struct Row {
    int before;
    bool up;
    int after;
  };
  const Row rows[] = {{1, true, 2}, {3, true, 1}, {1, false, 3}, {2, false, 1}, {0, true, 1},
                      {0, false, 3}, {9, true, 1}, {9, false, 3}};
  addCall(main, lists);
  for (const Row& r : rows) {
    lists.calls[1][kCallSigPos] = static_cast<std::uint8_t>(r.before);
    EXPECT_TRUE(stepCallSystem(main, lists, 1, r.up));
    EXPECT_EQ(callSystem(lists, 1), r.after) << r.before << r.up;
  }
  main.sigCount = 0;
  EXPECT_FALSE(stepCallSystem(main, lists, 1, true));
  EXPECT_FALSE(stepCallSystem(main, lists, 2, true));
}

}  // namespace
}  // namespace zd418
