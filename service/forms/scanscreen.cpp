// The mode-slaved scan list screen. A form of 38 fields: 1-32 one per mode number in three
// columns (only 1-16 are ever used), 33 the title, 34 a spare, 35 the "Go To" entry laid over
// the mode number of 37 ("MODE 001"), 36 the mode's name, 38 the column heading. The keys are
// a table of small actions on the screen's state.
#include "service/forms/scanscreen.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "service/codeplug/workmodel.h"
#include "service/forms/dispform.h"
#include "service/forms/editsvc.h"
#include "service/forms/encint.h"
#include "service/forms/fieldtext.h"
#include "service/keyboard/keycode.h"
#include "service/print/prntscrn.h"
#include "service/screen/dwindow.h"
#include "service/screen/videostate.h"
#include "service/screen/window.h"
#include "service/state/dos.h"
#include "service/state/shared.h"
#include "service/texts/message.h"
#include "service/ui/enter.h"
#include "service/ui/pop.h"
#include "service/ui/status.h"
#include "service/ui/uistate.h"

namespace zd418 {
namespace {

// Shows one mode's scan list and edits it directly in the working model. scanscreen() checks the
// mode, builds the form once and hands a Screen to run(), which passes the key that ended each
// editing step to its action in kKeys. The type beside a mode is worked out by typeOf() from the
// record's priorities and scan slots, so toggle() changes the record first and then asks again
// what to show. buildForm() has to come before showMode(), because it loads the type texts that
// setType() copies into the fields.
constexpr int kBar = 28, kMemoryBar = 9;
constexpr int kFields = 38, kTitle = 33, kGoTo = 35, kName = 36, kNumber = 37, kHeading = 38;
constexpr int kFormBytes = 2584, kTypeBytes = 90;
constexpr int kPromptType = 7, kPromptMode = 31;
constexpr int kTopicList = 4561, kTopicGoTo = 4560;
constexpr int kPopupErase = 38;
constexpr int kMsgNotValid = 20, kMsgKeyNotDefined = 7;
constexpr std::uint8_t kPassedOver = 1;

// The order matters twice: a value indexes Screen::types, and buildForm() fills entry t from
// language text 59 + t, so kNone (2) shows text 61.
enum TypeText { kPri1 = 0, kPri2, kNone, kNPri, kNA };

struct Screen {
  std::array<Field, kFields> form{};
  std::array<std::string, 5> types;
  int mode = 1;     // the current mode (slot number)
  int n = 0;        // modes with scan lists
  int current = kHeading;
  std::uint8_t key = kCodeNone;
  bool leave = false;

