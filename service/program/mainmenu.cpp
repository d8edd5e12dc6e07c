// Start-up, main menu and exit.
#include "service/program/mainmenu.h"

#include <exception>

#include "service/keyboard/bufclear.h"
#include "service/screen/color.h"
#include "service/state/config.h"
#include "service/state/context.h"
#include "service/screen/dwindow.h"
#include "service/ui/enter.h"
#include "service/program/exit.h"
#include "service/program/exitrt.h"
#include "service/ui/keybar.h"
#include "service/keyboard/keycode.h"
#include "service/ui/mem_warn.h"
#include "service/ui/menu.h"
#include "service/screen/outline.h"
#include "service/program/overlay.h"
#include "service/ui/pop.h"
#include "service/program/wiring.h"
#include "service/ui/status.h"
#include "service/ui/syserror.h"
#include "service/screen/videostate.h"
#include "service/screen/window.h"
#include "service/codeplug/workmodel.h"

namespace zd418 {
namespace {

constexpr int kOverlayService = 1, kOverlayGetSave = 2, kOverlayPrint = 5, kOverlayFile = 6;
constexpr int kOverlaySetup = 7;
constexpr int kPopupModified = 13, kPopupNoCodeplug = 21, kPopupExit = 23;
constexpr int kMsgKeyNotDefined = 7, kMsgHelpNotFound = 9;

const char* const kClosingLine =
    "   Service program for the ZD418 mobile radio and WX620 repeater family    ";

UiState& ui() { return ctx().ui; }
MainServices& services() { return ctx().ui.services; }
std::uint8_t cpstate() { return ctx().cpmodel.cpstate; }

void call(const std::function<void()>& f) {
  if (f) f();
}

// Runs a function group after the overlay check; the key code is "none" afterwards.
void runGroup(int n) {
  if (ovlcheck(n) == 0) runoverlay(n, kMainBar);
  ui().keycode = kCodeNone;
}

void onHelp() {
  if (services().helpmenu) {
    services().helpmenu(kHelpTopicMain, kMainBar);
  } else {
    showmsg(false, false, kMsgHelpNotFound);
  }
  ui().keycode = kCodeNone;
}

void onService() {
  if (cpstate() != kCpNone) showpopup(kPopupModified, -1, kMainBar);
  if (cpstate() == kCpNone || ui().keycode == kCodeF2) {
    if (ovlcheck(kOverlayService) == 0) {
      ctx().model.blockmode = 0;
      runoverlay(kOverlayService, kMainBar);
    }
  }
  ui().keycode = kCodeNone;
}

void onChangeView() {
  if (cpstate() == kCpNone) {
    showpopup(kPopupNoCodeplug, 3, kMainBar);
    return;
  }
  if (services().cvmenu) services().cvmenu(kMainBar);
  ui().keycode = kCodeNone;
}

void onSetup() {
  if (ovlcheck(kOverlaySetup) == 0) {
    runoverlay(kOverlaySetup, kMainBar);
    call(services().uartset);
  }
  ui().keycode = kCodeNone;
}

bool onExit() {
  showpopup(cpstate() == kCpChanged ? kPopupModified : kPopupExit, -1, kMainBar);
  if (ui().keycode != kCodeF10) return false;
  ui().keycode = kCodeLeave;
  return true;
}

void onUndefined() {
  showmsg(false, false, kMsgKeyNotDefined);
  beep();
}

void fillMainMenu() {
  static const std::string kItems[10] = {
      "F1  - HELP",
      "F2  - SERVICE",
      "F3  - GET/SAVE Codeplug Data",
      "F4  - CHANGE/VIEW Codeplug Data",
      "F5  - PRINT Codeplug Data",
      "F6  - FILE Maintenance",
      "F7  -",
      "F8  -",
      "F9  - SETUP Computer Configuration",
      "F10 - EXIT Fenlowar, Return to DOS",
  };
  menuset("MAIN MENU", kItems);
}

void centredLine(const std::string& text) {
  writestr(std::string(static_cast<std::size_t>(40 - (static_cast<int>(text.size()) + 1) / 2), ' '));
  writestrln(text);
}

}  // namespace

void prodline() { ui().productline = "Varivuda Vorsel ZD418/WX620/T447/T39/T458"; }
void baseinit() { ui().basename = "ZD418"; }

std::string versionfrom(const std::string& patch) {
  std::string v = "   .  .  ";
  std::size_t j = 0;
  for (std::size_t i = 18; i < 25 && i < patch.size() && j < v.size(); ++i) {
    if (v[j] == '.') ++j;
    v[j++] = patch[i];
  }
  return v;
}

void titlescreen() {
  for (int i = 0; i < 6; ++i) writestrln("");
  centredLine(ui().productline);
  writestrln("");
  writestr(std::string(31, ' ') + "VERSION " + ui().versionstr);
  writestrln("");
  writestrln("");
  centredLine(ui().datestr);
  writestrln("");
  centredLine("Press Any Key To Continue");
  writestrln("");
  writestr(kClosingLine);
  kbdflush();
  readkey();
  if (keypressed()) readkey();
  clrwin();
}

bool maindispatch() {
  switch (ui().keycode) {
    case kCodeF1:
    case kCodeShiftF1: onHelp(); return false;
    case kCodeF2: onService(); return false;
    case kCodeF3: runGroup(kOverlayGetSave); return false;
    case kCodeF4: onChangeView(); return false;
    case kCodeF5: runGroup(kOverlayPrint); return false;
    case kCodeF6: runGroup(kOverlayFile); return false;
    case kCodeF9: onSetup(); return false;
    case kCodeF10:
    case kCodeEsc: return onExit();
    default: onUndefined(); return false;
  }
}

namespace {

// Without a configuration the setup group runs first, on the adapter's colours and the
// defaults, so that the user creates one.
void firstSetup() {
  ctx().config.cfglanguage = 1;
  colorinit(0);
  colortext();
  clrwin();
  setborder();
  banner();
  modelhdr();
  if (ovlcheck(kOverlaySetup) == 0) runoverlay(kOverlaySetup, kMainBar);
}

// Start-up up to the title screen and the working model; false when memory ran out.
bool startup(std::string& savedTitle) {
  baseinit();
  videosave();
  ctx().config.cfgport = 1;
  for (std::string& t : ui().cpident) t.clear();
  call(services().uartinit);
  keybarinit();
  cursorshape(0);
  setbreak();
  if (cfgread()) firstSetup();
  ui().repeatermode = 0;
  selwindow(kWinScreen);
  colortext();
  clrwin();
  setborder();
  titlescreen();
  ui().msgbuf = {"", ""};
  ui().promptbuf = {"", ""};
  ctx().cpmodel.cpstate = kCpNone;
  clrwin();
  colortext();
  banner();
  if (!memalloc()) {
    memwarn(kMainBar);
    return false;
  }
  enterscreen(savedTitle, "", kMainBar);
  return true;
}

}  // namespace

void mainmenu() {
  std::string savedTitle;
  if (!startup(savedTitle)) {
    exitpath();
    return;
  }
  while (ui().keycode != kCodeLeave) {
    ui().screentitle.clear();
    fillMainMenu();
    menushow();
    if (maindispatch()) break;
  }
  leavescreen(savedTitle, kMainBar);
  exitpath();
}

int mainbody() {
  bindscreens();
  ui().datestr = "01-OCT-94";
  prodline();
  ui().versionstr = versionfrom(kPatchStr);
  ui().headerlead.clear();
  ctx().radio.headerModel.clear();
  // The error screens restore the video state themselves; the serial ports are restored on
  // every way out.
  try {
    mainmenu();
  } catch (const ProgramExit& e) {
    call(services().uartrest);
    return e.status;
  } catch (const InputEnded&) {
    exitpath();
    return kExitInputEnded;
  } catch (const std::exception& e) {
    int code = rterrorcode(e);
    rterror(e.what(), code);
    call(services().uartrest);
    return code;
  }
  return kExitOk;
}

}  // namespace zd418
