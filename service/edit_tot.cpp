// Time-out countdown on the program's clock. The elapsed time is measured in microseconds and
// turned into whole hundredths, the remainder carried to the next poll, so neither a slow
// poll (more than a second between two readings) nor a clock wrap loses time.
#include "service/edit_tot.h"

#include "service/context.h"
#include "service/pc/clock.h"

namespace zd418 {
namespace {

constexpr std::int64_t kHundredth = 10000;  // microseconds

}  // namespace

void settimeout(std::int32_t hundredths) {
  KeyTimeout& t = ctx().ui.timeout;
  t.countdown = hundredths;
  t.lastMicros = ctx().clock->nowMicros();
  t.leftoverMicros = 0;
}

void setedittimeout(bool on) { ctx().ui.timeout.editTimeout = on; }

bool timeoutexpired() {
  KeyTimeout& t = ctx().ui.timeout;
  std::int64_t now = ctx().clock->nowMicros();
  std::int64_t elapsed = now - t.lastMicros + t.leftoverMicros;
  t.lastMicros = now;
  if (elapsed < 0) elapsed = 0;
  std::int64_t whole = elapsed / kHundredth;
  t.leftoverMicros = elapsed % kHundredth;
  if (whole >= t.countdown) {
    t.countdown = 0;
  } else {
    t.countdown -= static_cast<std::int32_t>(whole);
  }
  return t.countdown <= 0;
}

std::int64_t timeoutleft() {
  const KeyTimeout& t = ctx().ui.timeout;
  if (t.countdown <= 0) return 0;
  return static_cast<std::int64_t>(t.countdown) * kHundredth - t.leftoverMicros;
}

}  // namespace zd418
