// The ACCESSORY CONNECTOR CONFIGURATION screen: the package the pins are compared with (F3/F4
// step through the 22 package names; "Custom: " when the pins differ from its defaults), six
// pin rows (PIN#, FUNC#, DESCRIPTION, DATA DIR, DEBOUNCE, ACT LEVEL) whose function,
// direction, debounce and level are stepped with the arrow keys, and F9 RESET DEFAULT, which
// gives the pins the package's defaults after pop-up 82. The pin's flag byte is the first
// byte of its pair in the codeplug (bit 7 output, bit 6 level, bit 5 debounce), the function
// number the second.
#include <array>
#include <string>

#include "service/codeplug/workmodel.h"
#include "service/forms/dispform.h"
#include "service/forms/editsvc.h"
#include "service/forms/fieldtext.h"
#include "service/keyboard/keycode.h"
#include "service/overlays/ovl03_radiowide/screens.h"
#include "service/overlays/ovl03_radiowide/rwfields.h"
#include "service/overlays/ovl11_common/formfields.h"
#include "service/overlays/ovl11_common/frame.h"
#include "service/print/prntscrn.h"
#include "service/screen/window.h"
#include "service/state/shared.h"
#include "service/ui/pop.h"

namespace zd418::ovl03 {
namespace {

// Edits the accessory pins directly in the working model; the form's fields hold only text derived
// from them. accessoryconnector() builds the form, picks the starting package and runs the level,
// whose show step draws on the first pass, reads a key and applies arrow steps itself, leaving
// other keys to the key table. After a step the pins change first, then fillValues() rebuilds the
// texts and steplist() shows them. Arrow steps and the reset compare the pins before and after, so
// the codeplug is marked changed only when they differ.
enum Column { cPin = 0, cFunc, cDesc, cDir, cDebounce, cLevel, kColumns };
constexpr int kTitle1 = 1, kTitle2 = 2, kPackage = 3, kHeadings = 4;  // then the pin rows
// Field numbers start at 1: three title lines, six headings from 4 to 9, then the pin rows from
// 10. With six pins of six columns the last field is 45.
constexpr int kFirstPin = kHeadings + kColumns;                          // field of pin 1, PIN#
constexpr int kFieldCount = kFirstPin + kPins * kColumns - 1;
constexpr int kBar = 22, kPackages = 22, kPopupReset = 82;
constexpr int kPromptSelect = 8, kPromptViewOnly = 14;
constexpr std::array<int, kColumns> kCols = {3, 9, 16, 36, 47, 58};
constexpr std::array<int, kColumns> kWidths = {2, 2, 16, 6, 3, 4};
constexpr std::array<int, kColumns> kHeadingTexts = {195, 196, 197, 198, 199, 200};
constexpr std::uint8_t kOutput = 0x80;

struct AccScreen {
  std::array<Field, kFieldCount> form{};
  int package = 0;
  int current = kFirstPin + cDesc;
  // k must be at least 1; 0 would wrap to a huge index.
  Field& field(int k) { return form[static_cast<std::size_t>(k - 1)]; }
};

// Pins count from 1 and columns from 0, so pin 2's description is field 10 + 6 + 2 = 18.
// showAndRead() reverses this: 8 / 6 + 1 is pin 2 and 8 % 6 is column 2.
int fieldOf(int pin, int column) { return kFirstPin + (pin - 1) * kColumns + column; }
// The model's member called function holds the flag byte, and attribute holds the function number.
// Both are indexed by the pin number itself, with no shift to 0.
std::uint8_t& flags(int pin) { return cpmodel().cppins->function[static_cast<std::size_t>(pin)]; }
std::uint8_t& number(int pin) { return cpmodel().cppins->attribute[static_cast<std::size_t>(pin)]; }

void buildForm(AccScreen& s) {
  s.field(kTitle1) = headingfield(labeltext(190) + labeltext(191), 20, 1);
  s.field(kTitle2) = headingfield("", 20, 2);
  s.field(kPackage) = headingfield("", 3, 3);
  s.field(kPackage).value = std::string(31, ' ');
  for (int c = 0; c < kColumns; ++c)
    s.field(kHeadings + c) = headingfield(labeltext(kHeadingTexts[static_cast<std::size_t>(c)]), kCols[static_cast<std::size_t>(c)], 5);
  for (int pin = 1; pin <= kPins; ++pin)
    for (int c = 0; c < kColumns; ++c) {
      Field& f = s.field(fieldOf(pin, c));
      f.col = kCols[static_cast<std::size_t>(c)];
      f.row = 6 + pin;
      f.value = std::string(static_cast<std::size_t>(kWidths[static_cast<std::size_t>(c)]), ' ');
      const bool choice = c == cDesc || c == cDir || c == cDebounce || c == cLevel;
      f.state = choice ? static_cast<std::uint8_t>(kFieldNormal) : kPassedOver;
      f.prompt = choice ? kPromptSelect : kPromptViewOnly;
    }
}

void setValue(AccScreen& s, int pin, int column, const std::string& text) {
  s.field(fieldOf(pin, column)).value = padded(text, static_cast<std::size_t>(kWidths[static_cast<std::size_t>(column)]));
}

void fillPin(AccScreen& s, int pin) {
  std::string dir, name, yes, level;
  if (pinfunc(dir, name, number(pin), flags(pin)) == 1 && name.empty()) name = "?";
  if (dir.empty()) dir = (flags(pin) & kOutput) ? "Output" : "Input";
  yesno5text(yes, flags(pin));
  leveltext(level, flags(pin));
  setValue(s, pin, cPin, std::to_string(pin));
  setValue(s, pin, cFunc, twodigits(number(pin)));
  setValue(s, pin, cDesc, name);
  setValue(s, pin, cDir, dir);
  setValue(s, pin, cDebounce, yes);
  setValue(s, pin, cLevel, level);
}

void fillValues(AccScreen& s) {
  std::string name;
  accpkgname(name, s.package);
  const bool custom = !packageheld(s.package);
  s.field(kPackage).value = padded(labeltext(custom ? 194 : 193) + name, 31);
  for (int pin = 1; pin <= kPins; ++pin) fillPin(s, pin);
}

// Outputs have functions 0 to 6 and inputs 0 to 25.
int functionCount(int pin) { return (flags(pin) & kOutput) ? 7 : 26; }

// Up/down on a pin's choice: the next function of its direction, the other direction (whose
// list starts at its first function), debounce or level toggled.
void stepPin(int pin, int column, bool up) {
  std::uint8_t& f = flags(pin);
  std::string text;
  switch (column) {
    case cDesc: {
      const int n = functionCount(pin);
      // The first remainder brings a number beyond the list into range, and adding n - 1 steps
      // back without going negative. For an output, 6 goes up to 0 and 0 goes down to 6.
      number(pin) = static_cast<std::uint8_t>((number(pin) % n + (up ? 1 : n - 1)) % n);
      return;
    }
    case cDir:
      f = pindirset((f & kOutput) ? "Input" : "Output", f);
      // The two lists differ in length, so a number such as 20 for an input would have no
      // counterpart among the outputs.
      number(pin) = 0;
      return;
    case cDebounce:
      yesno5text(text, f);
      f = yesno5set(text == "Yes" ? "No" : "Yes", f);
      return;
    case cLevel:
      leveltext(text, f);
      f = levelset(text == "High" ? "Low" : "High", f);
      return;
    default: return;
  }
}


void draw(AccScreen& s) {
  fillValues(s);
  drawlist(s.form);
}

void showAndRead(AccScreen& s) {
  std::string text;
  std::uint8_t key = kCodeNone;
  fieldpage(s.form, s.current, text, key, false, false);
  if (stepkey(key)) {
    const int pin = (s.current - kFirstPin) / kColumns + 1;
    const CpPins before = *cpmodel().cppins;
    stepPin(pin, (s.current - kFirstPin) % kColumns, upkey(key));
    if (!(before == *cpmodel().cppins)) shared().cpstate = kCpChanged;
    fillValues(s);
    steplist(s.form, kPackage, kFieldCount, true);
    key = kCodeNone;
  }
  shared().keycode = key;
}

Next stepPackage(AccScreen& s, bool up) {
  // Wraps within 0 to 21, so stepping down from 0 gives 21. Only the package compared with
  // changes; the pins stay as they are until F9.
  s.package = (s.package + (up ? 1 : kPackages - 1)) % kPackages;
  fillValues(s);
  steplist(s.form, kPackage, kPackage, true);
  return Next::Again;
}

Next reset(AccScreen& s) {
  showpopup(kPopupReset, 1, kBar);
  if (shared().keycode == kCodeF2) {
    const CpPins before = *cpmodel().cppins;
    accpkgdefault(s.package);
    if (!(before == *cpmodel().cppins)) shared().cpstate = kCpChanged;
  }
  return Next::Redraw;
}

}  // namespace

void accessoryconnector(int callerBar) {
  AccScreen s;
  buildForm(s);
  s.package = std::max(matchingpackage(), 0);
  Level level = listlevel(screenlevel(":ACCESSORY", helptopic(4, 2, 9), kBar), s.form, s.current,
                          [&s] { draw(s); }, [&s] { showAndRead(s); });
  level.keys.insert(level.keys.end(), {
      {kCodeF3, [&s] { return stepPackage(s, false); }},
      {kCodeF4, [&s] { return stepPackage(s, true); }},
      {kCodeF5, [] { return printscreen(true, true, true, 1, 1, kBar), Next::Again; }},
      {kCodeF9, [&s] { return reset(s); }},
  });
  runlevel(level, callerBar);
}

}  // namespace zd418::ovl03
