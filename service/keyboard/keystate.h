// The key reader's own state: how far the time-out of timed key reads was brought up to date,
// and the second byte of an extended key read but not yet returned.
#pragma once
#include <cstdint>

namespace zd418 {

// How the time-out of timed key reads is brought up to date. The countdown itself and the
// flag that arms it inside the field editor are the radio layer's keyed time-out and keyed
// flag, which keying the transmitter sets.
struct KeyTimeout {
  std::int64_t lastMicros = 0;      // clock reading of the last update
  std::int64_t leftoverMicros = 0;  // elapsed time below one hundredth not yet counted
  std::int32_t seen = 0;            // the countdown as last left here
};

struct KeyState {
  KeyTimeout timeout;
  std::uint8_t pendingScan = 0;  // second byte of an extended key read by readkey
  bool scanPending = false;
};

KeyState& keystate();

}  // namespace zd418
