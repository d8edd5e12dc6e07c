// zd418, the text-mode service program. Without arguments it runs the program; "--screen-test"
// draws the screen frame and waits for one key.
#include <cstdio>
#include <cstring>
#include <string>
#include <memory>

#include "service/bus/bus.h"
#include "service/bus/radio.h"
#include "service/pc/errorlog.h"
#include "service/pc/ncurses/curses_terminal.h"
#include "service/pc/platform.h"
#include "service/pc/termination.h"
#include "service/program/mainmenu.h"
#include "service/screen/color.h"
#include "service/screen/outline.h"
#include "service/screen/videostate.h"
#include "service/screen/window.h"
#include "service/state/config.h"

namespace {

using namespace zd418;

// Terminal, settings and equipment word for a run; nullptr when no terminal can be had.
std::unique_ptr<CursesTerminal> startPlatform() {
  Error e = platform().settings.load(".");
  if (e) std::fprintf(stderr, "zd418: %s\n", e.text().c_str());
  std::unique_ptr<CursesTerminal> term = CursesTerminal::open(e);
  if (!term) {
    std::fprintf(stderr, "zd418: %s\n", e.text().c_str());
    return nullptr;
  }
  platform().terminal = term.get();
  if (platform().settings.forceMonochrome() || !term->hasColours())
    platform().machine.equipment |= kEquipmentMono;
  return term;
}

int screenTest() {
  auto term = startPlatform();
  if (!term) return 1;
  ErrorLog log(kErrorLogName);  // the screen is up: nothing else may write to the terminal
  videosave();
  cursorshape(0);
  colorinit(1);
  colortext();
  clrwin();
  banner();
  waitKey(-1);
  videorest();
  presentScreen();
  platform().terminal = nullptr;
  term.reset();
  int sig = terminationSignal();
  return sig != 0 ? 128 + sig : 0;
}

// The serial port at start-up, after the setup screens and on every way out (where a
// transmitter this program keyed is keyed off first). A port that cannot be opened is kept in
// the bus state; the radio operations report it when they run. A connection a termination
// signal cut short is closed on the way out.
void bindSerialPort() {
  MainServices& s = programstate().services;
  s.uartinit = [] { uartinit(kSlowBaud, kBusLineControl); };
  s.uartset = [] { uartset(kSlowBaud, kBusLineControl); };
  s.uartrest = [] {
    txkeyOffAtExit();
    busCloseAtExit();
    uartrest();
  };
}

// The program itself; the terminal is given back before the status is returned, and then
// what the exit path could not do to the transmitter is told.
int run() {
  auto term = startPlatform();
  if (!term) return 1;
  int status = 0;
  {
    ErrorLog log(kErrorLogName);  // the screen is up: nothing else may write to the terminal
    bindSerialPort();
      status = mainbody();
    presentScreen();
    platform().terminal = nullptr;
    term.reset();
  }
  std::string warning = txExitWarning(radiostate().txAtExit);
  if (!warning.empty()) std::fprintf(stderr, "zd418: %s\n", warning.c_str());
  // A port the user may not open is said once more where the shell can show the remedy.
  if (std::string advice = portaccessadvice(); !advice.empty())
    std::fprintf(stderr, "zd418: %s\n", advice.c_str());
  int sig = terminationSignal();
  return sig != 0 ? 128 + sig : status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 1) return run();
  if (argc == 2 && std::strcmp(argv[1], "--screen-test") == 0) return screenTest();
  std::fprintf(stderr, "usage: zd418 [--screen-test]\n");
  return 2;
}
