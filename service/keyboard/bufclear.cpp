// Keyboard buffer over the terminal's key words.
#include "service/keyboard/bufclear.h"

#include "service/state/context.h"

namespace zd418 {
namespace {

constexpr int kFlushMax = 15;

}  // namespace

void kbdflush() {
  ctx().ui.scanPending = false;
  Terminal* t = ctx().terminal;
  if (!t) return;
  for (int i = 0; i < kFlushMax && t->keyWaiting(); ++i) t->readKey(0);
}

bool keypressed() {
  if (ctx().ui.scanPending) return true;
  Terminal* t = ctx().terminal;
  return t && t->keyWaiting();
}

std::optional<KeyWord> nextkey(std::int64_t timeoutMicros) {
  std::optional<KeyWord> k = waitKey(timeoutMicros);
  Terminal* t = ctx().terminal;
  if (!k && (!t || t->inputEnded())) throw InputEnded{};
  return k;
}

std::uint8_t readkey() {
  UiState& ui = ctx().ui;
  if (ui.scanPending) {
    ui.scanPending = false;
    return ui.pendingScan;
  }
  KeyWord k = *nextkey(-1);
  if (k.extended()) {
    ui.pendingScan = k.scan;
    ui.scanPending = true;
  }
  return k.ascii;
}

std::optional<KeyWord> biosreadkey() {
  Terminal* t = ctx().terminal;
  if (!t || !t->keyWaiting()) return std::nullopt;
  return t->readKey(0);
}

}  // namespace zd418
