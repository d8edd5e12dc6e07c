// The RADIO WIDE CONFIGURATION screen. Left: MODEL INFORMATION, view only (model text and
// description, serial number, band, squelch, conventional modes). Right: OPTIONS, the
// emergency alarm (up/down) and its revert mode (typed; a mode with a transmit frequency, or
// 00 for every mode). Any change marks the codeplug changed.
#include "service/overlays/ovl03_radiowide/entry.h"
#include "service/overlays/ovl03_radiowide/screens.h"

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
#include "service/overlays/ovl03_radiowide/screens.h"
#include "service/overlays/ovl03_radiowide/rwfields.h"
#include "service/overlays/ovl11_common/formfields.h"
#include "service/overlays/ovl11_common/frame.h"
#include "service/print/prntscrn.h"
#include "service/screen/window.h"
#include "service/state/shared.h"
#include "service/ui/status.h"

namespace zd418::ovl03 {
namespace {

// Field numbers start at 1 and follow the order of the form, so field() subtracts one to index the
// array. kFieldCount must stay equal to the last number, since it both sizes the form and bounds
// the stepping in showAndRead.
enum Fld {
  fTitle = 1, fInfo, fModel, fSerial, fBand, fSquelch, fModes, fOptions, fEmergency, fRevert,
  kFieldCount = fRevert
};

constexpr int kBarAccessory = 26, kBarPlain = 25;
constexpr int kLeftCol = 3, kRightCol = 41;
constexpr int kPromptViewOnly = 14, kPromptEnable = 5, kPromptMode = 31;
constexpr int kMsgNoScan = 51, kMsgNotAMode = 61;
constexpr int kTxtBlankRevert1 = 91, kTxtBlankRevert2 = 31;

// The bar is picked once, when the screen is constructed, by the same accessory test that levelOf
// uses to bind F9, so the bar number and the key have to change together.
struct RwScreen {
  std::array<Field, kFieldCount> form{};
  int current = fModel;
  int bar = modelstate().has(kFeatAccessory) ? kBarAccessory : kBarPlain;  // with F9 ACCESSORY
  Field& field(int k) { return form[static_cast<std::size_t>(k - 1)]; }
};

Field viewOnly(const std::string& label, int row, int width) {
  return leaderfield(label, kLeftCol, row, width, false, kPromptViewOnly);
}

// Lays out labels, positions and widths only; fillValues supplies the values later. Each width
// here matches the padding used there, for example 34 for the model and 7 for the emergency text,
// so a change to one needs the other. The revert mode is the one field that takes typed text.
void buildForm(RwScreen& s) {
  s.field(fTitle) = titlefield(labeltext(0), 1);
  s.field(fInfo) = headingfield(labeltext(1), kLeftCol, 3);
  s.field(fModel) = viewOnly("", 4, 34);
  s.field(fSerial) = viewOnly(labeltext(7), 5, 10);
  s.field(fBand) = viewOnly("", 6, 10);
  s.field(fSquelch) = viewOnly(labeltext(5), 7, 7);
  s.field(fModes) = viewOnly(labeltext(6), 8, 7);
  s.field(fOptions) = headingfield(labeltext(8), kRightCol, 3);
  s.field(fEmergency) = leaderfield(labeltext(13), kRightCol, 4, 7, false, kPromptEnable);
  s.field(fRevert) = leaderfield(labeltext(14), kRightCol, 5, 2, true, kPromptMode);
}

// Every value is read from the working model again on each call, so text that was refused gives
// way to what the model really holds.
void fillValues(RwScreen& s) {
  const ModelState& m = modelstate();
  const CpMain& main = cpmain();
  s.field(fModel).value = padded(main.modeltext + "  " + m.description, 34);
  s.field(fSerial).value = padded(main.serial, 10);
  s.field(fBand).value = padded(bandtext(), 10);
  s.field(fSquelch).value = padded(squelchtext(), 7);
  s.field(fModes).value = padded(modestext(), 7);
  std::string e;
  langtext(e, emergencyOn() ? 14 : 13);
  s.field(fEmergency).value = padded(e, 7);
  s.field(fRevert).value = twodigits(revertmode());
}

void draw(RwScreen& s) {
  fillValues(s);
  drawlist(s.form);
}

void changed() { shared().cpstate = kCpChanged; }


// Turns the verdict of setrevertmode into a message. That setter writes only after its checks have
// passed, so a refusal leaves the stored mode untouched.
bool storeRevert(const std::string& text) {
  std::optional<int> v = wholenumber(text, 2);
  if (!v) return refuse(kMsgNotAMode);
  switch (setrevertmode(*v)) {
    case RevertVerdict::kNoMode: return refuse(kMsgNotAMode);
    case RevertVerdict::kBlankTx: return refusetext(kTxtBlankRevert1, kTxtBlankRevert2);
    case RevertVerdict::kTaken: break;
  }
  return true;
}

void showAndRead(RwScreen& s) {
  std::string text;
  std::uint8_t key = kCodeNone;
  // This one byte holds both the emergency enable and the revert mode, so a single copy detects
  // either edit. Typing 05 over a stored 05 leaves the byte equal and does not mark the codeplug
  // changed.
  const std::uint8_t before = cplists().radioWide[1];
  if (fieldpage(s.form, s.current, text, key, true, false)) {
    // Esc is tested first, so leaving never stores the text. After a refusal the key is dropped,
    // which keeps the field current for another try.
    if (key != kCodeEsc && !storeRevert(text)) key = kCodeNone;
  } else if (stepkey(key) && s.current == fEmergency) {
    // The alarm has two states, so up and down do the same thing: flip it.
    setemergency(!emergencyOn());
    key = kCodeNone;
  } else if (stepkey(key)) {
    upkey(key) ? listprev(s.form, s.current, kFieldCount) : listnext(s.form, s.current, kFieldCount);
    key = kCodeNone;
  }
  if (cplists().radioWide[1] != before) changed();
  fillValues(s);
  // Only the two options are covered, because nothing on this screen can alter the view-only
  // fields on the left.
  steplist(s.form, fEmergency, fRevert, true);
  shared().keycode = key;
}

// The screen below receives this screen's bar as its caller's bar. If it ends with the escape flag
// set, this level leaves as well; otherwise the whole screen is drawn again.
Next sub(RwScreen& s, void (*screen)(int)) {
  screen(s.bar);
  return shared().escflag ? Next::Leave : Next::Redraw;
}

// F7 stays bound on a model without scan so that the operator gets a message, whereas F9 is not
// bound at all where the model has no accessory connector.
Next scanOptions(RwScreen& s) {
  if (!modelstate().has(kFeatScan)) return refuse(kMsgNoScan), Next::Again;
  return sub(s, scanoptions);
}

// The group's first level: the list's keys, F5 prints the screen, F7 opens the scan options
// and, where the model has one, F9 the accessory connector.
Level levelOf(RwScreen& s) {
  // The lambdas hold the screen by reference, so it must outlive the level; radiowideconfiguration
  // keeps it as a local until runlevel returns.
  Level level = listlevel(grouplevel(kRadioWideGroup), s.form, s.current, [&s] { draw(s); },
                          [&s] { showAndRead(s); });
  level.bar = [&s] { return s.bar; };
  level.keys.push_back({kCodeF5, [&s] { return printscreen(true, true, true, 1, 1, s.bar), Next::Again; }});
  level.keys.push_back({kCodeF7, [&s] { return scanOptions(s); }});
  if (modelstate().has(kFeatAccessory))
    level.keys.push_back({kCodeF9, [&s] { return sub(s, accessoryconnector); }});
  return level;
}

}  // namespace

void radiowideconfiguration(int callerBar) {
  RwScreen s;
  buildForm(s);
  runlevel(levelOf(s), callerBar);
}

}  // namespace zd418::ovl03
