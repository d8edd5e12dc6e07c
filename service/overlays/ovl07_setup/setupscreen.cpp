// The shared pieces of the setup screens.
#include "service/overlays/ovl07_setup/setupscreen.h"

#include <utility>

#include "service/keyboard/keycode.h"
#include "service/overlays/ovl11_common/formfields.h"
#include "service/print/prntscrn.h"
#include "service/screen/color.h"
#include "service/screen/dwindow.h"
#include "service/screen/outline.h"
#include "service/ui/keybar.h"
#include "service/screen/window.h"
#include "service/state/shared.h"
#include "service/texts/texts.h"
#include "service/ui/enter.h"
#include "service/ui/pop.h"
#include "service/ui/status.h"
#include "service/ui/uistate.h"

namespace zd418::ovl07 {
namespace {

constexpr int kTextSaved = 119, kPopupNotSaved = 25;

}  // namespace

// The colour is set before clrwin so that the cleared area takes the configured scheme. The work
// window is selected last because callers go on to draw their fields there.
void setupRedraw(int bar) {
  selwindow(kWinScreen);
  colortext();
  clrwin();
  setborder();
  banner();
  modelhdr();
  titledraw();
  keybar(bar);
  showmsg(false, false, -1);
  showprompt(-1);
  selwindow(kWinWork);
  colortext();
}

void setupSave(SetupBaseline& base, int bar) {
  if (base.save() == 0) {
    showlines(alphaText(kTextSaved));
  } else {
    showpopup(kPopupNotSaved, 0, bar);
  }
}

Level setuplevel(SetupForm& s, std::string titlePart, int topic, int bar, const KeyTable& keys) {
  Level level = screenlevel(std::move(titlePart), topic, bar);
  level.draw = [&s] { s.draw(); };
  level.show = [&s] { s.edit(); };
  auto again = [] { return Next::Again; };
  auto step = [&s](int by) {
    return [&s, by] {
      s.next(by);
      return Next::Again;
    };
  };
  auto leave = [&s, bar] {
    if (!setupLeave(s.base(), bar)) return Next::Again;
    s.left();
    return Next::Leave;
  };
  level.keys = {{kCodeEnter, step(1)}, {kCodeTab, step(1)}, {kCodeShiftTab, step(-1)},
                {kCodeUp, again},      {kCodeDown, again},  {kCodeEight, again},
                {kCodeTwo, again},     {kCodeNone, again},  {kCodeF10, leave},
                {kCodeEsc, leave},
                {kCodeF5, [bar] { printscreen(false, true, true, 1, 1, bar); return Next::Again; }},
                {kCodeF8, [&s, bar] { setupSave(s.base(), bar); return Next::Again; }}};
  level.keys.insert(level.keys.end(), keys.begin(), keys.end());
  return level;
}

bool setupLeave(const SetupBaseline& base, int bar) {
  // The pop-up puts its own answer in the shared key code, so the F10 or Esc that started the
  // leave is kept here and put back once leaving is settled.
  const std::uint8_t key = shared().keycode;
  if (base.changed()) {
    // Any answer but F2 stays on the screen with the edits untouched.
    if (showpopup(kPopupNotSaved, -1, bar) != kCodeF2) return false;
    base.restore();
  }
  shared().keycode = key;
  leavemenu();
  return true;
}

}  // namespace zd418::ovl07
