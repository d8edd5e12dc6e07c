// The signalling systems' edits on the working model: adding, deleting with the renumbering
// of the modes' and call entries' references (and the encoder refusing what a delete left
// without a system), kind steps refused while referenced, unit IDs.
#include "service/overlays/ovl09_signalling/sigsystemops.h"

#include <gtest/gtest.h>

#include "service/bus/radio.h"
#include "service/codeplug/codeplug.h"
#include "service/modelfile/model.h"
#include "service/tests/support/encode_fixture.h"

using namespace zd418::ovl09;

namespace zd418 {
namespace {

class SigSystems : public ::testing::Test {
 protected:
  // Systems 1-4 of kinds VDT-1200, TRIQ, RZII, DTMF, each marked by byte 20 = its number;
  // three modes and three call entries with references given per test.
  void SetUp() override {
    for (std::uint8_t kind : {0x2E, 0x2D, 0x2B, 0x2C}) {
      int n = addSystem(main, lists, kind);
      lists.signalling[n][20] = static_cast<std::uint8_t>(n);
    }
    main.modeCount = 3;
  }
  void mode(int m, int rx, int tx, int opt6) {
    main.modes[m].rxsig = static_cast<std::uint16_t>(rx);
    main.modes[m].txsig = static_cast<std::uint16_t>(tx);
    main.modes[m].option6 = static_cast<std::uint16_t>(opt6);
  }
  void calls(std::initializer_list<int> systems) {
    main.callCount = 0;
    for (int s : systems) lists.calls[++main.callCount][kCallSigPos] = static_cast<std::uint8_t>(s);
  }
  CpMain main;
  CpLists lists;
};

TEST_F(SigSystems, AddAppendsAZeroSlotOfTheKindUntilFull) {
  lists.signalling[5].fill(0x77);  // left over from an earlier delete
  EXPECT_EQ(addSystem(main, lists, 0x28), 5);
  EXPECT_EQ(main.sigCount, 5);
  Bytes<24> want{};
  want[0] = 0x28;
  EXPECT_EQ(lists.signalling[5], want);
  while (main.sigCount < kMaxSystems) ASSERT_GT(addSystem(main, lists, 0x2E), 0);
  EXPECT_EQ(addSystem(main, lists, 0x2E), 0);
  EXPECT_EQ(main.sigCount, 31);
}

// A reference to the deleted system never passes to the system that takes its place: the
// modes' become 0 (none), the call entries' kDeletedSystem; earlier ones stay, later ones move
// down.
TEST_F(SigSystems, DeleteMovesLaterSlotsAndReferencesAndDropsThoseToTheDeletedOne) {
  constexpr int X = kDeletedSystem;
  struct Row {
    const char* name;
    int deleted;
    std::array<int, 3> mode1, mode2;  // rx, tx, option 6 before
    std::array<int, 3> mode1After, mode2After;
    std::vector<int> callsBefore, callsAfter;
    std::vector<int> marksAfter;  // byte 20 of systems 1 to the new count
  };
  const Row rows[] = {
      {"first", 1, {1, 2, 3}, {4, 0, 1}, {0, 1, 2}, {3, 0, 0}, {1, 2, 4}, {X, 1, 3}, {2, 3, 4}},
      {"second", 2, {1, 2, 3}, {4, 0, 2}, {1, 0, 2}, {3, 0, 0}, {3, 2, 1}, {2, X, 1}, {1, 3, 4}},
      {"third", 3, {2, 4, 3}, {3, 1, 4}, {2, 3, 0}, {0, 1, 3}, {4, 3, 2, 1}, {3, X, 2, 1}, {1, 2, 4}},
      {"last", 4, {4, 4, 4}, {3, 0, 1}, {0, 0, 0}, {3, 0, 1}, {4, 1}, {X, 1}, {1, 2, 3}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    main = CpMain{};
    lists = CpLists{};
    SetUp();
    mode(1, r.mode1[0], r.mode1[1], r.mode1[2]);
    mode(2, r.mode2[0], r.mode2[1], r.mode2[2]);
    main.modes[4].rxsig = 4;  // beyond the mode count: not a mode
    main.callCount = 0;
    for (int s : r.callsBefore) lists.calls[++main.callCount][kCallSigPos] = static_cast<std::uint8_t>(s);
    ASSERT_TRUE(deleteSystem(main, lists, r.deleted));
    EXPECT_EQ(main.sigCount, 3);
    std::vector<int> marks;
    for (int n = 1; n <= main.sigCount; ++n) marks.push_back(lists.signalling[n][20]);
    EXPECT_EQ(marks, r.marksAfter);
    EXPECT_EQ(lists.signalling[4], Bytes<24>{});
    EXPECT_EQ((std::array<int, 3>{main.modes[1].rxsig, main.modes[1].txsig, main.modes[1].option6}), r.mode1After);
    EXPECT_EQ((std::array<int, 3>{main.modes[2].rxsig, main.modes[2].txsig, main.modes[2].option6}), r.mode2After);
    EXPECT_EQ(main.modes[4].rxsig, 4);
    std::vector<int> after;
    for (int c = 1; c <= main.callCount; ++c) after.push_back(lists.calls[c][kCallSigPos]);
    EXPECT_EQ(after, r.callsAfter);
  }
}

TEST_F(SigSystems, DeleteOfASystemThatIsNotThereChangesNothing) {
  const CpLists before = lists;
  EXPECT_FALSE(deleteSystem(main, lists, 0));
  EXPECT_FALSE(deleteSystem(main, lists, 5));
  EXPECT_EQ(main.sigCount, 4);
  EXPECT_EQ(lists, before);
}

TEST_F(SigSystems, KindStepsOverTheSevenTypesUnlessReferenced) {
  struct Row {
    std::uint8_t kind;
    bool up;
    std::uint8_t after;
  };
  const Row rows[] = {{0x2E, true, 0x2D}, {0x2D, true, 0x2B}, {0x28, true, 0x2E}, {0x2E, false, 0x28},
                      {0x2B, false, 0x2D}, {0x00, true, 0x2E}, {0x99, false, 0x28}};
  for (const Row& r : rows) {
    lists.signalling[3][0] = r.kind;
    EXPECT_TRUE(stepKind(main, lists, 3, r.up)) << int(r.kind);
    EXPECT_EQ(lists.signalling[3][0], r.after) << int(r.kind);
  }
  struct Ref {
    const char* name;
    int rx, tx, opt6, call;
  };
  for (const Ref& ref : {Ref{"rx", 3, 0, 0, 0}, Ref{"tx", 0, 3, 0, 0}, Ref{"option 6", 0, 0, 3, 0},
                         Ref{"call", 0, 0, 0, 3}}) {
    SCOPED_TRACE(ref.name);
    mode(2, ref.rx, ref.tx, ref.opt6);
    calls({1, ref.call});
    lists.signalling[3][0] = 0x2B;
    EXPECT_TRUE(referenced(main, lists, 3));
    EXPECT_FALSE(stepKind(main, lists, 3, true));
    EXPECT_EQ(lists.signalling[3][0], 0x2B);
    EXPECT_TRUE(stepKind(main, lists, 4, true));  // another system is free
  }
  mode(2, 0, 0, 0);
  main.modes[5].txsig = 3;  // above the mode count
  calls({});
  lists.calls[1][kCallSigPos] = 3;  // above the call count
  EXPECT_FALSE(referenced(main, lists, 3));
}

// A delete followed by the encoder: what lost its system is refused (the call list check,
// pop-up 54, or the emergency check, 92) and stays refused when systems are added again; what
// only moved down encodes.
class DeleteThenEncode : public test::EncodeTest {
 protected:
  // One mode sending system `tx`; systems 1 DTMF, 2 VDT-1200 and 3 TRIQ, both with a unit ID.
  void model(std::uint8_t emergency, int tx, const std::vector<int>& systems) {
    radiostate().code1 = test::kExtModel, radiostate().code2 = 0x10;
    ASSERT_EQ(modeldec(radiostate().code1, radiostate().code2), 1);
    CpMain& m = *cpmodel().cpmain;
    CpLists& l = *cpmodel().cplists;
    l.bandClass = 4, l.version = "\x03", l.radioWide[1] = emergency;
    m.modeCount = 1, m.encodeCount = 1, m.extrwLength = 11;
    m.modes[1].rxfreq = m.modes[1].txfreq = 450000;
    m.modes[1].rxtype = m.modes[1].txtype = kSqCarrier;
    m.modes[1].txsig = static_cast<std::uint16_t>(tx);
    for (std::uint8_t kind : {0x2C, 0x2E, 0x2D}) l.signalling[addSystem(m, l, kind)][10] = 1;
    for (int s : systems) l.calls[++m.callCount][kCallSigPos] = static_cast<std::uint8_t>(s);
  }
};

TEST_F(DeleteThenEncode, WhatLostItsSystemIsRefused) {
  struct Row {
    const char* name;
    std::uint8_t emergency;
    int tx;
    std::vector<int> calls;
    int deleted;
    bool refill;  // systems added again up to the most there can be
    std::int16_t result;
    int popup;  // the encoder's pop-up, 0 for none
  };
  const Row rows[] = {
      {"a call used the deleted system", 0, 0, {1, 2}, 2, false, kCpEncodeAborted, 54},
      {"... and systems were added again", 0, 0, {1, 2}, 2, true, kCpEncodeAborted, 54},
      {"a call used the last system", 0, 0, {3}, 3, false, kCpEncodeAborted, 54},
      {"a call used a later system", 0, 0, {3, 1}, 2, false, kCpEncodeOk, 0},
      {"the emergency mode sent the deleted system", 0x80, 2, {1}, 2, false, kCpEncodeNoEmergency, 0},
      {"... and systems were added again", 0x80, 2, {1}, 2, true, kCpEncodeNoEmergency, 0},
      {"the emergency mode sent a later system", 0x80, 3, {1}, 2, false, kCpEncodeOk, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    *cpmodel().cpmain = CpMain{};
    *cpmodel().cplists = CpLists{};
    model(r.emergency, r.tx, r.calls);
    ASSERT_TRUE(deleteSystem(*cpmodel().cpmain, *cpmodel().cplists, r.deleted));
    while (r.refill && addSystem(*cpmodel().cpmain, *cpmodel().cplists, 0x2E) != 0) {}
    asked.clear();
    encode();
    EXPECT_EQ(result, r.result);
    EXPECT_EQ(asked.size(), r.popup != 0 ? 1u : 0u);
    if (r.popup != 0 && !asked.empty()) {
      EXPECT_EQ(asked[0].number, r.popup);
    }
  }
}

TEST(UnitId, TypedTexts) {
  struct Row {
    const char* text;
    std::optional<std::uint16_t> id;
  };
  const Row rows[] = {{"14782", 14782}, {" 1 ", 1},  {"57070", 0xDEEE}, {"57071", std::nullopt},
                      {"0", std::nullopt}, {"", 0}, {"   ", 0},        {"12A4", std::nullopt},
                      {"-5", std::nullopt}, {"1 2", std::nullopt}, {"000014782", std::nullopt},
                      {"99999", std::nullopt}};
  for (const Row& r : rows) EXPECT_EQ(parseUnitId(r.text), r.id) << r.text;
  EXPECT_EQ(unitIdText(0), "NONE");
  EXPECT_EQ(unitIdText(14782), "14782");
}

TEST_F(SigSystems, UnitIdBytesAndTheCallListsNeedOfAnId) {
  EXPECT_FALSE(hasUnitId(lists, 1));
  lists.signalling[1][7] = 0x08;
  EXPECT_TRUE(hasUnitId(lists, 1));
  setUnitId(lists, 1, 0x39BE);
  EXPECT_EQ(lists.signalling[1][9], 0x39);
  EXPECT_EQ(lists.signalling[1][10], 0xBE);
  EXPECT_EQ(unitId(lists, 1), 0x39BE);
  calls({2, 1});
  EXPECT_FALSE(callNeedsId(main, lists, 1));  // it has an ID
  setUnitId(lists, 1, 0);
  EXPECT_TRUE(callNeedsId(main, lists, 1));
  calls({2});
  EXPECT_FALSE(callNeedsId(main, lists, 1));  // no call uses it
  lists.signalling[2][7] = 0x08;
  calls({2});
  EXPECT_FALSE(callNeedsId(main, lists, 2));  // TRIQ: not a VDT-1200 system
}

}  // namespace
}  // namespace zd418
