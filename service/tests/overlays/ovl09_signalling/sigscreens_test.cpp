// The SIGNALLING screens on the headless terminal: adding, stepping and deleting systems
// through their keys, kinds refused while referenced, unit IDs typed and reset, the screen's
// keys acting from the unit-ID field, and the menu's sequences offered only with the extended
// block.
#include <gtest/gtest.h>

#include <string>

#include "service/codeplug/codeplug.h"
#include "service/keyboard/keycode.h"
#include "service/modelfile/model.h"
#include "service/overlays/ovl09_signalling/entry.h"
#include "service/overlays/ovl09_signalling/screens.h"
#include "service/print/prntscrn.h"
#include "service/state/shared.h"
#include "service/tests/support/group_screen.h"
#include "service/tests/support/print_support.h"

using namespace zd418::ovl09;

namespace zd418 {
namespace {

using SignallingScreens = test::GroupScreenTest;

TEST_F(SignallingScreens, SystemsAreAddedSteppedAndDeleted) {
  keys({F(8), kUp, F(8), F(4), F(4), F(7), F(2), F(10)});
  signalsystem(15);
  EXPECT_TRUE(shown("There are NO Signalling Systems."));
  EXPECT_TRUE(shown("SIGNAL SYSTEM CONFIGURATION"));
  EXPECT_TRUE(shown("TRIQ"));
  EXPECT_TRUE(shown("1 of 2"));
  EXPECT_TRUE(shown("2 of 2"));
  EXPECT_TRUE(shown("Delete ALL references"));
  ASSERT_EQ(main().sigCount, 1);  // the second system (VDT-1200) was deleted
  EXPECT_EQ(lists().signalling[1][0], 0x2D);
  EXPECT_EQ(shared().cpstate, kCpChanged);
  EXPECT_EQ(shared().keycode, kCodeNone);
}

TEST_F(SignallingScreens, WithoutSystemsTheKeysThatNeedOneAreNotDefinedAndF5Prints) {
  const KeyWord needOne[] = {F(3), F(4), F(7), kUp, kDown, charKey('8'), charKey('2'), kKeyEnter};
  for (KeyWord k : needOne) {
    SCOPED_TRACE(k.word());
    freshCase();
    SetUp();
    keys({k, F(10)});
    signalsystem(15);
    EXPECT_TRUE(shown("Key Not Defined."));
    EXPECT_EQ(main().sigCount, 0);
    EXPECT_EQ(shared().cpstate, kCpHeld);
    EXPECT_EQ(m_term.keysLeft(), 0u);
  }
  freshCase();
  SetUp();
  test::FakePrinter printer;
  printstate().printer = &printer;
  keys({F(5), F(10)});
  signalsystem(15);
  EXPECT_NE(printer.sent.find("There are NO Signalling Systems."), std::string::npos);
  EXPECT_FALSE(shown("Key Not Defined."));
}

TEST_F(SignallingScreens, DeleteAnsweredWithF10KeepsTheSystem) {
  system(1, 0x2E);
  keys({F(7), F(10), F(10)});
  signalsystem(15);
  EXPECT_EQ(main().sigCount, 1);
  EXPECT_EQ(shared().cpstate, kCpHeld);
}

TEST_F(SignallingScreens, KindRefusedWhileAModeOrACallUsesTheSystem) {
  struct Row {
    const char* name;
    int rx, call;
  };
  for (const Row& r : {Row{"mode", 1, 0}, Row{"call", 0, 1}}) {
    SCOPED_TRACE(r.name);
    freshCase();
    SetUp();
    system(1, 0x2B);
    main().modes[1].rxsig = static_cast<std::uint16_t>(r.rx);
    main().callCount = 1;
    lists().calls[1][kCallSigPos] = static_cast<std::uint8_t>(r.call);
    keys({kDown, F(2), F(10)});
    signalsystem(15);
    EXPECT_TRUE(shown("Cannot change signalling type"));
    EXPECT_EQ(lists().signalling[1][0], 0x2B);
    EXPECT_EQ(shared().cpstate, kCpHeld);
  }
}

TEST_F(SignallingScreens, UnitIdTyped) {
  struct Row {
    const char* typed;
    bool usedByCall;
    std::uint16_t id;
    const char* seen;
  };
  const Row rows[] = {
      {"14782", false, 14782, "14782"},
      {"99999", false, 500, "Not A Valid Entry."},
      {"12A45", false, 500, "Not A Valid Entry."},
      {"     ", false, 0, "NONE"},
      {"     ", true, 0x2931, "The VDT1200 ID cannot be NONE when"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.typed);
    freshCase();
    SetUp();
    system(1, 0x2E, true);
    lists().signalling[1][9] = 500 >> 8, lists().signalling[1][10] = 500 & 0xFF;
    if (r.usedByCall) main().callCount = 1, lists().calls[1][kCallSigPos] = 1;
    keys({kKeyEnter});
    text(r.typed);
    keys({kKeyEnter});
    if (r.usedByCall) keys({F(2)});
    keys({F(10)});
    signalsystem(15);
    EXPECT_EQ(id(1), r.id);
    EXPECT_TRUE(shown(r.seen));
  }
}

TEST_F(SignallingScreens, FunctionKeysActFromTheUnitIdField) {
  system(1, 0x2E, true);
  lists().signalling[1][9] = 500 >> 8, lists().signalling[1][10] = 500 & 0xFF;
  keys({kKeyEnter});
  text("123");
  keys({F(8), kKeyEnter, F(10)});
  signalsystem(15);
  EXPECT_EQ(main().sigCount, 2);
  EXPECT_EQ(id(1), 500);
  EXPECT_TRUE(shown("2 of 2"));
  EXPECT_EQ(m_term.keysLeft(), 0u);
  EXPECT_EQ(shared().keycode, kCodeNone);
}

TEST_F(SignallingScreens, SignallingMenuOffersTheSequencesOnlyWithTheExtendedBlock) {
  struct Row {
    bool extended;
    const char* seen;
  };
  for (const Row& r : {Row{true, "Function Not Supported"}, Row{false, "Key Not Defined."}}) {
    freshCase();
    SetUp();
    modelstate().feature[kFeatExtended] = r.extended;
    keys({F(3)});
    if (r.extended) keys({F(2)});
    keys({F(7), F(10), F(10)});
    signallingentry(15);
    EXPECT_TRUE(shown(r.seen));
    EXPECT_EQ(shown("F3  - ENCODE SEQUENCE"), r.extended);
    EXPECT_TRUE(shown("There are NO Signalling Systems."));
    EXPECT_EQ(m_term.keysLeft(), 0u);
  }
}

}  // namespace
}  // namespace zd418
