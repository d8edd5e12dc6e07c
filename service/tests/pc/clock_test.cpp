// The clocks and the program-wide context.
#include "service/pc/clock.h"
#include "service/pc/error.h"
#include "service/pc/platform.h"
#include "service/program/context.h"

#include <cerrno>

#include <gtest/gtest.h>

namespace zd418 {
namespace {

TEST(Clock, FakeClockAdvancesOnlyWhenTold) {
  FakeClock c(1000);
  EXPECT_EQ(c.nowMicros(), 0);
  // Sleeping on the fake clock returns at once and only moves its time, so 1500 here and 500 from
  // advance add up to 2000.
  c.sleepMicros(1500);
  c.advance(500);
  EXPECT_EQ(c.nowMicros(), 2000);
  c.advance(3000000);
  // Wall time counts whole seconds from the start value: 2000 + 3000000 microseconds is 3.002 s,
  // so 1000 becomes 1003.
  EXPECT_EQ(c.wallTime(), 1003);
}

TEST(Clock, SystemClockWaitsAtLeastTheTimeAsked) {
  SystemClock c;
  std::int64_t t0 = c.nowMicros();
  c.sleepMicros(2000);
  EXPECT_GE(c.nowMicros() - t0, 2000);
}

TEST(Context, ResetGivesFreshStateWithTheSystemClock) {
  resetContext();
  ASSERT_NE(platform().clock, nullptr);
  FakeClock fake;
  platform().clock = &fake;
  // The fake is a local of this test, so this reset also keeps the context from pointing at a dead
  // clock.
  resetContext();
  EXPECT_NE(platform().clock, &fake);
}

TEST(Error, TextNamesTheActionAndTheSystemReason) {
  EXPECT_FALSE(Error::ok());
  Error e = Error::fromErrno(ENOENT, "open /dev/ttyS9");
  EXPECT_TRUE(e);
  EXPECT_EQ(e.text(), "open /dev/ttyS9: No such file or directory");
  EXPECT_EQ(Error::make(ErrorKind::TimedOut, "read").text(), "read: timed out");
}

}  // namespace
}  // namespace zd418
