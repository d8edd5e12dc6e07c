// The RADIO-WIDE SCAN OPTIONS screen: the second-priority mode, 0 (none) or a mode with a
// scan list; every mode's list then carries it.
#include <array>
#include <string>

#include "service/codeplug/workmodel.h"
#include "service/forms/dispform.h"
#include "service/forms/editsvc.h"
#include "service/forms/encint.h"
#include "service/keyboard/keycode.h"
#include "service/overlays/ovl03_radiowide/screens.h"
#include "service/overlays/ovl03_radiowide/rwfields.h"
#include "service/overlays/ovl11_common/formfields.h"
#include "service/overlays/ovl11_common/frame.h"
#include "service/print/prntscrn.h"
#include "service/screen/window.h"
#include "service/state/shared.h"

namespace zd418::ovl03 {
namespace {

enum Fld { fTitle = 1, fPrio2, kFieldCount = fPrio2 };
constexpr int kBar = 18, kPromptMode = 31, kMsgNotAMode = 61;

struct ScanOptions {
  std::array<Field, kFieldCount> form{};
};

void draw(ScanOptions& s) {
  s.form[fPrio2 - 1].value = twodigits(cpmodel().priomode);
  drawlist(s.form);
}

// Runs one entry pass on the single field. The upper limit follows the mode count, so nine modes
// allow 0 to 9 and forty allow 0 to 16. The value is stored only when encint reports it taken, and
// setpriomode checks the same range again.
void showAndRead(ScanOptions& s) {
  Field& f = s.form[fPrio2 - 1];
  f.value = twodigits(cpmodel().priomode);
  std::uint8_t key = kCodeNone;
  int v = cpmodel().priomode;
  const std::uint16_t before = cpmodel().priomode;
  if (encint(s.form, fPrio2, 0, priomodemax(), kMsgNotAMode, v, key) == EntryResult::kTaken)
    setpriomode(v);
  // Comparing with the earlier value keeps the codeplug unmarked when the same number is entered
  // again.
  if (cpmodel().priomode != before) shared().cpstate = kCpChanged;
  // Filled from the model once more, so the field shows the stored mode even after a refused
  // entry.
  f.value = twodigits(cpmodel().priomode);
  steplist(s.form, fPrio2, fPrio2, true);
  shared().keycode = key;
}

}  // namespace

void scanoptions(int callerBar) {
  ScanOptions s;
  s.form[fTitle - 1] = titlefield(labeltext(181), 1);
  s.form[fPrio2 - 1] = leaderfield(labeltext(182), 20, 5, 2, true, kPromptMode);
  Level level = screenlevel(":SCAN OPTIONS", helptopic(4, 2, 7), kBar);
  level.draw = [&s] { draw(s); };
  level.show = [&s] { showAndRead(s); };
  auto again = [] { return Next::Again; };
  // With one field there is nowhere to step to, so Enter, Tab and the arrows just run another
  // pass, as do a timeout and a pass without a key.
  level.keys = {{kCodeNone, again}, {kCodeTimeout, again}, {kCodeEnter, again},
                {kCodeTab, again},  {kCodeUp, again},      {kCodeDown, again},
                {kCodeF5, [] { return printscreen(true, true, true, 1, 1, kBar), Next::Again; }}};
  runlevel(level, callerBar);
}

}  // namespace zd418::ovl03
