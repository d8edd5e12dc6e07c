// The time-out of timed key reads (key reader mode 8 and the field editor with its edit
// time-out armed): a countdown in hundredths of a second that runs down by the real time
// elapsed on the clock between polls. It is the same countdown and flag that keying the
// transmitter sets, so a field being edited ends when the keyed time-out runs out.
#pragma once
#include <cstdint>

namespace zd418 {

// Sets the countdown and takes the current clock reading as its start.
void settimeout(std::int32_t hundredths);
// Arms (or disarms) the countdown inside the field editor.
void setedittimeout(bool on);
bool edittimeoutarmed();
// Brings the countdown up to date with the clock; true when it has run out.
bool timeoutexpired();
// Microseconds left before the countdown runs out (0 when it has).
std::int64_t timeoutleft();

}  // namespace zd418
