// The SIGNALLING, CALL LIST, PHONE MEMORY and ALIGNMENT screens on the headless terminal:
// adding, stepping and deleting systems and entries through their keys, kinds refused while
// referenced, unit IDs typed and reset, and the keys that answer "Function Not Supported".
#include <gtest/gtest.h>

#include "service/codeplug/codeplug.h"
#include "service/codeplug/workmodel.h"
#include "service/keyboard/keycode.h"
#include "service/modelfile/model.h"
#include "service/overlays/ovl01_service/entry.h"
#include "service/overlays/ovl01_service/servicescreens.h"
#include "service/overlays/ovl09_signalling/entry.h"
#include "service/overlays/table.h"
#include "service/overlays/ovl09_signalling/sigscreens.h"
#include "service/overlays/ovl10_phone/entry.h"
#include "service/state/shared.h"
#include "service/tests/support/ui_support.h"
#include "service/ui/keybar.h"

namespace zd418 {
namespace {

KeyWord F(int n) { return functionKey(n); }
const KeyWord kUp = extendedKey(scan::kUp), kDown = extendedKey(scan::kDown);

// A test queues the whole key script first and then calls the screen, which runs on those keys
// until an F10 leaves it. The checks come after the call, so shown() has to cover what passed
// during the run: "1 of 2" and "2 of 2" can both hold for one counter.
class GroupScreens : public test::UiTest {
 protected:
  // memalloc() has to precede main(), which dereferences the working model. The state starts as
  // kCpHeld so that kCpChanged afterwards proves an edit and kCpHeld proves a refusal. The serial
  // number matters too: its last four characters become the unit ID when a screen resets one.
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(memalloc());
    formlines2();
    shared().cpstate = kCpHeld;
    main().serial = "4810572931";
    main().modeCount = 2;
  }
  CpMain& main() { return *cpmodel().cpmain; }
  CpLists& lists() { return *cpmodel().cplists; }
  // Systems are numbered from 1. The count is only ever raised, to at least n, so systems can be
  // set up in any order. The entry is zeroed first, which leaves a unit ID of 0, shown as NONE,
  // until a test stores another.
  void system(int n, std::uint8_t kind, bool withId = false) {
    main().sigCount = static_cast<std::uint8_t>(std::max<int>(main().sigCount, n));
    lists().signalling[n].fill(0);
    lists().signalling[n][0] = kind;
    if (withId) lists().signalling[n][kSigFlagsPos] = kSigUnitIdBit;
  }
  // The ID is held high byte first: 500 is 0x01F4, so byte 9 is 0x01 and byte 10 is 0xF4.
  std::uint16_t id(int n) const {
    const auto& s = cpmodel().cplists->signalling[n];
    return static_cast<std::uint16_t>(s[9] << 8 | s[10]);
  }
};

TEST_F(GroupScreens, SystemsAreAddedSteppedAndDeleted) {
  // The second F8 leaves system 2 current; the two F4 steps go to 1 and back round to 2, so F7
  // with F2 as its confirmation deletes the second and the first keeps the kind that Up gave it.
  keys({F(8), kUp, F(8), F(4), F(4), F(7), F(2), F(10)});
  sigsystemscreen(15);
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

TEST_F(GroupScreens, DeleteAnsweredWithF10KeepsTheSystem) {
  system(1, 0x2E);
  // The first F10 answers the delete pop-up, the second leaves the screen.
  keys({F(7), F(10), F(10)});
  sigsystemscreen(15);
  EXPECT_EQ(main().sigCount, 1);
  EXPECT_EQ(shared().cpstate, kCpHeld);
}

TEST_F(GroupScreens, KindRefusedWhileAModeOrACallUsesTheSystem) {
  struct Row {
    const char* name;
    int rx, call;
  };
  // One reference at a time, the other being 0 for no system, so each must cause the refusal by
  // itself.
  for (const Row& r : {Row{"mode", 1, 0}, Row{"call", 0, 1}}) {
    SCOPED_TRACE(r.name);
    freshCase();
    // The framework runs SetUp once per test, so a loop over cases repeats it to put the state,
    // serial number and mode count back.
    SetUp();
    system(1, 0x2B);
    main().modes[1].rxsig = static_cast<std::uint16_t>(r.rx);
    main().callCount = 1;
    lists().calls[1][kCallSigPos] = static_cast<std::uint8_t>(r.call);
    keys({kDown, F(2), F(10)});
    sigsystemscreen(15);
    EXPECT_TRUE(shown("Cannot change signalling type"));
    EXPECT_EQ(lists().signalling[1][0], 0x2B);
    EXPECT_EQ(shared().cpstate, kCpHeld);
  }
}

TEST_F(GroupScreens, UnitIdTyped) {
  struct Row {
    const char* typed;
    bool usedByCall;
    std::uint16_t id;
    const char* seen;
  };
  // 99999 does not fit the 16-bit ID and 12A45 is not a number, so both leave the 500 stored
  // beforehand. Blanks mean NONE, stored as 0, unless a call uses the system: then the ID is reset
  // from the serial number, 2931 read as hexadecimal digits.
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
    // Only the row with a call raises a pop-up, so only it needs an F2 before the F10.
    if (r.usedByCall) keys({F(2)});
    keys({F(10)});
    sigsystemscreen(15);
    EXPECT_EQ(id(1), r.id);
    EXPECT_TRUE(shown(r.seen));
  }
}

// The screen's function keys act from the unit-ID field: F8 there adds a system (the ID
// typed is not taken), F10 there leaves.
TEST_F(GroupScreens, FunctionKeysActFromTheUnitIdField) {
  system(1, 0x2E, true);
  lists().signalling[1][9] = 500 >> 8, lists().signalling[1][10] = 500 & 0xFF;
  keys({kKeyEnter});
  text("123");
  // No Enter follows the "123", so it is dropped and system 1 keeps 500. The Enter after F8 moves
  // to the new system's ID field, so that F10 is pressed from there too.
  keys({F(8), kKeyEnter, F(10)});
  sigsystemscreen(15);
  EXPECT_EQ(main().sigCount, 2);
  EXPECT_EQ(id(1), 500);
  EXPECT_TRUE(shown("2 of 2"));
  EXPECT_EQ(m_term.keysLeft(), 0u);
  EXPECT_EQ(shared().keycode, kCodeNone);
}

TEST_F(GroupScreens, CallListEntriesNeedASystemAndTakeTheirIds) {
  // F8 and F3 are each refused with a pop-up, and an F2 clears each before the next key.
  keys({F(8), F(2), F(3), F(2), F(10)});
  calllistentry(15);
  EXPECT_TRUE(shown("There are NO Call Lists."));
  EXPECT_TRUE(shown("No Compatible Signalling"));
  EXPECT_TRUE(shown("You must have a call list entry"));
  EXPECT_EQ(main().callCount, 0);

  freshCase();
  SetUp();
  system(1, 0x2D);
  system(2, 0x2E, true);  // VDT-1200 with an ID of NONE
  // The first F2 answers the pop-up about the missing VDT-1200 ID. F7 deletes a call without
  // asking, unlike a signalling system, so no F2 follows it.
  keys({F(8), kUp, F(2), F(8), F(7), F(10)});
  calllistentry(15);
  EXPECT_TRUE(shown("CALL LIST CONFIGURATION"));
  EXPECT_TRUE(shown("The VDT1200 signalling system assigned"));
  EXPECT_EQ(id(2), 0x2931);  // the last four serial characters as hexadecimal
  ASSERT_EQ(main().callCount, 1);  // two added, the second deleted
  EXPECT_EQ(lists().calls[1][kCallSigPos], 2);
  EXPECT_EQ(shared().cpstate, kCpChanged);
}

TEST_F(GroupScreens, PhoneMemoryShowsItsCountAndRefusesChanges) {
  main().phoneCount = 3;
  // F8 and F7 are both refused; the F2 after each clears the message.
  keys({F(8), F(2), F(7), F(2), F(10)});
  phonememoryentry(16);
  EXPECT_TRUE(shown("PHONE MEMORY LIST"));
  EXPECT_TRUE(shown("Phone Numbers: 3"));
  EXPECT_TRUE(shown("Function Not Supported"));
  EXPECT_EQ(main().phoneCount, 3);
  EXPECT_EQ(shared().cpstate, kCpHeld);
}

TEST_F(GroupScreens, AlignmentItemsAnswerNotSupported) {
  keybarinit();
  keys({F(2), F(2), F(8), F(2), F(9), F(10)});
  // The beep count is cumulative, so it is compared with its value before the menu runs.
  const std::size_t beepsBefore = m_term.beeps();
  alignment(6);
  EXPECT_TRUE(shown("ALIGNMENT MENU"));
  EXPECT_TRUE(shown("Function Not Supported"));
  EXPECT_FALSE(shown("Refer To Service Manual For Complete"));  // a menu's prompt, as every menu
  EXPECT_TRUE(shown("Select Function Key F1 - F10."));
  EXPECT_GT(m_term.beeps(), beepsBefore);  // F9 is not offered
  EXPECT_EQ(shared().keycode, kCodeNone);
}

TEST_F(GroupScreens, ServiceMenuDropsTheCodeplugAndReachesThePaBoard) {
  keybarinit();
  // F6 opens the board replacement menu, F4 its PA board notice, which F2 clears; one F10 leaves
  // each menu.
  keys({F(6), F(4), F(2), F(10), F(10)});
  serviceentry(3);
  EXPECT_TRUE(shown("SERVICE MENU"));
  EXPECT_TRUE(shown("F6  - BOARD REPLACEMENT"));
  EXPECT_FALSE(shown("Refer To Service Manual For Complete"));  // a menu's prompt, as every menu
  EXPECT_TRUE(shown("Select Function Key F1 - F10."));
  EXPECT_TRUE(shown("BOARD REPLACEMENT MENU"));
  EXPECT_TRUE(shown("No Tuning Is Affected By"));
  EXPECT_EQ(shared().cpstate, kCpNone);
  EXPECT_EQ(m_term.keysLeft(), 0u);
  // The group numbers match the overlays whose screens are run here: ovl01, ovl09 and ovl10.
  EXPECT_TRUE(groupbuilt(1));
  EXPECT_TRUE(groupbuilt(9));
  EXPECT_TRUE(groupbuilt(10));
}

TEST_F(GroupScreens, SignallingMenuOffersTheSequencesOnlyWithTheExtendedBlock) {
  struct Row {
    bool extended;
    const char* seen;
  };
  for (const Row& r : {Row{true, "Function Not Supported"}, Row{false, "Key Not Defined."}}) {
    freshCase();
    SetUp();
    modelstate().feature[kFeatExtended] = r.extended;
    keys({F(3)});
    // With the extended block F3 raises a pop-up that F2 must clear. Without it F3 is just an
    // undefined key, and an extra F2 would go to the menu itself.
    if (r.extended) keys({F(2)});
    keys({F(7), F(10), F(10)});
    signallingentry(15);
    EXPECT_TRUE(shown(r.seen));
    // The menu line must be present in one case and absent in the other, hence the comparison with
    // the flag.
    EXPECT_EQ(shown("F3  - ENCODE SEQUENCE"), r.extended);
    EXPECT_TRUE(shown("There are NO Signalling Systems."));
    EXPECT_EQ(m_term.keysLeft(), 0u);
  }
}

}  // namespace
}  // namespace zd418
