// Run-time error screen.
#include "service/program/exitrt.h"

#include <new>
#include <stdexcept>

#include "service/keyboard/bufclear.h"
#include "service/pc/platform.h"
#include "service/screen/color.h"
#include "service/screen/dwindow.h"
#include "service/screen/outline.h"
#include "service/screen/videostate.h"
#include "service/screen/window.h"
#include "service/state/config.h"
#include "service/texts/inttostr.h"
#include "service/ui/syserror.h"

namespace zd418 {
namespace {

constexpr std::size_t kMessageMax = 64;
constexpr int kRed = 4;

// The message is cut to 64 characters before it goes on its line. The colours are set after errbox
// and before clrwin, so that the clearing fills the box with them.
void drawScreen(const std::string& message, int code) {
  errbox(14, 9, 66, 20);
  setcolor(config().color(kColorHigh), kRed);
  clrwin();
  syserrline("A Run Time Error Has Occurred", "", 1);
  syserrline(message.substr(0, kMessageMax), "", 2);
  syserrline("Error Code - ", inttostr(code, 4, ' '), 3);
  syserrline("Contact Vorsel Product Services", "", 4);
  syserrline(platform().settings.supportPhone(), "", 5);
  syserrline("Be Prepared To Give Full Details Which", "", 6);
  syserrline("Lead Up To This Error.", "", 7);
  syserrline("(Menu Path, Function Attempted, etc...)", "", 8);
  syserrline("Press Any Key to Return to DOS", "", 9);
}

}  // namespace

void rterror(const std::string& message, int code) {
  drawScreen(message, code);
  colortext();
  try {
    // A first read of 0 announces an extended key such as F1; the second read takes its other
    // half, so that it is not left waiting.
    if (readkey() == 0) readkey();
  } catch (const InputEnded&) {
    // Nobody is there to read the screen; go on restoring.
  }
  restscreen();
  selwindow(kWinScreen);
  cursorshape(1);
  clrwin();
  videorest();
}

// The exact types are tried first and the rest falls through: std::bad_alloc gives 203,
// std::out_of_range 201, and a std::length_error, being neither, 217. mainbody returns this number
// as the exit status.
int rterrorcode(const std::exception& e) {
  if (dynamic_cast<const std::bad_alloc*>(&e)) return kRtHeapOverflow;
  if (dynamic_cast<const std::out_of_range*>(&e)) return kRtRangeError;
  return kRtUnhandled;
}

}  // namespace zd418
