// Keyboard buffer over the terminal's key words.
#include "service/keyboard/bufclear.h"

#include "service/keyboard/keystate.h"
#include "service/pc/platform.h"

namespace zd418 {
namespace {

// Serves keys from the platform's terminal, one byte or one whole word at a time. readkey splits
// an extended key over two calls through the pending scan code in keystate, which keypressed
// reports and kbdflush drops; nextkey and biosreadkey do not look at it.
constexpr int kFlushMax = 15;

}  // namespace

void kbdflush() {
  keystate().scanPending = false;
  Terminal* t = platform().terminal;
  if (!t) return;
  for (int i = 0; i < kFlushMax && t->keyWaiting(); ++i) t->readKey(0);
}

bool keypressed() {
  if (keystate().scanPending) return true;
  Terminal* t = platform().terminal;
  return t && t->keyWaiting();
}

std::optional<KeyWord> nextkey(std::int64_t timeoutMicros) {
  std::optional<KeyWord> k = waitKey(timeoutMicros);
  Terminal* t = platform().terminal;
  // An empty result alone is a time-out; it becomes InputEnded only when there is no terminal or
  // its input has ended.
  if (!k && (!t || t->inputEnded())) throw InputEnded{};
  return k;
}

std::uint8_t readkey() {
  KeyState& keys = keystate();
  if (keys.scanPending) {
    keys.scanPending = false;
    return keys.pendingScan;
  }
  KeyWord k = *nextkey(-1);
  if (k.extended()) {
    keys.pendingScan = k.scan;
    keys.scanPending = true;
  }
  return k.ascii;
}

std::optional<KeyWord> biosreadkey() {
  Terminal* t = platform().terminal;
  if (!t || !t->keyWaiting()) return std::nullopt;
  return t->readKey(0);
}

}  // namespace zd418
