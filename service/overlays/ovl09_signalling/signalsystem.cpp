// SIGNAL SYSTEM CONFIGURATION: one signalling system at a time with its number of the count,
// its type (stepped with the arrows over the seven kinds; refused while a mode or a call
// entry uses the system) and, where the system carries one, its unit ID (Enter types it).
// F3 and F4 go to the previous and next system, F5 prints the screen, F7 deletes the system
// after its warning (later systems and the references to them move down; the modes lose
// their references to it, and the call entries that used it must be given a system before
// the codeplug can be encoded), F8 adds a system of the first kind, whose type is then
// chosen with the arrows.
#include <string>

#include "service/codeplug/codeplug.h"
#include "service/codeplug/workmodel.h"
#include "service/forms/editform.h"
#include "service/forms/editsvc.h"
#include "service/forms/fieldtext.h"
#include "service/keyboard/keycode.h"
#include "service/overlays/ovl09_signalling/screens.h"
#include "service/overlays/ovl09_signalling/sigsystemops.h"
#include "service/overlays/ovl11_common/frame.h"
#include "service/overlays/ovl11_common/listscreen.h"
#include "service/overlays/ovl11_common/page.h"
#include "service/screen/videostate.h"
#include "service/state/shared.h"
#include "service/ui/pop.h"
#include "service/ui/status.h"

namespace zd418::ovl09 {

namespace {

constexpr int kSystemBar = 21;
constexpr int kPopupTypeInUse = 42, kPopupDeleteWarning = 43, kPopupIdReset = 19;
constexpr int kMsgOutOfRange = 16, kMsgNotValid = 20;
constexpr int kPromptType = 7, kPromptUnitId = 50;
constexpr int kTopicSystem = 4770;
constexpr int kLabelTitle = 86, kLabelSystem = 87, kLabelType = 88, kLabelId = 89;
constexpr int kIdCol = 30, kIdRow = 7;  // where pagefield puts the ID's value

void drawsystem(int n) {
  std::string title, name;
  langtext2(title, kLabelTitle);
  pagetitle(title);
  pagefield(5, kLabelSystem, std::to_string(n) + " of " + std::to_string(cpmain().sigCount));
  sigtypelist(n, name);
  pagefield(6, kLabelType, name);
  if (hasUnitId(cplists(), n)) pagefield(kIdRow, kLabelId, unitIdText(unitId(cplists(), n)));
  showprompt(kPromptType);
}

// Up/8 and Down/2: the next or previous kind, refused with pop-up 42 while the system is used.
bool choosekind(int n, bool up) {
  if (stepKind(cpmain(), cplists(), n, up)) return true;
  showpopup(kPopupTypeInUse, 0, kSystemBar);
  return false;
}

// F7: the delete warning, which F2 confirms.
bool removesystem(int n) {
  showpopup(kPopupDeleteWarning, 1, kSystemBar);
  return shared().keycode == kCodeF2 && deleteSystem(cpmain(), cplists(), n);
}

// F8: a system of the first kind, or "out of range" and a beep when the list is full.
int addsystem() {
  const int n = addSystem(cpmain(), cplists(), kindOfType(1));
  if (n == 0) {
    showmsg(false, false, kMsgOutOfRange);
    beep();
  }
  return n;
}

// Enter on a system with a unit ID: prompt 50 and the typed ID; NONE is refused for a
// VDT-1200 system that a call entry uses, whose ID goes back to its default.
Next typeid_(ListScreen& s) {
  if (s.current == 0 || !hasUnitId(cplists(), s.current)) return undefinedkey(), Next::Again;
  showprompt(kPromptUnitId);
  std::string text = std::to_string(unitId(cplists(), s.current));
  text.resize(5, ' ');
  std::uint8_t key = kCodeNone;
  editfield(text, true, true, true, 5, kIdCol, kIdRow, key);
  if (key != kCodeEnter) {
    // The screen's keys act from the field too (the ID typed is not taken).
    if (key != kCodeTimeout) s.pending = key;
    return Next::Again;
  }
  const std::optional<std::uint16_t> id = parseUnitId(text);
  if (!id) {
    showmsg(false, false, kMsgNotValid);
    beep();
    return Next::Again;
  }
  setUnitId(cplists(), s.current, *id);
  if (callNeedsId(cpmain(), cplists(), s.current)) {
    showpopup(kPopupIdReset, 0, kSystemBar);
    vdtiddefault(cplists().signalling[static_cast<std::size_t>(s.current)], cpmain().serial);
  }
  shared().cpstate = kCpChanged;
  return Next::Again;
}

}  // namespace

void signalsystem(int bar) {
  ListScreen s;
  s.titlePart = ":SYSTEM";
  s.topic = kTopicSystem;
  s.bar = kSystemBar;
  s.empty = {"There are NO Signalling Systems.", "Press F8 to ADD Systems."};
  s.count = [] { return cpmain().sigCount; };
  s.draw = drawsystem;
  s.choose = choosekind;
  s.remove = removesystem;
  s.add = addsystem;
  s.keys = {{kCodeEnter, [&s] { return typeid_(s); }}};
  runlist(s, bar);
}

}  // namespace zd418::ovl09
