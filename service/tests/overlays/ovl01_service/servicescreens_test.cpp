// The SERVICE and ALIGNMENT menus on the headless terminal: the alignment items that answer
// "Function Not Supported", and the service menu dropping the codeplug on its way to the PA
// board.
#include <gtest/gtest.h>

#include "service/keyboard/keycode.h"
#include "service/overlays/ovl01_service/entry.h"
#include "service/overlays/ovl01_service/screens.h"
#include "service/overlays/table.h"
#include "service/state/shared.h"
#include "service/tests/support/group_screen.h"
#include "service/ui/keybar.h"

using namespace zd418::ovl01;

namespace zd418 {
namespace {

using ServiceScreens = test::GroupScreenTest;

TEST_F(ServiceScreens, AlignmentItemsAnswerNotSupported) {
  keybarinit();
  keys({F(2), F(2), F(8), F(2), F(9), F(10)});
  const std::size_t beepsBefore = m_term.beeps();
  alignment(6);
  EXPECT_TRUE(shown("ALIGNMENT MENU"));
  EXPECT_TRUE(shown("Function Not Supported"));
  EXPECT_FALSE(shown("Refer To Service Manual For Complete"));  // a menu's prompt, as every menu
  EXPECT_TRUE(shown("Select Function Key F1 - F10."));
  EXPECT_GT(m_term.beeps(), beepsBefore);  // F9 is not offered
  EXPECT_EQ(shared().keycode, kCodeNone);
}

TEST_F(ServiceScreens, ServiceMenuDropsTheCodeplugAndReachesThePaBoard) {
  keybarinit();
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
  EXPECT_TRUE(groupbuilt(1));
  EXPECT_TRUE(groupbuilt(9));
  EXPECT_TRUE(groupbuilt(10));
}

}  // namespace
}  // namespace zd418
