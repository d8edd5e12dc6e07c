// The key reader: turns one keystroke into a key code according to a mode. Keys without a
// meaning in the mode beep and are ignored; pending type-ahead is discarded first.
//
//   mode 1     Esc, the digits 8 2 4 6 and the arrows
//   modes 2-5  "N" and the arrows
//   mode 6     "N", F1 and F10
//   mode 7     menus: Tab, Enter, Esc, "8", "2", F1-F10, Shift-F1, Shift-F10, Shift-Tab,
//              arrows, PgUp, PgDn
//   mode 8     as mode 7, ending with the time-out code when the countdown runs out
// Other mode numbers read keys as mode 7 does.
#pragma once
#include <cstdint>
#include <optional>

#include "service/pc/terminal.h"

namespace zd418 {

// The key code a key word has in a mode (ordinary characters upper-cased first), or nothing.
std::optional<std::uint8_t> keymeaning(KeyWord k, int mode);
// Flushes the type-ahead, then waits for a key with a meaning in the mode (or, in mode 8, the
// end of the countdown set by settimeout) and sets key; returns it too.
std::uint8_t getkey(std::uint8_t& key, int mode);

}  // namespace zd418
