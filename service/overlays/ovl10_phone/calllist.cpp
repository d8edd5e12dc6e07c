// CALL LIST CONFIGURATION: one call list entry at a time with its number of the count and
// the signalling system it uses (stepped with the arrows over the systems that exist).
// F3 and F4 go to the previous and next entry, F5 prints the screen, F7 deletes the entry,
// F8 adds one using system 1; a VDT-1200 system without a unit ID gets its default ID when an
// entry comes to use it. Without entries, the keys that need one say so.
#include <string>

#include "service/codeplug/codeplug.h"
#include "service/codeplug/workmodel.h"
#include "service/forms/editsvc.h"
#include "service/keyboard/keycode.h"
#include "service/overlays/ovl10_phone/calllistops.h"
#include "service/overlays/ovl10_phone/screens.h"
#include "service/overlays/ovl11_common/frame.h"
#include "service/overlays/ovl11_common/listscreen.h"
#include "service/overlays/ovl11_common/page.h"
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

void drawentry(int n) {
  pagetitle("CALL LIST CONFIGURATION");
  pagefield(5, kLabelEntry, std::to_string(n) + " of " + std::to_string(cpmain().callCount));
  const int system = callSystem(cplists(), n);
  std::string name;
  sigtypelist(system, name);
  pagefield(6, kLabelSystem, std::to_string(system) + "  " + name);
  showprompt(kPromptSelect);
}

// Pop-up 47, the answer to a key that needs an entry while there is none.
void noentry() { showpopup(kPopupNeedsEntry, 0, kCallBar); }

// The system an entry now uses: a VDT-1200 system that carries a unit ID of NONE gets its
// default ID (pop-up 55).
void checkid(int system) {
  Bytes<24>& entry = cplists().signalling[static_cast<std::size_t>(system)];
  const bool none = entry[kSigUnitIdPos] == 0 && entry[kSigUnitIdPos + 1] == 0;
  if (entry[kSigKindPos] != kSigVdt1200 || !(entry[kSigFlagsPos] & kSigUnitIdBit) || !none) return;
  showpopup(kPopupIdReset, 0, kCallBar);
  vdtiddefault(entry, cpmain().serial);
}

// Up/8 and Down/2: the next or previous system, pop-up 1 when there is none.
bool choosesystem(int n, bool up) {
  if (!stepCallSystem(cpmain(), cplists(), n, up)) {
    showpopup(kPopupNoSystem, 0, kCallBar);
    return false;
  }
  checkid(callSystem(cplists(), n));
  return true;
}

bool removeentry(int n) { return deleteCall(cpmain(), cplists(), n); }

// F8: an entry using system 1 (pop-up 1 without systems, "out of range" and a beep when the
// list is full).
int addentry() {
  if (cpmain().sigCount == 0) {
    showpopup(kPopupNoSystem, 0, kCallBar);
    return 0;
  }
  const int n = addCall(cpmain(), cplists());
  if (n == 0) {
    showmsg(false, false, kMsgOutOfRange);
    beep();
    return 0;
  }
  checkid(1);
  return n;
}

}  // namespace

void calllist(int bar) {
  ListScreen s;
  s.titlePart = ":CALL LIST";
  s.topic = helptopic(4, 9);  // CHANGE/VIEW F9
  s.bar = kCallBar;
  s.empty = {"There are NO Call Lists.", "Press F8 to ADD Call Lists."};
  s.printNeedsEntry = true;
  s.count = [] { return cpmain().callCount; };
  s.draw = drawentry;
  s.noentry = noentry;
  s.choose = choosesystem;
  s.remove = removeentry;
  s.add = addentry;
  s.keys = {{kCodeF6, [&s] {
               if (haveentry(s)) showpopup(kPopupNotSupported, 0, kCallBar);
               return Next::Again;
             }}};
  runlist(s, bar);
}

}  // namespace zd418::ovl10
