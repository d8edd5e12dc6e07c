// The CALL LIST and PHONE MEMORY screens on the headless terminal: call entries that need a
// compatible system and take their unit IDs, and a phone memory that shows its count and
// answers "Function Not Supported" to changes.
#include <gtest/gtest.h>

#include "service/codeplug/codeplug.h"
#include "service/keyboard/keycode.h"
#include "service/overlays/ovl10_phone/entry.h"
#include "service/overlays/ovl10_phone/screens.h"
#include "service/print/prntscrn.h"
#include "service/state/shared.h"
#include "service/tests/support/group_screen.h"
#include "service/tests/support/print_support.h"

using namespace zd418::ovl10;

namespace zd418 {
namespace {

using PhoneScreens = test::GroupScreenTest;

TEST_F(PhoneScreens, CallListEntriesNeedASystemAndTakeTheirIds) {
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
  keys({F(8), kUp, F(2), F(8), F(7), F(10)});
  calllistentry(15);
  EXPECT_TRUE(shown("CALL LIST CONFIGURATION"));
  EXPECT_TRUE(shown("The VDT1200 signalling system assigned"));
  EXPECT_EQ(id(2), 0x2931);  // the last four serial characters as hexadecimal
  ASSERT_EQ(main().callCount, 1);  // two added, the second deleted
  EXPECT_EQ(lists().calls[1][kCallSigPos], 2);
  EXPECT_EQ(shared().cpstate, kCpChanged);
}

TEST_F(PhoneScreens, WithoutCallEntriesTheKeysThatNeedOneSaySo) {
  const KeyWord needOne[] = {F(3), F(4), F(5), F(6), F(7), kUp, kDown, charKey('8'), charKey('2')};
  for (KeyWord k : needOne) {
    SCOPED_TRACE(k.word());
    freshCase();
    SetUp();
    test::FakePrinter printer;
    printstate().printer = &printer;
    system(1, 0x2D);
    keys({k, F(2), F(10)});
    calllistentry(15);
    EXPECT_TRUE(shown("You must have a call list entry"));
    EXPECT_FALSE(shown("Key Not Defined."));
    EXPECT_EQ(printer.sent, "");  // F5 prints no empty list
    EXPECT_EQ(main().callCount, 0);
    EXPECT_EQ(shared().cpstate, kCpHeld);
    EXPECT_EQ(m_term.keysLeft(), 0u);
  }
}

TEST_F(PhoneScreens, PhoneMemoryShowsItsCountAndRefusesChanges) {
  main().phoneCount = 3;
  keys({F(8), F(2), F(7), F(2), F(10)});
  phoneentry(16);
  EXPECT_TRUE(shown("PHONE MEMORY LIST"));
  EXPECT_TRUE(shown("Phone Numbers: 3"));
  EXPECT_TRUE(shown("Function Not Supported"));
  EXPECT_EQ(main().phoneCount, 3);
  EXPECT_EQ(shared().cpstate, kCpHeld);
}

}  // namespace
}  // namespace zd418
