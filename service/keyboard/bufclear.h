// The keyboard buffer: whether a key is waiting, reading one character the way the DOS
// console service gives it (an extended key as 0, then its scan code on the next read),
// reading a whole key word, and discarding type-ahead.
//
// When the terminal's input has ended (closed terminal, termination signal) a read that
// would wait for ever throws InputEnded, which the main program catches to leave through its
// exit path.
#pragma once
#include <cstdint>
#include <optional>

#include "service/pc/terminal.h"

namespace zd418 {

struct InputEnded {};

// Discards up to 15 waiting keys (and a pending second byte of an extended key).
void kbdflush();
// True when a key (or the second byte of an extended key) is waiting.
bool keypressed();
// One character without echo, waiting for it; an extended key gives 0, then its scan code.
std::uint8_t readkey();
// A whole key word when one is waiting, else nothing (never waits).
std::optional<KeyWord> biosreadkey();
// The next key word, waiting up to timeoutMicros (negative: without limit); nothing at the
// time-out. Throws InputEnded when the input has ended.
std::optional<KeyWord> nextkey(std::int64_t timeoutMicros);

}  // namespace zd418