  // k counts from 1 to 38 and is not checked here; field 38 is form[37].
  Field& field(int k) { return form[static_cast<std::size_t>(k - 1)]; }
  // The mode is a slot number, and the slot's index leads to the record, so the two numbers may
  // differ. The reference goes into the working model itself: writing through it is the edit, with
  // no later save step.
  ModeRec& rec() { return cpmain().modes[cplists().slots[mode].index]; }
};

std::string twoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }
std::string threeDigits(int v) { return std::string(v < 10 ? "00" : v < 100 ? "0" : "") + std::to_string(v); }

// v is used as an index unchecked, so callers hold it within 1 to the mode count first.
bool present(int v) { return cplists().slots[v].present != 0; }
const std::string& slotName(int v) { return cplists().slots[v].number; }

void placeModeField(Field& f, int v) {
  f = Field{};
  f.col = v <= 10 ? 3 : v <= 21 ? 30 : 56;
  // The first column starts at row 6, below the heading in row 5, and holds ten modes; the others
  // start at row 5 and hold eleven. Mode 10 lands on row 15, mode 11 on row 5 of the second column
  // and mode 22 on row 5 of the third.
  f.row = v <= 10 ? 5 + v : v <= 21 ? 4 + (v - 10) : 4 + (v - 21);
  f.state = kFieldHidden;
  f.upcase = true;
  f.prompt = kPromptType;
  setlistrange(f, 1, 4);
}

// A field of the heading rows, drawn but passed over when stepping.
Field fixed(const std::string& label, int col, int row, std::uint8_t layout = kLayoutInline) {
  Field f;
  f.label = label;
  f.col = col;
  f.row = row;
  f.state = kPassedOver;
  f.layout = layout;
  return f;
}

void buildForm(Screen& s) {
  for (int v = 1; v <= 32; ++v) placeModeField(s.field(v), v);
  std::string title, heading;
  langtext2(title, 165);
  langtext2(heading, 166);
  s.field(kTitle) = fixed(title, 30 - static_cast<int>(title.size()) / 2, 2, kLayoutRule);
  s.field(34) = fixed("", 58, 1);
  // "MODE " starts at column 6 and is five wide, so column 11 puts the entry on the digits of
  // field 37.
  Field& go = s.field(kGoTo) = fixed("", 11, 3);
  go.value = "   ";
  go.upcase = go.editable = true;
  go.prompt = kPromptMode;
  s.field(kName) = fixed("", 64, 3);
  s.field(kNumber) = fixed("MODE ", 6, 3);
  s.field(kHeading) = fixed(heading, 3, 5);
  for (int t = 0; t < 5; ++t) langtext(s.types[static_cast<std::size_t>(t)], 59 + t);
}

// The order of the tests decides: a missing mode is N/A even if the record still names it, and a
// priority outranks a scan slot holding the same number. Empty entries hold 0 and cannot match,
// since v starts at 1.
int typeOf(Screen& s, int v) {
  const ModeRec& r = s.rec();
  if (!present(v)) return kNA;
  if (r.prio1 == v) return kPri1;
  if (r.prio2 == v) return kPri2;
  for (int m = 1; m <= kScanModes; ++m)
    if (r.scan[m] == v) return kNPri;
  return kNone;
}

void setType(Screen& s, int v, int type) {
  Field& f = s.field(v);
  f.value = s.types[static_cast<std::size_t>(type)];
  // An N/A mode stays visible but is skipped when stepping through the fields.
  f.state = type == kNA ? kPassedOver : static_cast<std::uint8_t>(kFieldNormal);
}

void drawList(Screen& s) {
  setwindow(2, 10, 78, 21);
  clrwin();
  selwindow(kWinWork);
  // All 32 fields are hidden first, and the loop below brings back just 1 to n; with 5 modes,
  // fields 6 to 32 stay hidden.
  for (int v = 1; v <= 32; ++v) s.field(v).state = kFieldHidden;
  for (int v = 1; v <= s.n; ++v) {
    s.field(v).label = twoDigits(v) + "  " + slotName(v) + "   ";
    setType(s, v, typeOf(s, v));
  }
  fieldhigh2(s.form, kHeading, kHeading);
  listshow(s.form, 1, 32, false);
  // Starting from the heading, the form's last field, leaves it to listnext() to find the first
  // usable field, as field 1 may be N/A.
  s.current = kHeading;
  listnext(s.form, s.current, kFields);
}

void showMode(Screen& s) {
  Field& go = s.field(kGoTo);
  // This takes the entry out of the stepping order again after a "Go To". It carries the same
  // digits as field 37 because both are drawn in the same place.
  go.state = kPassedOver;
  go.value = threeDigits(s.mode);
  s.field(kNumber).value = threeDigits(s.mode);
  s.field(kName).value = slotName(s.mode);
  listshow(s.form, kTitle, kNumber, false);
  drawList(s);
}

void twoLineMessage(int line1, int line2) {
  // The two texts must be in msgbuf before showmsg() is called with -1 in place of a message
  // number.
  uistate().msgbuf = {msgtext(line1), msgtext(line2)};
  showmsg(false, false, -1);
  beep();
}

void refuse(int message) {
  showmsg(false, false, message);
  beep();
}

void redraw(Screen& s, int v) { listshow(s.form, v, v, true); }

// The first up or down key on a mode whose list is empty starts the list.
void startList(Screen& s) {
  ModeRec& r = s.rec();
  // A nonzero first priority marks a list already started, so later keys change nothing here.
  if (r.prio1 != 0) return;
  r.prio1 = static_cast<std::uint16_t>(s.mode);
  setType(s, s.mode, kPri1);
  redraw(s, s.mode);
  std::uint16_t prio = cpmodel().priomode;
  if (prio == 0 || prio == s.mode) return;
  // The radio-wide priority mode is recorded even when this screen has no field for it. With n =
  // 10 and priority mode 12, prio2 becomes 12 and no field is redrawn.
  r.prio2 = prio;
  if (prio <= s.n && present(prio)) setType(s, prio, kPri2), redraw(s, prio);
}

void toggle(Screen& s) {
  const int v = s.current;
  // The cursor can also stand on the "Go To" entry, field 35, which is no mode and is refused
  // here.
  if (v < 1 || v > std::min(s.n, kScanModes)) return refuse(kMsgNotValid);
  // This comes before typeOf() so that the type reflects the priorities just set. On an empty
  // list, a key on the current mode makes it first priority and then gives the message for that
  // type.
  startList(s);
  ModeRec& r = s.rec();
  switch (typeOf(s, v)) {
    case kPri1: return twoLineMessage(133, 117);
    case kPri2: return twoLineMessage(118, 61);
    case kNone:
      r.scan[v] = static_cast<std::uint16_t>(v);
      break;
    case kNPri:
      // Every slot is searched, not just slot v, because typeOf() also finds the mode in whichever
      // slot holds it.
      for (int m = 1; m <= kScanModes; ++m)
        if (r.scan[m] == v) r.scan[m] = 0;
      break;
    default: return refuse(kMsgNotValid);
  }
  setType(s, v, typeOf(s, v));
  redraw(s, v);
}

// The next (or previous) present mode within 1..n.
void stepMode(Screen& s, bool up) {
  int m = s.mode;
  // At most n steps are made, so the search ends even if no other mode is present; it then arrives
  // back at the current one. With n = 3, going up from 3 tries 1, then 2 if 1 is missing.
  for (int i = 0; i < s.n; ++i) {
    m = up ? (m < s.n ? m + 1 : 1) : (m > 1 ? m - 1 : s.n);
    if (present(m)) break;
  }
  if (!present(m)) return;
  s.mode = m;
  showMode(s);
}

void goTo(Screen& s) {
  Field& go = s.field(kGoTo);
  go.value = "   ";
  go.state = kFieldNormal;
  s.current = kGoTo;
}

// The "Go To" entry after its text changed: a present mode with a scan list, or a refusal
// that keeps the entry current.
void goToEntered(Screen& s, const std::string& text) {
  std::optional<int> v = wholenumber(text, 3);
  // The range test has to precede present(), which indexes the slots with the number.
  if (v && *v >= 1 && *v <= s.n && present(*v)) {
    s.mode = *v;
    showMode(s);
    return;
  }
  refuse(kMsgNotValid);
  // run() skips the dispatch for this code, so the key that ended the entry does not move the
  // cursor away from it.
  s.key = kCodeTimeout;
}

void help(Screen& s) {
  formhelp(s.current == kGoTo ? kTopicGoTo : kTopicList, kBar);
}

void eraseList(Screen& s) {
  showpopup(kPopupErase, 1, kBar);
  // The popup leaves its answer in the shared key code; a key other than F2 keeps the list.
  if (shared().keycode != kCodeF2) return;
  scanclear(s.mode);
  drawList(s);
}

void leave(Screen& s) {
  shared().keycode = s.key;
  leavemenu();
  s.leave = true;
}

using Action = void (*)(Screen&);
struct KeyAction {
  std::uint8_t key;
  Action act;
};

// Up and down share one action because a mode is either scanned or not, so both directions lead to
// the other state. The empty entries at the end keep codes without a keystroke from being reported
// as undefined keys.
const KeyAction kKeys[] = {
    {kCodeUp, toggle},
    {kCodeDown, toggle},
    {kCodeEight, toggle},
    {kCodeTwo, toggle},
    {kCodeEnter, [](Screen& s) { listnext(s.form, s.current, kFields); }},
    {kCodeTab, [](Screen& s) { listnext(s.form, s.current, kFields); }},
    {kCodeShiftTab, [](Screen& s) { listprev(s.form, s.current, kFields); }},
    {kCodeHome, [](Screen& s) { s.current = kHeading, listnext(s.form, s.current, kFields); }},
    {kCodeF1, help},
    {kCodeShiftF1, help},
    {kCodeF2, goTo},
    {kCodeF3, [](Screen& s) { stepMode(s, false); }},
    {kCodeF4, [](Screen& s) { stepMode(s, true); }},
    {kCodeF5, [](Screen&) { printscreen(true, true, true, 1, 1, kBar); }},
    {kCodeF7, eraseList},
    {kCodeF10, leave},
    {kCodeEsc, leave},
    {kCodeTimeout, [](Screen&) {}},
    {kCodeNone, [](Screen&) {}},
};

void dispatch(Screen& s) {
  for (const KeyAction& k : kKeys)
    if (k.key == s.key) return k.act(s);
  refuse(kMsgKeyNotDefined);
}

void run(Screen& s) {
  while (!s.leave) {
    std::string text;
    bool changed = fieldpage(s.form, s.current, text, s.key, false, false);
    // After an accepted number the ending key is still dispatched, now acting on the new mode's
    // list.
    if (changed && s.current == kGoTo) goToEntered(s, text);
    if (s.key == kCodeTimeout) continue;
    dispatch(s);
  }
}

int scanModes() { return std::min<int>(cpmain().modeCount, kScanModes); }

}  // namespace

void scanscreen(int callerBar, int mode) {
  if (!cpmodel().allocated()) return;
  int n = scanModes();
  if (n == 0 || mode < 1 || mode > n || !present(mode)) return;
  std::uint8_t* formBlock = dosalloc(kFormBytes);
  std::uint8_t* typeBlock = formBlock ? dosalloc(kTypeBytes) : nullptr;
  // The blocks only test and reserve DOS memory; the form itself lives in Screen. typeBlock is
  // also null when the first request failed, so one test covers both, and a first block obtained
  // alone is given back.
  if (!typeBlock) {
    if (formBlock) dosfree(formBlock);
    stepwarn(kMemoryBar);
    return;
  }
  Screen s;
  s.mode = mode;
  s.n = n;
  std::string saved;
  enterscreen(saved, ":SCAN", kBar);
  buildForm(s);
  showMode(s);
  run(s);
  dosfree(typeBlock);
  dosfree(formBlock);
  leavescreen(saved, callerBar);
}

}  // namespace zd418
