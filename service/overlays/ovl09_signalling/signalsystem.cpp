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
#include "service/keyboard/getkey.h"
#include "service/keyboard/keycode.h"
#include "service/overlays/ovl09_signalling/sigscreens.h"
#include "service/overlays/ovl09_signalling/sigsystemops.h"
#include "service/overlays/ovl11_common/frame.h"
#include "service/overlays/ovl11_common/page.h"
#include "service/print/prntscrn.h"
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

struct Screen {
  int current = 0;  // 0 while there is no system
  std::uint8_t pending = kCodeNone;  // a key that ended the unit-ID field, acted on next
};

CpMain& cpm() { return *cpmodel().cpmain; }
CpLists& cpl() { return *cpmodel().cplists; }

void draw(const Screen& s) {
  if (s.current == 0) {
    pageclear();
    pagecentred(6, "There are NO Signalling Systems.");
    pagecentred(7, "Press F8 to ADD Systems.");
    return;
  }
  std::string title, name;
  langtext2(title, kLabelTitle);
  pagetitle(title);
  pagefield(5, kLabelSystem, std::to_string(s.current) + " of " + std::to_string(cpm().sigCount));
  sigtypelist(s.current, name);
  pagefield(6, kLabelType, name);
  if (hasUnitId(cpl(), s.current)) pagefield(kIdRow, kLabelId, unitIdText(unitId(cpl(), s.current)));
  showprompt(kPromptType);
}

void changed() { shared().cpstate = kCpChanged; }

Next step(Screen& s, int by) {
  if (s.current == 0) return undefinedkey(), Next::Again;
  s.current = (s.current - 1 + by + cpm().sigCount) % cpm().sigCount + 1;
  return Next::Again;
}

Next stepkind(Screen& s, bool up) {
  if (s.current == 0) return undefinedkey(), Next::Again;
  if (!stepKind(cpm(), cpl(), s.current, up)) showpopup(kPopupTypeInUse, 0, kSystemBar);
  else changed();
  return Next::Again;
}

Next remove(Screen& s) {
  if (s.current == 0) return undefinedkey(), Next::Again;
  showpopup(kPopupDeleteWarning, 1, kSystemBar);
  if (shared().keycode != kCodeF2) return Next::Again;
  deleteSystem(cpm(), cpl(), s.current);
  changed();
  s.current = std::min<int>(s.current, cpm().sigCount);
  return Next::Again;
}

Next add(Screen& s) {
  const int n = addSystem(cpm(), cpl(), kindOfType(1));
  if (n == 0) {
    showmsg(false, false, kMsgOutOfRange);
    beep();
    return Next::Again;
  }
  s.current = n;
  changed();
  return Next::Again;
}

// Enter on a system with a unit ID: prompt 50 and the typed ID; NONE is refused for a
// VDT-1200 system that a call entry uses, whose ID goes back to its default.
Next typeid_(Screen& s) {
  if (s.current == 0 || !hasUnitId(cpl(), s.current)) return undefinedkey(), Next::Again;
  showprompt(kPromptUnitId);
  std::string text = std::to_string(unitId(cpl(), s.current));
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
  setUnitId(cpl(), s.current, *id);
  if (callNeedsId(cpm(), cpl(), s.current)) {
    showpopup(kPopupIdReset, 0, kSystemBar);
    vdtiddefault(cpl().signalling[static_cast<std::size_t>(s.current)], cpm().serial);
  }
  changed();
  return Next::Again;
}

}  // namespace

void sigsystemscreen(int bar) {
  Screen s;
  s.current = cpm().sigCount > 0 ? 1 : 0;
  Level level;
  level.titlePart = ":SYSTEM";
  level.topic = kTopicSystem;
  level.bar = [] { return kSystemBar; };
  level.show = [&s] {
    draw(s);
    if (s.pending != kCodeNone) {
      shared().keycode = s.pending;
      s.pending = kCodeNone;
      return;
    }
    getkey(shared().keycode, 7);
  };
  level.keys = {{kCodeF3, [&s] { return step(s, -1); }},
                {kCodeF4, [&s] { return step(s, 1); }},
                {kCodeF5, [] {
                   printscreen(true, true, true, 1, 1, kSystemBar);
                   return Next::Again;
                 }},
                {kCodeF7, [&s] { return remove(s); }},
                {kCodeF8, [&s] { return add(s); }},
                {kCodeUp, [&s] { return stepkind(s, true); }},
                {kCodeEight, [&s] { return stepkind(s, true); }},
                {kCodeDown, [&s] { return stepkind(s, false); }},
                {kCodeTwo, [&s] { return stepkind(s, false); }},
                {kCodeEnter, [&s] { return typeid_(s); }}};
  runlevel(level, bar);
}

}  // namespace zd418::ovl09
