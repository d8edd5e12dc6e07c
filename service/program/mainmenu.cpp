// Start-up, main menu and exit.
#include "service/program/mainmenu.h"

#include <exception>

#include "service/bus/radio.h"
#include "service/codeplug/workmodel.h"
#include "service/keyboard/bufclear.h"
#include "service/keyboard/keycode.h"
#include "service/modelfile/model.h"
#include "service/overlays/ovl11_common/frame.h"
#include "service/program/cvmenu.h"
#include "service/program/exit.h"
#include "service/program/exitrt.h"
#include "service/program/groupcheck.h"
#include "service/program/wiring.h"
#include "service/screen/color.h"
#include "service/screen/dwindow.h"
#include "service/screen/outline.h"
#include "service/screen/videostate.h"
#include "service/screen/window.h"
#include "service/state/config.h"
#include "service/state/shared.h"
#include "service/ui/enter.h"
#include "service/ui/keybar.h"
#include "service/ui/mem_warn.h"
#include "service/ui/menu.h"
#include "service/ui/pop.h"
#include "service/ui/status.h"
#include "service/ui/syserror.h"
#include "service/ui/uistate.h"

namespace zd418 {
namespace {

constexpr int kPopupModified = 13, kPopupNoCodeplug = 21, kPopupExit = 23;
constexpr int kMsgKeyNotDefined = 7;

const char* const kClosingLine =
    "   Service program for the ZD418 mobile radio and WX620 repeater family    ";

UiState& ui() { return uistate(); }
MainServices& services() { return programstate().services; }
std::uint8_t cpstate() { return shared().cpstate; }

// Lets a service that is not bound be skipped without a test at each call.
void call(const std::function<void()>& f) {
  if (f) f();
}

// The number of the group a main-menu key starts (0: none).
int groupOn(int key) {
  const GroupRow* group = groupon(key);
  return group ? group->number : 0;
}

// Runs the group of a main-menu key after the group check; the key code is "none" afterwards.
void runGroup(int key) {
  const int n = groupOn(key);
  if (groupcheck(n) == 0) rungroup(n, kMainBar);
  shared().keycode = kCodeNone;
}

void onHelp() {
  grouphelp(kHelpTopicMain, kMainBar);
  shared().keycode = kCodeNone;
}

void onService() {
  if (cpstate() != kCpNone) showpopup(kPopupModified, -1, kMainBar);
  if (cpstate() == kCpNone || shared().keycode == kCodeF2) {
    const int n = groupOn(2);
    if (groupcheck(n) == 0) {
      modelstate().blockmode = 0;
      rungroup(n, kMainBar);
    }
  }
  shared().keycode = kCodeNone;
}

void onChangeView() {
  if (cpstate() == kCpNone) {
    showpopup(kPopupNoCodeplug, 3, kMainBar);
    return;
  }
  cvmenu(kMainBar);
  shared().keycode = kCodeNone;
}

void onSetup() {
  const int n = groupOn(9);
  if (groupcheck(n) == 0) {
    rungroup(n, kMainBar);
    call(services().uartset);
  }
  shared().keycode = kCodeNone;
}

bool onExit() {
  // A changed codeplug gets the warning about unsaved data in place of the plain exit question.
  // Either way only F10 confirms; another key returns false and the menu is shown again.
  showpopup(cpstate() == kCpChanged ? kPopupModified : kPopupExit, -1, kMainBar);
  if (shared().keycode != kCodeF10) return false;
  shared().keycode = kCodeLeave;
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
  // Centres on an 80-column line: the 25 characters of "Press Any Key To Continue" get 40 - 13 =
  // 27 blanks. The text must not be longer than 80 characters, or the count would fall below zero.
  writestr(std::string(static_cast<std::size_t>(40 - (static_cast<int>(text.size()) + 1) / 2), ' '));
  writestrln(text);
}

}  // namespace

void prodline() { shared().productline = "Varivuda Vorsel ZD418/WX620/T447/T39/T458"; }
void baseinit() { shared().basename = "ZD418"; }

// Takes up to seven characters from index 18 and steps over the points of the template: "0123456"
// there becomes "012.34.56". A shorter patch string leaves the remaining places blank.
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
  centredLine(shared().productline);
  writestrln("");
  writestr(std::string(31, ' ') + "VERSION " + shared().versionstr);
  writestrln("");
  writestrln("");
  centredLine(shared().datestr);
  writestrln("");
  centredLine("Press Any Key To Continue");
  writestrln("");
  writestr(kClosingLine);
  // Keys typed ahead are dropped first, so that they cannot dismiss the title before it is seen.
  kbdflush();
  readkey();
  // An extended key arrives as two codes; the second is taken here, or the main menu would read it
  // as a key of its own.
  if (keypressed()) readkey();
  clrwin();
}

bool maindispatch() {
  switch (shared().keycode) {
    case kCodeF1:
    case kCodeShiftF1: onHelp(); return false;
    case kCodeF2: onService(); return false;
    case kCodeF3: runGroup(3); return false;
    case kCodeF4: onChangeView(); return false;
    case kCodeF5: runGroup(5); return false;
    case kCodeF6: runGroup(6); return false;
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
  config().cfglanguage = 1;
  colorinit(0);
  colortext();
  clrwin();
  setborder();
  banner();
  modelhdr();
  const int n = groupOn(9);
  if (groupcheck(n) == 0) rungroup(n, kMainBar);
}

// Start-up up to the title screen and the working model; false when memory ran out.
bool startup(std::string& savedTitle) {
  baseinit();
  // The video state is saved before the cursor, break checking and colours are touched; exitpath
  // relies on it to put them back.
  videosave();
  // A default port for uartinit, which runs before cfgread has had a chance to supply the
  // configured one.
  config().cfgport = 1;
  for (std::string& t : shared().cpident) t.clear();
  call(services().uartinit);
  keybarinit();
  cursorshape(0);
  setbreak();
  if (cfgread()) firstSetup();
  shared().repeatermode = 0;
  selwindow(kWinScreen);
  colortext();
  clrwin();
  setborder();
  titlescreen();
  ui().msgbuf = {"", ""};
  ui().promptbuf = {"", ""};
  shared().cpstate = kCpNone;
  clrwin();
  colortext();
  banner();
  // On failure enterscreen has not been called yet, which is why mainmenu then goes straight to
  // exitpath without leavescreen.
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
  // Each pass clears the screen title and sets the items again, because the function just run may
  // have put up its own menu.
  while (shared().keycode != kCodeLeave) {
    ui().screentitle.clear();
    fillMainMenu();
    menushow();
    if (maindispatch()) break;
  }
  leavescreen(savedTitle, kMainBar);
  exitpath();
}

int mainbody() {
  // The services must be bound before mainmenu, since start-up already calls uartinit. The
  // identity texts below are likewise needed by the title screen.
  bindscreens();
  shared().datestr = "01-OCT-94";
  prodline();
  shared().versionstr = versionfrom(kPatchStr);
  ui().headerlead.clear();
  uistate().headerModel.clear();
  // The error screens restore the video state themselves; the serial ports are restored on
  // every way out.
  try {
    mainmenu();
  } catch (const ProgramExit& e) {
    call(services().uartrest);
    return e.status;
  } catch (const InputEnded&) {
    // exitpath restores both ports and video here, as no error screen has run. The std::exception
    // branch below leaves the video to rterror and only adds the ports.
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
