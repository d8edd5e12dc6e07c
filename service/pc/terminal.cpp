// The wait points: the screen is shown before every wait.
#include "service/pc/terminal.h"

#include "service/state/context.h"
#include "service/pc/clock.h"

namespace zd418 {

void presentScreen() {
  if (ctx().terminal) ctx().terminal->show(ctx().video);
}

std::optional<KeyWord> waitKey(std::int64_t timeoutMicros) {
  Terminal* t = ctx().terminal;
  if (!t) return std::nullopt;
  t->show(ctx().video);
  return t->readKey(timeoutMicros);
}

void waitDelay(std::int64_t micros) {
  presentScreen();
  ctx().clock->sleepMicros(micros);
}

}  // namespace zd418
