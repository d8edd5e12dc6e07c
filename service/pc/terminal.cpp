// The wait points: the screen is shown before every wait.
#include "service/pc/terminal.h"

#include "service/pc/clock.h"
#include "service/pc/platform.h"

namespace zd418 {

void presentScreen() {
  if (platform().terminal) platform().terminal->show(platform().video);
}

std::optional<KeyWord> waitKey(std::int64_t timeoutMicros) {
  Terminal* t = platform().terminal;
  if (!t) return std::nullopt;
  t->show(platform().video);
  return t->readKey(timeoutMicros);
}

void waitDelay(std::int64_t micros) {
  presentScreen();
  platform().clock->sleepMicros(micros);
}

}  // namespace zd418
