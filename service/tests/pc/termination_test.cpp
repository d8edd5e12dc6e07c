// The termination note: a wait that a termination signal cuts short, and SIGQUIT noted like
// SIGTERM (each case runs in a child process, since the note lasts for the process).
#include "service/pc/termination.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "service/pc/clock.h"

namespace zd418 {
namespace {

TEST(Termination, AWholeWaitPassesWithoutASignal) {
  FakeClock clock;
  std::int64_t before = clock.nowMicros();
  EXPECT_TRUE(sleepUnlessEnding(clock, 5001000));
  EXPECT_EQ(clock.nowMicros() - before, 5001000);
}

// In a child: the handlers in, the signal raised, then a five-second wait on a fake clock;
// the exit code tells how much of it passed (0 none) and which signal was noted.
[[noreturn]] void waitAfter(int sig) {
  installTerminationHandlers();
  std::raise(sig);
  FakeClock clock;
  std::int64_t before = clock.nowMicros();
  bool whole = sleepUnlessEnding(clock, 5001000);
  std::exit(whole || clock.nowMicros() != before ? 1 : terminationSignal() == sig ? 0 : 2);
}

TEST(Termination, SignalsEndTheWaitAtOnce) {
  for (int sig : {SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(sig);
    EXPECT_EXIT(waitAfter(sig), ::testing::ExitedWithCode(0), "");
  }
}

}  // namespace
}  // namespace zd418
