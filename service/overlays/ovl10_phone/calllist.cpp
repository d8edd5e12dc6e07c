// CALL LIST CONFIGURATION: one call list entry at a time with its number of the count and
// the signalling system it uses (stepped with the arrows over the systems that exist).
// F3 and F4 go to the previous and next entry, F5 prints the screen, F7 deletes the entry,
// F8 adds one using system 1; a VDT-1200 system without a unit ID gets its default ID when an
// entry comes to use it. Without entries, the keys that need one say so.
#include <string>

#include "service/codeplug/codeplug.h"
#include "service/codeplug/workmodel.h"
#include "service/forms/editsvc.h"
#include "service/keyboard/getkey.h"
#include "service/keyboard/keycode.h"
#include "service/overlays/ovl10_phone/calllistops.h"
#include "service/overlays/ovl10_phone/phonescreens.h"
#include "service/overlays/ovl11_common/frame.h"
#include "service/overlays/ovl11_common/page.h"
#include "service/print/prntscrn.h"
#include "service/screen/videostate.h"
#include "service/state/shared.h"
#include "service/ui/pop.h"
#include "service/ui/status.h"

namespace zd418::ovl10 {

namespace {

constexpr int kCallBar = 7;
constexpr int kPopupNoSystem = 1, kPopupIdReset = 55, kPopupNeedsEntry = 47, kPopupNotSupported = 56;
constexpr int kMsgOutOfRange = 16;
constexpr int kPromptSelect = 8;
constexpr int kLabelSystem = 87, kLabelEntry = 171;

struct Screen {
  int current = 0;  // 0 while there is no entry
};

CpMain& cpm() { return *cpmodel().cpmain; }
CpLists& cpl() { return *cpmodel().cplists; }

void draw(const Screen& s) {
  if (s.current == 0) {
    pageclear();
    pagecentred(6, "There are NO Call Lists.");
    pagecentred(7, "Press F8 to ADD Call Lists.");
    return;
  }
  pagetitle("CALL LIST CONFIGURATION");
  pagefield(5, kLabelEntry, std::to_string(s.current) + " of " + std::to_string(cpm().callCount));
  const int system = callSystem(cpl(), s.current);
  std::string name;
  sigtypelist(system, name);
  pagefield(6, kLabelSystem, std::to_string(system) + "  " + name);
  showprompt(kPromptSelect);
}

// Pop-up 47 while there is no entry: true when the key may go on.
bool haveentry(const Screen& s) {
  if (s.current != 0) return true;
  showpopup(kPopupNeedsEntry, 0, kCallBar);
  return false;
}

void changed() { shared().cpstate = kCpChanged; }

Next step(Screen& s, int by) {
  if (haveentry(s)) s.current = (s.current - 1 + by + cpm().callCount) % cpm().callCount + 1;
  return Next::Again;
}

// The system an entry now uses: a VDT-1200 system that carries a unit ID of NONE gets its
// default ID (pop-up 55).
void checkid(int system) {
  Bytes<24>& entry = cpl().signalling[static_cast<std::size_t>(system)];
  const bool none = entry[kSigUnitIdPos] == 0 && entry[kSigUnitIdPos + 1] == 0;
  if (entry[kSigKindPos] != kSigVdt1200 || !(entry[kSigFlagsPos] & kSigUnitIdBit) || !none) return;
  showpopup(kPopupIdReset, 0, kCallBar);
  vdtiddefault(entry, cpm().serial);
}

Next stepsystem(Screen& s, bool up) {
  if (!haveentry(s)) return Next::Again;
  if (!stepCallSystem(cpm(), cpl(), s.current, up)) {
    showpopup(kPopupNoSystem, 0, kCallBar);
    return Next::Again;
  }
  checkid(callSystem(cpl(), s.current));
  changed();
  return Next::Again;
}

Next remove(Screen& s) {
  if (!haveentry(s)) return Next::Again;
  deleteCall(cpm(), cpl(), s.current);
  s.current = std::min<int>(s.current, cpm().callCount);
  changed();
  return Next::Again;
}

Next add(Screen& s) {
  if (cpm().sigCount == 0) {
    showpopup(kPopupNoSystem, 0, kCallBar);
    return Next::Again;
  }
  const int n = addCall(cpm(), cpl());
  if (n == 0) {
    showmsg(false, false, kMsgOutOfRange);
    beep();
    return Next::Again;
  }
  s.current = n;
  checkid(1);
  changed();
  return Next::Again;
}

}  // namespace

void calllistscreen(int bar) {
  Screen s;
  s.current = cpm().callCount > 0 ? 1 : 0;
  Level level;
  level.titlePart = ":CALL LIST";
  level.topic = helptopic(4, 9);  // CHANGE/VIEW F9
  level.bar = [] { return kCallBar; };
  level.show = [&s] {
    draw(s);
    getkey(shared().keycode, 7);
  };
  level.keys = {{kCodeF3, [&s] { return step(s, -1); }},
                {kCodeF4, [&s] { return step(s, 1); }},
                {kCodeF5, [&s] {
                   if (haveentry(s)) printscreen(true, true, true, 1, 1, kCallBar);
                   return Next::Again;
                 }},
                {kCodeF6, [&s] {
                   if (haveentry(s)) showpopup(kPopupNotSupported, 0, kCallBar);
                   return Next::Again;
                 }},
                {kCodeF7, [&s] { return remove(s); }},
                {kCodeF8, [&s] { return add(s); }},
                {kCodeUp, [&s] { return stepsystem(s, true); }},
                {kCodeEight, [&s] { return stepsystem(s, true); }},
                {kCodeDown, [&s] { return stepsystem(s, false); }},
                {kCodeTwo, [&s] { return stepsystem(s, false); }}};
  runlevel(level, bar);
}

}  // namespace zd418::ovl10
