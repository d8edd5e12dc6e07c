// The RADIO WIDE CONFIGURATION screen. Left: MODEL INFORMATION, view only (model text and
// description, serial number, band, squelch, conventional modes). Right: OPTIONS, the
// emergency alarm (up/down) and its revert mode (typed; a mode with a transmit frequency, or
// 00 for every mode). Any change marks the codeplug changed.
#include "service/overlays/ovl03_radiowide/radiowideconfiguration.h"

#include <array>
#include <string>

#include "service/codeplug/workmodel.h"
#include "service/forms/dispform.h"
#include "service/forms/editsvc.h"
#include "service/forms/encint.h"
#include "service/forms/fieldtext.h"
#include "service/keyboard/keycode.h"
#include "service/modelfile/model.h"
#include "service/overlays/ovl03_radiowide/entry.h"
#include "service/overlays/ovl03_radiowide/rwfields.h"
#include "service/overlays/ovl03_radiowide/rwform.h"
#include "service/overlays/ovl11_common/frame.h"
#include "service/print/prntscrn.h"
#include "service/screen/window.h"
#include "service/state/shared.h"
#include "service/ui/status.h"

namespace zd418::ovl03 {
namespace {

enum Fld {
  fTitle = 1, fInfo, fModel, fSerial, fBand, fSquelch, fModes, fOptions, fEmergency, fRevert,
  kFieldCount = fRevert
};

constexpr int kBarAccessory = 26, kBarPlain = 25;
constexpr int kLeftCol = 3, kRightCol = 41;
constexpr int kPromptViewOnly = 14, kPromptEnable = 5, kPromptMode = 31;
constexpr int kMsgNoScan = 51, kMsgNotAMode = 61;
constexpr int kTxtBlankRevert1 = 91, kTxtBlankRevert2 = 31;

struct RwScreen {
  std::array<Field, kFieldCount> form{};
  int current = fModel;
  int bar = kBarPlain;
  Field& field(int k) { return form[static_cast<std::size_t>(k - 1)]; }
};

Field viewOnly(const std::string& label, int row, int width) {
  return rwleader(label, kLeftCol, row, width, false, kPromptViewOnly);
}

void buildForm(RwScreen& s) {
  s.field(fTitle) = rwtitle(rwlabel(0), 1);
  s.field(fInfo) = rwheading(rwlabel(1), kLeftCol, 3);
  s.field(fModel) = viewOnly("", 4, 34);
  s.field(fSerial) = viewOnly(rwlabel(7), 5, 10);
  s.field(fBand) = viewOnly("", 6, 10);
  s.field(fSquelch) = viewOnly(rwlabel(5), 7, 7);
  s.field(fModes) = viewOnly(rwlabel(6), 8, 7);
  s.field(fOptions) = rwheading(rwlabel(8), kRightCol, 3);
  s.field(fEmergency) = rwleader(rwlabel(13), kRightCol, 4, 7, false, kPromptEnable);
  s.field(fRevert) = rwleader(rwlabel(14), kRightCol, 5, 2, true, kPromptMode);
}

std::string twoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

void fillValues(RwScreen& s) {
  const ModelState& m = modelstate();
  const CpMain& main = *cpmodel().cpmain;
  s.field(fModel).value = rwpadded(main.modeltext + "  " + m.description, 34);
  s.field(fSerial).value = rwpadded(main.serial, 10);
  s.field(fBand).value = rwpadded(bandtext(), 10);
  s.field(fSquelch).value = rwpadded(squelchtext(), 7);
  s.field(fModes).value = rwpadded(modestext(), 7);
  std::string e;
  langtext(e, emergencyOn() ? 14 : 13);
  s.field(fEmergency).value = rwpadded(e, 7);
  s.field(fRevert).value = twoDigits(revertmode());
}

void draw(RwScreen& s) {
  clrwin();
  fillValues(s);
  steplist(s.form, 1, kFieldCount, false);
}

void changed() { shared().cpstate = kCpChanged; }

bool stepKey(std::uint8_t key) {
  return key == kCodeUp || key == kCodeDown || key == kCodeEight || key == kCodeTwo;
}
bool upKey(std::uint8_t key) { return key == kCodeUp || key == kCodeEight; }

bool storeRevert(const std::string& text) {
  std::optional<int> v = wholenumber(text, 2);
  if (!v) return rwrefuse(kMsgNotAMode);
  switch (setrevertmode(*v)) {
    case RevertVerdict::kNoMode: return rwrefuse(kMsgNotAMode);
    case RevertVerdict::kBlankTx: return rwrefusetext(kTxtBlankRevert1, kTxtBlankRevert2);
    case RevertVerdict::kTaken: break;
  }
  return true;
}

void showAndRead(RwScreen& s) {
  std::string text;
  std::uint8_t key = kCodeNone;
  const std::uint8_t before = cpmodel().cplists->radioWide[1];
  if (fieldpage(s.form, s.current, text, key, true, false)) {
    if (key != kCodeEsc && !storeRevert(text)) key = kCodeNone;
  } else if (stepKey(key) && s.current == fEmergency) {
    setemergency(!emergencyOn());
    key = kCodeNone;
  } else if (stepKey(key)) {
    upKey(key) ? listprev(s.form, s.current, kFieldCount) : listnext(s.form, s.current, kFieldCount);
    key = kCodeNone;
  }
  if (cpmodel().cplists->radioWide[1] != before) changed();
  fillValues(s);
  steplist(s.form, fEmergency, fRevert, true);
  shared().keycode = key;
}

Next sub(RwScreen& s, void (*screen)(int)) {
  screen(s.bar);
  return shared().escflag ? Next::Leave : Next::Redraw;
}

Next scanOptions(RwScreen& s) {
  if (!modelstate().has(kFeatScan)) return rwrefuse(kMsgNoScan), Next::Again;
  return sub(s, scanoptions);
}

KeyTable keysOf(RwScreen& s) {
  auto again = [] { return Next::Again; };
  auto next = [&s] { return listnext(s.form, s.current, kFieldCount), Next::Again; };
  KeyTable keys = {
      {kCodeNone, again},
      {kCodeTimeout, again},
      {kCodeEnter, next},
      {kCodeTab, next},
      {kCodeShiftTab, [&s] { return listprev(s.form, s.current, kFieldCount), Next::Again; }},
      {kCodeF5, [&s] { return printscreen(true, true, true, 1, 1, s.bar), Next::Again; }},
      {kCodeF7, [&s] { return scanOptions(s); }},
  };
  if (modelstate().has(kFeatAccessory))
    keys.push_back({kCodeF9, [&s] { return sub(s, accessoryconnector); }});
  return keys;
}

}  // namespace

void radiowideconfiguration(int callerBar) {
  RwScreen s;
  s.bar = modelstate().has(kFeatAccessory) ? kBarAccessory : kBarPlain;
  buildForm(s);
  Level level = grouplevel(kRadioWideGroup);
  level.bar = [&s] { return s.bar; };
  level.draw = [&s] { draw(s); };
  level.show = [&s] { showAndRead(s); };
  level.keys = keysOf(s);
  runlevel(level, callerBar);
}

}  // namespace zd418::ovl03
