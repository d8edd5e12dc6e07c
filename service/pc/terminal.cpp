// The wait points: the screen is shown before every wait, and on demand while work that
// waits for nothing (a bus transfer) changes it.
#include "service/pc/terminal.h"

#include "service/pc/clock.h"
#include "service/pc/platform.h"

namespace zd418 {

void presentScreen() {
  Platform& p = platform();
  if (!p.terminal) return;
  p.terminal->show(p.video);
  p.shown = p.video;
}

void presentChanges() {
  Platform& p = platform();
  if (p.shown && *p.shown == p.video) return;
  presentScreen();
}

std::optional<KeyWord> waitKey(std::int64_t timeoutMicros) {
  Terminal* t = platform().terminal;
  if (!t) return std::nullopt;
  presentScreen();
  return t->readKey(timeoutMicros);
}

void waitDelay(std::int64_t micros) {
  presentScreen();
  platform().clock->sleepMicros(micros);
}

}  // namespace zd418
