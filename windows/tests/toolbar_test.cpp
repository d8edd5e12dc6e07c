// The toolbar: its buttons run the menu commands, the hidden tuning button ends the tuning
// mode only on a double click (timed on a fake clock), and a transfer's start without an
// open port only says so.
#include <QAction>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include "support/formfixture.h"

namespace q7 {
namespace {

using q7test::FormFixture;

// Puts a loaded window into the unlocked tuning mode before each test, so a test only has to click
// and check what is left of that mode.
struct Toolbar : ::testing::Test {
  FormFixture f;
  Form1& w = *f.form;
  void SetUp() override {
    f.load();
    // The tuning mode as the unlock sequence leaves it.
    f.state.model.DebugUnlocked = 1;
    f.state.tuning = {true, true, true, true};
    w.Buttons[kBtnTAnMa]->setVisible(true);
  }
  // The clock is set before the trigger so that the click is handled at the given time.
  void clickTAnMaAt(double seconds) {
    f.clock = seconds;
    w.Buttons[kBtnTAnMa]->trigger();
  }
  // The mode counts as ended only when the unlock flag, the button and all four sequence flags are
  // cleared together; a partial reset gives false.
  bool tuningEnded() const {
    const TuningSequence& t = f.state.tuning;
    return f.state.model.DebugUnlocked == 0 && !w.Buttons[kBtnTAnMa]->isVisible() &&
           !t.TuningSeqDone && !t.TuningSeqFlag1 && !t.TuningSeqFlag2 && !t.TuningSeqFlag3;
  }
};

TEST_F(Toolbar, ASingleClickOnlyRecordsTheRoundedTime) {
  clickTAnMaAt(3600.6);
  EXPECT_EQ(w.TanMaClickTime, 3601);
  EXPECT_EQ(f.state.model.DebugUnlocked, 1);
  EXPECT_TRUE(w.Buttons[kBtnTAnMa]->isVisible());
}

// The first click is recorded as 100, so 100.5 comes before the limit of 101. Ending the mode also
// sets the recorded time back to 0.
TEST_F(Toolbar, TwoQuickClicksEndTheTuningMode) {
  clickTAnMaAt(100.2);
  clickTAnMaAt(100.5);
  EXPECT_TRUE(tuningEnded());
  EXPECT_EQ(w.TanMaClickTime, 0);
}

struct ClickPair {
  double first, second;
  bool ends;
};

class TAnMaWindow : public Toolbar, public ::testing::WithParamInterface<ClickPair> {};

// The first click is recorded rounded, so the second must come before that second plus one.
TEST_P(TAnMaWindow, SecondClickCountsBeforeTheRoundedTimePlusOne) {
  clickTAnMaAt(GetParam().first);
  clickTAnMaAt(GetParam().second);
  EXPECT_EQ(tuningEnded(), GetParam().ends);
}

INSTANTIATE_TEST_SUITE_P(Times, TAnMaWindow, ::testing::Values(
    ClickPair{10.4, 10.9, true}, ClickPair{10.4, 10.99, true}, ClickPair{10.4, 11.0, false},
    ClickPair{10.6, 11.9, true}, ClickPair{10.6, 12.0, false}, ClickPair{10.0, 12.0, false}));

// The click at 52.0 misses the limit of 51 and becomes a new first click, recorded as 52. The one
// at 52.4 is then measured against 53.
TEST_F(Toolbar, SlowClicksRecordAgainAndAThirdQuickOneEnds) {
  clickTAnMaAt(50.0);
  clickTAnMaAt(52.0);
  EXPECT_EQ(w.TanMaClickTime, 52);
  EXPECT_FALSE(tuningEnded());
  clickTAnMaAt(52.4);
  EXPECT_TRUE(tuningEnded());
}

TEST_F(Toolbar, ButtonsRunTheMenuCommands) {
  // New asks before clearing the channels, and the prepared answer is Cancel.
  f.msgBox.answers = {kMsgCancel};
  w.Buttons[kBtnNew]->trigger();
  ASSERT_EQ(f.msgBox.shown.size(), 1u);
  EXPECT_EQ(f.msgBox.shown[0].prompt, "所有信道的数据将被清除！");
  w.Buttons[kBtnOpen]->trigger();
  w.Buttons[kBtnSave]->trigger();
  EXPECT_EQ(f.chooser.filters, (std::vector<std::string>{"5184A(*.DAT)", "5184A(*.DAT)"}));
  EXPECT_EQ(w.Buttons[kBtnRead]->toolTip(), "读频");
  EXPECT_EQ(w.Buttons[kBtnWrite]->data().toString(), "write");
}

TEST_F(Toolbar, ReadWithoutAnOpenPortOnlySaysSo) {
  for (int button : {kBtnRead, kBtnWrite}) {
    // Both buttons share one window, so the list is emptied to count only the current button's
    // message.
    f.msgBox.shown.clear();
    w.Buttons[button]->trigger();
    ASSERT_EQ(f.msgBox.shown.size(), 1u);
    EXPECT_EQ(f.msgBox.shown[0].prompt, "通信端口未打开，请先选择菜单“通信端口”打开其串口！");
    EXPECT_EQ(f.msgBox.shown[0].icon, MsgBoxIcon::Information);
    EXPECT_TRUE(w.Toolbar1->isEnabled());
    EXPECT_FALSE(w.engine().transferRunning());
  }
}

TEST_F(Toolbar, ADisabledToolbarTakesNoClick) {
  w.setTransferControlsEnabled(false);
  // The click goes to the button's widget, because triggering the action directly would bypass the
  // toolbar's disabled state.
  auto* button = qobject_cast<QToolButton*>(w.Toolbar1->widgetForAction(w.Buttons[kBtnNew]));
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(f.msgBox.shown.empty());
  EXPECT_FALSE(w.mnureadFre->isEnabled());
  w.setTransferControlsEnabled(true);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(f.msgBox.shown.size(), 1u);
  EXPECT_TRUE(w.mnureadFre->isEnabled());
  EXPECT_TRUE(w.mnudtmf->isEnabled()) << "each item gets its own state back";
}

}  // namespace
}  // namespace q7
