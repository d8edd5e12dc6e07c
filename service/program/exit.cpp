// The way back to the shell.
#include "service/program/exit.h"

#include "service/program/mainmenu.h"
#include "service/screen/color.h"
#include "service/screen/dwindow.h"
#include "service/screen/videostate.h"
#include "service/screen/window.h"

namespace zd418 {

// An unbound uartrest is skipped. videorest stays last, because the clearing and the cursor change
// still work on the program's own screen.
void exitpath() {
  selwindow(kWinScreen);
  colortext();
  clrwin();
  if (programstate().services.uartrest) programstate().services.uartrest();
  cursorshape(1);
  videorest();
}

}  // namespace zd418
