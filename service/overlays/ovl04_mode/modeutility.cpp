// The MODE UTILITY screen: insert a default mode, delete a mode or move a mode to another
// number, chosen with the arrow keys and run with F8 EXECUTE. The refusals (the last mode,
// the emergency revert mode, no room) say why and change nothing.
#include <array>
#include <string>
#include <vector>

#include "service/codeplug/workmodel.h"
#include "service/forms/dispform.h"
#include "service/forms/editsvc.h"
#include "service/forms/encint.h"
#include "service/forms/fieldtext.h"
#include "service/forms/seltext.h"
#include "service/keyboard/keycode.h"
#include "service/overlays/ovl04_mode/screens.h"
#include "service/overlays/ovl04_mode/modeops.h"
#include "service/overlays/ovl11_common/formfields.h"
#include "service/overlays/ovl11_common/frame.h"
#include "service/screen/videostate.h"
#include "service/state/shared.h"
#include "service/ui/enter.h"
#include "service/ui/pop.h"
#include "service/ui/status.h"

namespace zd418::ovl04 {
namespace {

// Lets the user choose a function and its mode numbers, then runs it on the working model. All
// fields and choices live in one UtilScreen per visit. The level's show step draws the form when
// needed, edits the current field and leaves the closing key in the shared keycode, which the key
// table turns into a move between fields or, for F8, an execution. A refused execution keeps the
// screen open; a successful one sets done, passes the resulting mode number back and leaves.
enum Fld { fTitle = 1, fFunction, fFrom, fTo, kFieldCount = fTo };
enum Function { kInsert = 0, kDelete, kMove };

constexpr int kBar = 29;
constexpr int kPromptSelect = 8, kPromptMode = 31;
constexpr int kMsgNotAMode = 61, kTxtOutOfRange = 90, kPopupCannotDelete = 98;
constexpr int kLabelRevertMode = 14, kLabelMode = 163;

// Indexed by Function, so the order must match that enum. The names share one width, so a newly
// chosen one covers the whole of the one before.
const std::vector<std::string> kFunctions = {"INSERT", "DELETE", "MOVE  "};

struct UtilScreen {
  std::array<Field, kFieldCount> form{};
  int function = kInsert;
  int from = 1, to = 1;
  int current = fFunction;
  bool done = false;
  // Fields are numbered from 1, as Fld and the list calls count them, while the array starts at 0.
  Field& field(int k) { return form[static_cast<std::size_t>(k - 1)]; }
};

void buildForm(UtilScreen& s) {
  s.field(fTitle) = titlefield("MODE UTILITY", 1);
  Field& f = s.field(fFunction) = labelfield("Function ", 20, 5);
  f.value = kFunctions[0];
  f.prompt = kPromptSelect;
  Field& a = s.field(fFrom) = labelfield(labeltext(kLabelMode) + " ", 20, 7);
  a.editable = true;
  a.prompt = kPromptMode;
  Field& b = s.field(fTo) = labelfield("To " + labeltext(kLabelMode) + " ", 20, 9);
  b.editable = true;
  b.prompt = kPromptMode;
}

void fillValues(UtilScreen& s) {
  s.field(fFunction).value = kFunctions[static_cast<std::size_t>(s.function)];
  s.field(fFrom).value = rightnumber(s.from, 3);
  s.field(fTo).value = rightnumber(s.to, 3);
  // Only MOVE uses the target number, so the other functions hide it; a change of function
  // therefore needs a redraw.
  s.field(fTo).state = s.function == kMove ? kFieldNormal : kFieldHidden;
}

void draw(UtilScreen& s) {
  fillValues(s);
  drawlist(s.form);
}

int count() { return cpmain().modeCount; }

void showAndRead(UtilScreen& s) {
  std::uint8_t key = kCodeNone;
  if (s.current == fFunction) {
    // Another function shows or hides the second number: the form is drawn again.
    if (seltext(s.form, fFunction, kFunctions, s.function, key)) draw(s), key = kCodeNone;
  } else {
    int& v = s.current == fFrom ? s.from : s.to;
    int upper = s.function == kInsert && s.current == fFrom ? count() + 1 : count();
    encint(s.form, s.current, 1, upper, kMsgNotAMode, v, key);
  }
  shared().keycode = key;
}

void cannotDelete(const std::string& line2) {
  popup(popuptext(kPopupCannotDelete)[0], line2, "", "", 0, kBar);
}

void explain(UtilVerdict v) {
  beep();
  switch (v) {
    case UtilVerdict::kNoMode: return showmsg(false, false, kMsgNotAMode);
    case UtilVerdict::kFull: return textmessage(kTxtOutOfRange, 0);
    case UtilVerdict::kLastMode: return cannotDelete("");
    case UtilVerdict::kRevertMode: return cannotDelete(labeltext(kLabelRevertMode));
    case UtilVerdict::kDone: return;
  }
}

Next execute(UtilScreen& s, int& mode) {
  UtilVerdict v = s.function == kInsert   ? modeinsert(s.from)
                  : s.function == kDelete ? modedelete(s.from)
                                          : modemove(s.from, s.to);
  if (v != UtilVerdict::kDone) return explain(v), Next::Again;
  s.done = true;
  // count() is read after the operation, which keeps the number on a present mode: deleting mode 5
  // of 5 gives 4, while deleting 3 of 5 keeps 3, now the mode that followed. A moved mode is
  // followed to its new number.
  mode = s.function == kMove ? s.to : std::min(s.from, count());
  leavemenu();
  shared().keycode = kCodeLeave;
  return Next::Leave;
}

// The list's keys, Down/2 and Up/8 stepping as Tab and Shift-Tab, F8 executing.
Level levelOf(UtilScreen& s, int& mode) {
  Level level = listlevel(screenlevel(":UTILITY", helptopic(4, 5, 8), kBar), s.form, s.current,
                          [&s] { draw(s); }, [&s] { showAndRead(s); });
  auto next = [&s] { return listnext(s.form, s.current, kFieldCount), Next::Again; };
  auto prev = [&s] { return listprev(s.form, s.current, kFieldCount), Next::Again; };
  level.keys.insert(level.keys.end(), {
      {kCodeDown, next}, {kCodeTwo, next}, {kCodeUp, prev}, {kCodeEight, prev},
      {kCodeF8, [&s, &mode] { return execute(s, mode); }},
  });
  return level;
}

}  // namespace

bool modeutility(int callerBar, int& mode) {
  UtilScreen s;
  s.from = s.to = mode;
  buildForm(s);
  runlevel(levelOf(s, mode), callerBar);
  // F8 leaves this level only; the MODE screen goes on.
  if (s.done && !shared().escflag) shared().keycode = kCodeNone;
  return s.done;
}

}  // namespace zd418::ovl04
