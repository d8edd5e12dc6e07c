// The way back to the shell.
#include "service/program/exit.h"

#include "service/screen/color.h"
#include "service/state/context.h"
#include "service/screen/dwindow.h"
#include "service/screen/videostate.h"
#include "service/screen/window.h"

namespace zd418 {

void exitpath() {
  selwindow(kWinScreen);
  colortext();
  clrwin();
  if (ctx().ui.services.uartrest) ctx().ui.services.uartrest();
  cursorshape(1);
  videorest();
}

}  // namespace zd418
