// The RADIO-WIDE SCAN OPTIONS screen: the second-priority mode, 0 (none) or a mode with a
// scan list; every mode's list then carries it.
#include <array>
#include <string>

#include "service/codeplug/workmodel.h"
#include "service/forms/dispform.h"
#include "service/forms/editsvc.h"
#include "service/forms/encint.h"
#include "service/keyboard/keycode.h"
#include "service/overlays/ovl03_radiowide/entry.h"
#include "service/overlays/ovl03_radiowide/rwfields.h"
#include "service/overlays/ovl03_radiowide/rwform.h"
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

std::string twoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

void draw(ScanOptions& s) {
  s.form[fPrio2 - 1].value = twoDigits(cpmodel().priomode);
  clrwin();
  steplist(s.form, 1, kFieldCount, false);
}

void showAndRead(ScanOptions& s) {
  Field& f = s.form[fPrio2 - 1];
  f.value = twoDigits(cpmodel().priomode);
  std::uint8_t key = kCodeNone;
  int v = cpmodel().priomode;
  const std::uint16_t before = cpmodel().priomode;
  if (encint(s.form, fPrio2, 0, priomodemax(), kMsgNotAMode, v, key) == EntryResult::kTaken)
    setpriomode(v);
  if (cpmodel().priomode != before) shared().cpstate = kCpChanged;
  f.value = twoDigits(cpmodel().priomode);
  steplist(s.form, fPrio2, fPrio2, true);
  shared().keycode = key;
}

}  // namespace

void scanoptions(int callerBar) {
  ScanOptions s;
  s.form[fTitle - 1] = rwtitle(rwlabel(181), 1);
  s.form[fPrio2 - 1] = rwleader(rwlabel(182), 20, 5, 2, true, kPromptMode);
  Level level;
  level.titlePart = ":SCAN OPTIONS";
  level.topic = helptopic(4, 2, 7);
  level.bar = [] { return kBar; };
  level.draw = [&s] { draw(s); };
  level.show = [&s] { showAndRead(s); };
  auto again = [] { return Next::Again; };
  level.keys = {{kCodeNone, again}, {kCodeTimeout, again}, {kCodeEnter, again},
                {kCodeTab, again},  {kCodeUp, again},      {kCodeDown, again},
                {kCodeF5, [] { return printscreen(true, true, true, 1, 1, kBar), Next::Again; }}};
  runlevel(level, callerBar);
}

}  // namespace zd418::ovl03
