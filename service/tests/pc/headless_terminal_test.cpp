// The scripted terminal and the wait points: the screen is shown before each wait, keys
// come at their scripted times on the fake clock, time-outs run the clock on.
#include "service/pc/headless_terminal.h"

#include <gtest/gtest.h>

#include "service/pc/platform.h"
#include "service/program/context.h"
#include "service/screen/videostate.h"
#include "service/screen/window.h"

namespace zd418 {
namespace {

class Waiting : public ::testing::Test {
 protected:
  void SetUp() override {
    resetContext();
    platform().clock = &m_clock;
    platform().terminal = &m_term;
  }
  void TearDown() override { resetContext(); }
  FakeClock m_clock;
  HeadlessTerminal m_term{m_clock};
};

TEST_F(Waiting, KeyWaitShowsTheScreenAsItIsFirst) {
  m_term.pushKey(functionKey(10), 5000);
  writestr("ready");
  auto k = waitKey(-1);
  ASSERT_TRUE(k);
  EXPECT_EQ(*k, (KeyWord{0, 0x44}));
  EXPECT_EQ(k->word(), 0x4400);
  ASSERT_EQ(m_term.frames().size(), 1u);
  EXPECT_EQ(m_term.lastFrame().at(0, 4).ch, 'y');
  EXPECT_EQ(m_clock.nowMicros(), 5000);
}

TEST_F(Waiting, TimeOutRunsTheClockByTheWholeWait) {
  m_term.pushKey(kKeyEnter, 900000);
  EXPECT_FALSE(waitKey(500000));
  EXPECT_EQ(m_clock.nowMicros(), 500000);
  EXPECT_FALSE(m_term.keyWaiting());
  auto k = waitKey(500000);
  ASSERT_TRUE(k);
  EXPECT_EQ(*k, kKeyEnter);
  EXPECT_EQ(m_clock.nowMicros(), 900000);
  EXPECT_FALSE(m_term.inputEnded());
  EXPECT_FALSE(waitKey(-1));  // the script is used up
  EXPECT_TRUE(m_term.inputEnded());
}

TEST_F(Waiting, DelayShowsTheScreenAndBeepsAreRecorded) {
  m_term.pushText("ab");
  EXPECT_TRUE(m_term.keyWaiting());
  waitDelay(2000000);
  EXPECT_EQ(m_term.frames().size(), 1u);
  EXPECT_EQ(m_clock.nowMicros(), 2000000);
  beep();
  EXPECT_EQ(m_term.beeps(), 1u);
  EXPECT_EQ(m_term.beepTimes()[0], 2000000);
  EXPECT_EQ(*waitKey(0), charKey('a'));
  EXPECT_EQ(*waitKey(0), charKey('b'));
}

}  // namespace
}  // namespace zd418
