// The way back to the shell.
#include "service/exit.h"

#include "service/color.h"
#include "service/context.h"
#include "service/dwindow.h"
#include "service/videostate.h"
#include "service/window.h"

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
