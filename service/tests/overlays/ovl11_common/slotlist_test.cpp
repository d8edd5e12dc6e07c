// The fixed-slot lists of the list screens: adding up to the last slot and not beyond,
// removing the first, a middle and the last entry (the later ones move down, the freed slot is
// cleared), refusing entries outside the list, and stepping round the list.
#include "service/overlays/ovl11_common/slotlist.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace zd418 {
namespace {

constexpr int kMost = 4;
using Slots = std::array<std::array<std::uint8_t, 2>, kMost + 2>;  // one spare slot past the list

// A list of the given first bytes (entry 1 first), every slot's second byte 7.
Slots filled(std::uint8_t& count, const std::vector<std::uint8_t>& firsts) {
  Slots slots{};
  count = 0;
  for (std::uint8_t b : firsts) slots[++count] = {b, 7};
  return slots;
}

TEST(SlotList, AddClearsTheNextSlotUntilTheListIsFull) {
  std::uint8_t count = 0;
  Slots slots = filled(count, {1, 2});
  slots[3] = {9, 9};  // left over from an earlier entry
  EXPECT_EQ(slotadd(count, slots, kMost), 3);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(slots[3], (std::array<std::uint8_t, 2>{}));
  EXPECT_EQ(slotadd(count, slots, kMost), 4);
  slots[5] = {9, 9};
  EXPECT_EQ(slotadd(count, slots, kMost), 0);  // full: nothing changes
  EXPECT_EQ(count, kMost);
  EXPECT_EQ(slots[5], (std::array<std::uint8_t, 2>{9, 9}));
}

TEST(SlotList, RemoveMovesTheLaterEntriesDown) {
  struct Row {
    const char* name;
    int n;
    bool removed;
    std::vector<std::uint8_t> after;  // the first bytes left
  };
  const Row rows[] = {
      {"first", 1, true, {20, 30, 40}},   {"middle", 2, true, {10, 30, 40}},
      {"last", 4, true, {10, 20, 30}},    {"zero", 0, false, {10, 20, 30, 40}},
      {"past the count", 5, false, {10, 20, 30, 40}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::uint8_t count = 0;
    Slots slots = filled(count, {10, 20, 30, 40});
    EXPECT_EQ(slotremove(count, slots, r.n, kMost), r.removed);
    std::uint8_t wantCount = 0;
    EXPECT_EQ(slots, filled(wantCount, r.after));  // the freed slot cleared, the rest kept
    EXPECT_EQ(count, wantCount);
  }
}

TEST(SlotList, RemoveOfTheOnlyEntryLeavesAnEmptyList) {
  std::uint8_t count = 0;
  Slots slots = filled(count, {10});
  EXPECT_TRUE(slotremove(count, slots, 1, kMost));
  EXPECT_EQ(count, 0);
  EXPECT_EQ(slots, Slots{});
  EXPECT_FALSE(slotremove(count, slots, 1, kMost));
}

TEST(SlotList, EntriesPastTheLastSlotAreNotInTheList) {
  EXPECT_TRUE(slotin(4, 4, kMost));
  EXPECT_FALSE(slotin(5, 9, kMost));  // a count above the slots does not make slot 5 an entry
  EXPECT_FALSE(slotin(0, 4, kMost));
  EXPECT_FALSE(slotin(3, 2, kMost));
}

TEST(SlotList, StepGoesRoundTheList) {
  struct Row {
    int n, by, count, after;
  };
  const Row rows[] = {
      {1, 1, 3, 2}, {3, 1, 3, 1}, {1, -1, 3, 3}, {2, -1, 3, 1}, {1, 1, 1, 1}, {1, -1, 1, 1},
      {0, 1, 3, 1}, {0, -1, 3, 3}, {9, 1, 3, 1}, {9, -1, 3, 3},  // outside: to the first or last
  };
  for (const Row& r : rows)
    EXPECT_EQ(slotstep(r.n, r.by, r.count), r.after) << r.n << " by " << r.by << " of " << r.count;
}

}  // namespace
}  // namespace zd418
