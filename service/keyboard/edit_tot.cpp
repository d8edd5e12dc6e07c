// Time-out countdown on the program's clock. The elapsed time is measured in microseconds and
// turned into whole hundredths, the remainder carried to the next poll, so neither a slow
// poll (more than a second between two readings) nor a clock wrap loses time. A countdown
// set from outside (keying the transmitter) starts from the first poll that sees it.
#include "service/keyboard/edit_tot.h"

#include "service/keyboard/keystate.h"
#include "service/pc/clock.h"
#include "service/pc/platform.h"
#include "service/state/shared.h"

namespace zd418 {
namespace {

constexpr std::int64_t kHundredth = 10000;  // microseconds

std::int32_t& countdown() { return shared().keyedTimeout; }

void restart(KeyTimeout& t) {
  t.lastMicros = platform().clock->nowMicros();
  t.leftoverMicros = 0;
  t.seen = countdown();
}

}  // namespace

void settimeout(std::int32_t hundredths) {
  countdown() = hundredths;
  restart(keystate().timeout);
}

void setedittimeout(bool on) {
  std::uint8_t& flag = shared().keyed;
  flag = on ? (flag | 1) : (flag & ~1);
}

bool edittimeoutarmed() { return (shared().keyed & 1) != 0; }

bool timeoutexpired() {
  KeyTimeout& t = keystate().timeout;
  if (countdown() != t.seen) restart(t);
  std::int64_t now = platform().clock->nowMicros();
  std::int64_t elapsed = now - t.lastMicros + t.leftoverMicros;
  t.lastMicros = now;
  if (elapsed < 0) elapsed = 0;
  std::int64_t whole = elapsed / kHundredth;
  t.leftoverMicros = elapsed % kHundredth;
  std::int32_t& c = countdown();
  c = whole >= c ? 0 : c - static_cast<std::int32_t>(whole);
  t.seen = c;
  return c <= 0;
}

std::int64_t timeoutleft() {
  std::int32_t c = countdown();
  if (c <= 0) return 0;
  return static_cast<std::int64_t>(c) * kHundredth - keystate().timeout.leftoverMicros;
}

}  // namespace zd418
