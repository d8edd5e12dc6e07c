// The real clock: CLOCK_MONOTONIC for time and waits, time() for dates.
#include "service/pc/clock.h"

#include <cerrno>
#include <ctime>

namespace zd418 {

std::int64_t SystemClock::nowMicros() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

void SystemClock::sleepMicros(std::int64_t us) {
  if (us <= 0) return;
  timespec req{static_cast<time_t>(us / 1000000), static_cast<long>((us % 1000000) * 1000)};
  // A signal ends nanosleep early; go on sleeping for what is left.
  while (nanosleep(&req, &req) != 0 && errno == EINTR) {
  }
}

std::time_t SystemClock::wallTime() { return std::time(nullptr); }

}  // namespace zd418
