// The MODE CONFIGURATION screen: one mode of the working model at a time ("Mode " and its
// number, its name, receive and transmit frequency, squelch type and code, signalling numbers
// with their names). Every typed value is checked before it is stored (modefields.h); a refused
// value leaves the field as it was, with its message. Any change marks the codeplug changed.
#include "service/overlays/ovl04_mode/screens.h"

#include <algorithm>
#include <array>
#include <string>

#include "service/codeplug/modeentry.h"
#include "service/codeplug/workmodel.h"
#include "service/forms/dispform.h"
#include "service/forms/editsvc.h"
#include "service/forms/encint.h"
#include "service/forms/fieldtext.h"
#include "service/forms/scanscreen.h"
#include "service/forms/seltext.h"
#include "service/keyboard/keycode.h"
#include "service/modelfile/model.h"
#include "service/overlays/ovl04_mode/entry.h"
#include "service/overlays/ovl04_mode/modefields.h"
#include "service/overlays/ovl04_mode/modeops.h"
#include "service/overlays/ovl11_common/formfields.h"
#include "service/overlays/ovl11_common/frame.h"
#include "service/print/prntscrn.h"
#include "service/state/shared.h"
#include "service/ui/pop.h"

namespace zd418::ovl04 {
namespace {

// Shows and edits one mode at a time, reaching its record through the slot of that mode number.
// Each pass of showAndRead takes one editing step: typed text goes through storeTyped to a check
// and then into the model, while step keys change a choice or move to another field. The form is
// afterwards refilled from the model, and the key is left in shared().keycode for the table built
// by keysOf. Handlers that change the mode or open another screen clear drawn, which makes the
// next pass redraw everything.
enum Fld {
  fTitle = 1, fMode, fGoTo, fName, fRxFreq, fRxType, fRxCode, fRxSig, fRxSigName, fTxFreq,
  fTxType, fTxCode, fTxSig, fTxSigName, fOptSig, fOptSigName, kFieldCount = fOptSigName
};

constexpr int kBarScan = 24, kBarPlain = 23;
constexpr int kLeftCol = 3, kRightCol = 41;
constexpr int kMaxOption6 = 15;
// Status messages and prompts.
constexpr int kMsgBlankRx = 14, kMsgOutOfRange = 15, kMsgNotValid = 20, kMsgBadCode = 21;
constexpr int kMsgNoScan = 51, kMsgOperatorScan = 52, kMsgNotAMode = 61;
constexpr int kPromptValue = 11, kPromptType = 7, kPromptSelect = 8, kPromptTone = 25;
constexpr int kPromptDxq = 26, kPromptMode = 31, kPromptCsq = 60;
constexpr int kPopupNoSignalling = 1;
// Alphabetical texts.
constexpr int kTxtBlankTx = 22, kTxtBlankTxRevert1 = 91, kTxtBlankTxRevert2 = 31;
constexpr int kTxtOffStep = 76, kTxtBadFreq = 79, kTxtScanOnly1 = 120, kTxtScanOnly2 = 92;

struct ModeScreen {
  std::array<Field, kFieldCount> form{};
  int mode = 1;
  int current = fName;
  int bar = modelstate().has(kFeatScan) ? kBarScan : kBarPlain;  // with F6 SCAN LIST
  Field& field(int k) { return form[static_cast<std::size_t>(k - 1)]; }
  ModeRec& rec() { return cpmain().modes[cplists().slots[mode].index]; }
};

std::string threeDigits(int v) {
  std::string s = std::to_string(v);
  // The size test keeps the unsigned subtraction from wrapping for numbers of more than three
  // digits: 7 gives 007, and 1000 stays as it is.
  return std::string(s.size() < 3 ? 3 - s.size() : 0, '0') + s;
}

// A field of the label table's text labelNo, with dots up to its value.
Field leader(int labelNo, int col, int row, int width, bool editable, int prompt) {
  return leaderfield(labeltext(labelNo), col, row, width, editable, prompt);
}

int freqPrompt() {
  const ModelState& m = modelstate();
  if (m.lowBand) return 20;
  if (m.vhf) return 21;
  if (m.uhf) return 22;
  if (m.band800) return 23;
  return 24;
}

// The receive values (left) or the transmit values (right) from field first on: frequency,
// squelch type, code, signalling number and its name, in the same rows on both sides.
static_assert(fRxSigName == fRxFreq + 4 && fTxSigName == fTxFreq + 4);
void buildSide(ModeScreen& s, int first, int col, const std::array<int, 5>& labels) {
  s.field(first) = leader(labels[0], col, 6, 9, true, freqPrompt());
  s.field(first + 1) = leader(labels[1], col, 7, 7, false, kPromptType);
  s.field(first + 2) = leader(labels[2], col, 8, 5, true, kPromptTone);
  s.field(first + 3) = leader(labels[3], col, 9, 2, false, kPromptSelect);
  s.field(first + 4) = leader(labels[4], col, 10, 10, false, kPromptSelect);
}

void buildForm(ModeScreen& s) {
  s.field(fTitle) = titlefield(labeltext(54), 1);
  s.field(fMode) = headingfield(labeltext(55), kLeftCol, 4);
  s.field(fMode).value = "001";
  Field& g = s.field(fGoTo) = headingfield("", kLeftCol + 5, 4);
  g.value = "   ", g.editable = true, g.prompt = kPromptMode;
  s.field(fName) = leader(56, kRightCol, 4, 2, true, kPromptValue);
  buildSide(s, fRxFreq, kLeftCol, {58, 62, 63, 64, 65});
  buildSide(s, fTxFreq, kRightCol, {61, 66, 67, 68, 69});
  s.field(fOptSig) = leader(74, kLeftCol, 12, 2, false, kPromptSelect);
  s.field(fOptSigName) = leader(75, kLeftCol, 13, 10, false, kPromptSelect);
  for (int k : {fRxSigName, fTxSigName, fOptSigName}) s.field(k).state = kPassedOver;
  if (!modelstate().has(kFeatSignalling))
    for (int k = fRxSig; k <= fOptSigName; ++k)
      if (k != fTxFreq && k != fTxType && k != fTxCode) s.field(k).state = kFieldHidden;
}

std::string sigName(int slot) {
  std::string n;
  sigtypelist(slot, n);
  return n;
}

// The squelch type decides how the code field behaves: carrier squelch has no code to type, so the
// field is locked, and the other types each get their own prompt. It is called on every refill
// because stepping the type changes all of this.
void setCodeField(Field& f, std::uint8_t type, const std::string& code) {
  f.value = padded(codetext(type, code), 5);
  f.editable = type != kSqCsq;
  f.prompt = type == kSqTxq ? kPromptTone : type == kSqCsq ? kPromptCsq : kPromptDxq;
}

// The field values of the current mode.
void fillValues(ModeScreen& s) {
  const ModeRec& r = s.rec();
  s.field(fMode).value = threeDigits(s.mode);
  if (s.field(fGoTo).state != kFieldNormal) s.field(fGoTo).value = threeDigits(s.mode);
  s.field(fName).value = padded(cplists().slots[s.mode].number, 2);
  s.field(fRxFreq).value = padded(freqtext(r.rxfreq), 9);
  s.field(fTxFreq).value = padded(freqtext(r.txfreq), 9);
  s.field(fRxType).value = padded(squelchname(r.rxtype), 7);
  s.field(fTxType).value = padded(squelchname(r.txtype), 7);
  setCodeField(s.field(fRxCode), r.rxtype, r.rxcode);
  setCodeField(s.field(fTxCode), r.txtype, r.txcode);
  s.field(fRxSig).value = twodigits(r.rxsig);
  s.field(fTxSig).value = twodigits(r.txsig);
  s.field(fOptSig).value = twodigits(r.option6);
  s.field(fRxSigName).value = sigName(r.rxsig);
  s.field(fTxSigName).value = sigName(r.txsig);
  s.field(fOptSigName).value = sigName(r.option6);
}

void draw(ModeScreen& s) {
  fillValues(s);
  drawlist(s.form);
}

bool changed() {
  shared().cpstate = kCpChanged;
  return true;
}

// Emergency is on and its revert mode is this mode, or every mode (0).
bool isRevertMode(int mode) {
  // The low six bits are the revert mode: 0x85 names mode 5, and 0x80 has 0 there and so covers
  // every mode.
  std::uint8_t e = emergbyte();
  return (e & 0xC0) != 0 && ((e & 0x3F) == mode || (e & 0x3F) == 0);
}

bool storeFreq(ModeScreen& s, bool receive, const std::string& text) {
  FreqCheck c = checkfreq(text, receive);
  switch (c.verdict) {
    case FreqVerdict::kBlankRx: return refuse(kMsgBlankRx);
    case FreqVerdict::kBadText: return refusetext(kTxtBadFreq);
    case FreqVerdict::kOffStep: return refusetext(kTxtOffStep);
    case FreqVerdict::kOutOfRange: return refuse(kMsgOutOfRange);
    case FreqVerdict::kTaken: break;
  }
  if (!receive && c.khz == 0 && isRevertMode(s.mode))
    return refusetext(kTxtBlankTxRevert1, kTxtBlankTxRevert2);
  ModeRec& r = s.rec();
  (receive ? r.rxfreq : r.txfreq) = c.khz;
  cplists().modeFlags[s.mode][receive ? 0 : 1] = c.khz > 0 ? 1 : 0;
  if (!receive && c.khz == 0) textmessage(kTxtBlankTx, 0);
  return true;
}

bool storeCode(ModeScreen& s, bool receive, const std::string& text) {
  ModeRec& r = s.rec();
  std::uint8_t type = receive ? r.rxtype : r.txtype;
  // The stored type picks the check: TXQ text must pass checktone, and other text checkdxq.
  // Carrier squelch does not get here from typing, because its code field is not editable.
  std::optional<std::string> code = type == kSqTxq ? checktone(text) : checkdxq(text);
  if (!code) return refuse(kMsgBadCode);
  (receive ? r.rxcode : r.txcode) = *code;
  return true;
}

bool storeName(ModeScreen& s, const std::string& text) {
  std::optional<int> v = wholenumber(text, 2);
  if (!v || *v < 1) return refuse(kMsgNotValid);
  cplists().slots[s.mode].number = twodigits(*v);
  return true;
}

bool presentMode(int v) {
  const CpModel& cp = cpmodel();
  // The limits are tested first, so the slot table is not read with a number outside it.
  return v >= 1 && v <= cp.cpmain->modeCount && v <= kModeSlots && cp.cplists->slots[v].present;
}

// A refused number keeps the entry current (blank again) for the next try; a taken one shows
// its mode, drawn whole.
bool storeGoTo(ModeScreen& s, const std::string& text) {
  std::optional<int> v = wholenumber(text, 3);
  if (!v || !presentMode(*v)) return refuse(kMsgNotAMode);
  s.field(fGoTo).state = kPassedOver;
  s.mode = *v;
  s.current = fName;
  draw(s);
  return true;
}

// A typed field whose text changed: checked, then stored (true) or refused.
bool storeTyped(ModeScreen& s, int k, const std::string& text) {
  switch (k) {
    case fRxFreq: return storeFreq(s, true, text);
    case fTxFreq: return storeFreq(s, false, text);
    case fRxCode: return storeCode(s, true, text);
    case fTxCode: return storeCode(s, false, text);
    case fName: return storeName(s, text);
    case fGoTo: return storeGoTo(s, text);
    // The remaining fields take no typed text, so there is nothing to store.
    default: return true;
  }
}


// Up/down on a squelch type: the next type the model offers; the code starts at the new
// type's first code, so that the mode never holds a code of another type.
void stepType(ModeScreen& s, bool receive, std::uint8_t key) {
  ModeRec& r = s.rec();
  std::uint8_t& type = receive ? r.rxtype : r.txtype;
  std::vector<std::uint8_t> types = squelchtypes();
  auto at = std::find(types.begin(), types.end(), type);
  int i = at == types.end() ? -1 : static_cast<int>(at - types.begin());
  int n = static_cast<int>(types.size());
  i = i < 0 ? 0 : (i + (upkey(key) ? 1 : n - 1)) % n;
  type = types[static_cast<std::size_t>(i)];
  (receive ? r.rxcode : r.txcode) = defaultcode(type);
  changed();
}

// Up/down on a signalling number: 0 (none) to the count of systems, option 6 at most 15.
void stepSignalling(ModeScreen& s, int k, std::uint8_t key) {
  int count = cpmain().sigCount;
  if (count == 0) {
    showpopup(kPopupNoSignalling, 0, s.bar);
    return;
  }
  ModeRec& r = s.rec();
  std::uint16_t& v = k == fRxSig ? r.rxsig : k == fTxSig ? r.txsig : r.option6;
  int upper = k == fOptSig ? std::min(count, kMaxOption6) : count;
  stepup(upkey(key) ? kCodeUp : kCodeDown, 0, upper, v);
  changed();
}

void stepChoice(ModeScreen& s, std::uint8_t key) {
  switch (s.current) {
    case fRxType: return stepType(s, true, key);
    case fTxType: return stepType(s, false, key);
    case fRxSig:
    case fTxSig:
    case fOptSig: return stepSignalling(s, s.current, key);
    default: upkey(key) ? listprev(s.form, s.current, kFieldCount) : listnext(s.form, s.current, kFieldCount);
  }
}

// Must name the same fields as the cases in stepChoice. A field listed here but not there would
// move the cursor where a value was expected to change.
bool isChoice(int k) { return k == fRxType || k == fTxType || k == fRxSig || k == fTxSig || k == fOptSig; }

// One pass of the screen: one editing step of the current field, and what the key or the
// typed text asks for. The key is left in the key code for the frame.
void showAndRead(ModeScreen& s) {
  std::string text;
  std::uint8_t key = kCodeNone;
  if (fieldpage(s.form, s.current, text, key, true, false)) {
    const int k = s.current;
    const ModeRec before = s.rec();
    const ModeSlot slot = cplists().slots[s.mode];
    // Esc leaves without the edit; a refused value keeps the field current.
    const bool refused = key != kCodeEsc && !storeTyped(s, k, text);
    if (refused) key = kCodeNone;
    if (k != fGoTo && (!(before == s.rec()) || !(slot == cplists().slots[s.mode]))) changed();
    if (k == fGoTo && !refused) s.current = fName, s.field(fGoTo).state = kPassedOver;
    fillValues(s);
    steplist(s.form, 1, kFieldCount, true);
  } else if (stepkey(key) && isChoice(s.current)) {
    stepChoice(s, key);
    fillValues(s);
    steplist(s.form, 1, kFieldCount, true);
    key = kCodeNone;
  } else if (stepkey(key)) {
    stepChoice(s, key);
    key = kCodeNone;
  }
  shared().keycode = key;
}

Next stepMode(ModeScreen& s, bool up) {
  std::uint16_t m = static_cast<std::uint16_t>(s.mode);
  bool found = false;
  steptext(up, m, found);
  if (!found) return Next::Again;
  s.mode = m, s.current = fName;
  return Next::Redraw;
}

// Opens the go-to field with an empty value over the mode number. The move itself happens in
// storeGoTo once a number has been typed.
Next goTo(ModeScreen& s) {
  Field& g = s.field(fGoTo);
  g.value = "   ";
  g.state = kFieldNormal;
  s.current = fGoTo;
  return Next::Again;
}

// Covers just the parts of the record that make up the scan list, so scanList can tell whether the
// scan screen changed them.
bool sameList(const ModeRec& a, const ModeRec& b) {
  return a.scan == b.scan && a.prio1 == b.prio1 && a.prio2 == b.prio2;
}

Next scanList(ModeScreen& s) {
  const ModelState& m = modelstate();
  if (!m.has(kFeatScan)) return refuse(kMsgNoScan), Next::Again;
  if (m.has(kFeatNoScanMap8)) return refuse(kMsgOperatorScan), Next::Again;
  if (s.mode > kScanModes) return refusetext(kTxtScanOnly1, kTxtScanOnly2), Next::Again;
  const ModeRec before = s.rec();
  scanscreen(s.bar, s.mode);
  if (!sameList(before, s.rec())) changed();
  return shared().escflag ? Next::Leave : Next::Redraw;
}

Next utility(ModeScreen& s) {
  if (modeutility(s.bar, s.mode)) changed();
  return shared().escflag ? Next::Leave : Next::Redraw;
}

Next print(ModeScreen& s) {
  printscreen(true, true, true, 1, 1, s.bar);
  return Next::Again;
}

// The group's first level: the list's keys, Home to the first field, F2 GO TO, F3 and F4 the
// mode before and after, F5 prints the screen, F6 the scan list, F8 the mode utility.
Level levelOf(ModeScreen& s) {
  Level level = listlevel(grouplevel(kModeGroup), s.form, s.current, [&s] { draw(s); },
                          [&s] { showAndRead(s); });
  level.bar = [&s] { return s.bar; };
  level.keys.insert(level.keys.end(), {
      {kCodeHome, [&s] {
         s.current = kFieldCount;
         listnext(s.form, s.current, kFieldCount);
         return Next::Again;
       }},
      {kCodeF2, [&s] { return goTo(s); }},
      {kCodeF3, [&s] { return stepMode(s, false); }},
      {kCodeF4, [&s] { return stepMode(s, true); }},
      {kCodeF5, [&s] { return print(s); }},
      {kCodeF6, [&s] { return scanList(s); }},
      {kCodeF8, [&s] { return utility(s); }},
  });
  return level;
}

}  // namespace

void modeconfiguration(int callerBar) {
  ModeScreen s;
  buildForm(s);
  runlevel(levelOf(s), callerBar);
}

}  // namespace zd418::ovl04
