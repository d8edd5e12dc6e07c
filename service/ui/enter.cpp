// Screen entry and exit, title and header line.
#include "service/ui/enter.h"

#include "service/keyboard/keycode.h"
#include "service/screen/color.h"
#include "service/screen/dwindow.h"
#include "service/screen/window.h"
#include "service/state/config.h"
#include "service/ui/keybar.h"
#include "service/ui/status.h"
#include "service/ui/uistate.h"
#include "service/state/shared.h"

namespace zd418 {
namespace {

constexpr std::size_t kTitleWidth = 39;

void clearWork() {
  selwindow(kWinWork);
  colortext();
  clrwin();
}

}  // namespace

std::string titletail(const std::string& title) {
  return title.size() > kTitleWidth ? title.substr(title.size() - kTitleWidth) : title;
}

void titledraw() {
  // The colour set for the title changes the current attribute, so the caller's is kept here and
  // put back at the end.
  std::uint8_t kept = screenstate().attr;
  selwindow(kWinTitle);
  setschemecolor(kColorMessage);
  clrwin();
  std::string t = titletail(uistate().screentitle);
  gotoxy(1, 2);
  // A full-width title ends in the window's bottom-right cell, which a plain write would
  // scroll away; that cell is written on its own.
  if (t.size() == kTitleWidth) {
    writestr(t.substr(0, kTitleWidth - 1));
    cornerchar(static_cast<std::uint8_t>(t.back()));
  } else {
    writestr(t);
  }
  screenstate().attr = kept;
  selwindow(kWinWork);
}

void modelhdr() {
  selwindow(kWinHeader);
  setschemecolor(kColorHeader);
  clrwin();
  gotoxy(1, 1);
  writestr(uistate().headerlead);
  gotoxy(16, 1);
  writestr("Model: " + uistate().headerModel);
  colortext();
  selwindow(kWinWork);
}

void enterscreen(std::string& savedTitle, const std::string& titlePart, int bar) {
  UiState& ui = uistate();
  shared().escflag = false;
  ui.msgbuf = {"", ""};
  savedTitle = ui.screentitle;
  ui.screentitle += titlePart;
  showmsg(false, false, 0);
  titledraw();
  keybar(bar);
  // A menu loop that runs until the code is "leave" needs a fresh code here, or a key left from
  // the caller could end or steer the new screen.
  shared().keycode = kCodeNone;
  clearWork();
  ui.lastmsg = kMessageNone;
  ui.lastprompt = kMessageNone;
}

void leavescreen(const std::string& savedTitle, int bar) {
  UiState& ui = uistate();
  keybar(bar);
  // The title must be put back before titledraw, which reads it from the shared state.
  ui.screentitle = savedTitle;
  titledraw();
  ui.lastmsg = kMessageNone;  // blanked whatever was shown last, and however
  showmsg(false, false, 0);
  showprompt(0);
  // The escape flag stays set until the next enterscreen clears it, so each leavescreen on the way
  // up keeps the "leave" code.
  if (!shared().escflag) shared().keycode = kCodeNone;
  clearWork();
}

void leavemenu() {
  clrwin();
  Shared& sh = shared();
  // Esc has to be noted before the next line overwrites the key code; afterwards only the flag
  // tells Esc from F10.
  if (sh.keycode == kCodeEsc) sh.escflag = true;
  sh.keycode = kCodeLeave;
}

}  // namespace zd418
