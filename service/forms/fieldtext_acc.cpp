// The accessory connector texts: the connector screen's texts, the input and output
// functions a pin can have (each with its attribute flag), the accessory package names, and
// the pin services that show a pin's direction and function and find a function by name.
#include <iterator>
#include <span>

#include "service/forms/fieldtext.h"
#include "service/forms/fieldtext_internal.h"

namespace zd418 {

namespace {

using fieldtext::copyEntry;
using fieldtext::tableEntry;
using fieldtext::trimmed;

// Serves the accessory connector texts from four constant lists and translates between a pin's
// stored form, a pin byte with a function number, and its texts. Bit 7 of the pin byte picks the
// list, so a function number has meaning only beside its pin byte: 4 is "TOC Disable" on an input
// pin and "Data Clock Out" on an output pin. When a pin changes direction, pindirset has to update
// the byte before pinfuncparse looks up a name, or the search runs in the old list.
constexpr std::string_view kLabels[] = {
    "ACCESSORY CONNECTOR CONFIG",  // 0
    "INT Accessory:",  // 1
    "EXT Accessory:",  // 2
    "Custom: ",  // 3
    "PIN#",  // 4
    "DESCRIPTION",  // 5
    "DATA DIR",  // 6
    "DEBOUNCE",  // 7
    "ACT LEVEL",  // 8
    "Power-Up Delay (sec) : ",  // 9
    " 4",  // 10
    " 6",  // 11
    " 8",  // 12
    " 9",  // 13
    "12",  // 14
    "14",  // 15
};

// The flag is only passed on by pinfunc, as its result; no lookup here depends on it.
struct PinFunction {
  std::string_view name;
  int flag;
};

// An entry's position is its function number. No name occurs in both this list and kOutputs, so a
// name alone settles the direction in pinfuncset.
constexpr PinFunction kInputs[] = {
    {"NULL 1", 1},            // 0
    {"Emergency Switch", 1},  // 1
    {"PA Switch", 0},         // 2
    {"Tx XQ Inhibit", 1},     // 3
    {"TOC Disable", 1},       // 4
    {"I/O Mic Off Hook", 0},  // 5
    {"Page PTT", 0},          // 6
    {"Tx Audio Mute", 1},     // 7
    {"Data Ready", 0},        // 8
    {"DTMF Data", 0},         // 9
    {"SSM PTT", 0},           // 10
    {"Rx Audio Mute", 1},     // 11
    {"Special Off Hook", 1},  // 12
    {"Sidetone In", 0},       // 13
    {"Channel Select 1", 1},  // 14
    {"Channel Select 2", 1},  // 15
    {"Channel Select 3", 1},  // 16
    {"Channel Select 4", 1},  // 17
    {"Channel Select 5", 1},  // 18
    {"Status 1", 1},          // 19
    {"Status 2", 1},          // 20
    {"Status 3", 1},          // 21
    {"Mic Off Hook", 1},      // 22
    {"Auto PTT", 1},          // 23
    {"Request To Send", 1},   // 24
    {"Ext. Call Button", 1},  // 25
};

constexpr PinFunction kOutputs[] = {
    {"NULL 2", 1},            // 0
    {"External Alarm", 1},    // 1
    {"XQ/DXQ & CSQ Det", 1},  // 2
    {"CSQ Detect", 1},        // 3
    {"Data Clock Out", 0},    // 4
    {"Patch Inhibit", 0},     // 5
    {"Clear To Send", 1},     // 6
};

// Names are 16 characters, right-aligned, but for entry 0.
constexpr std::string_view kPackages[] = {
    "Output",            // 0
    "  Public Address",  // 1
    "          Remote",  // 2
    "     General I/O",  // 3
    "     Phone Patch",  // 4
    "  Paging Encoder",  // 5
    " MGV47 Interface",  // 6
    "  Vorsel BRAX-Tx",  // 7
    "  Vorsel BRAX-Rx",  // 8
    "    Community PA",  // 9
    "   Community Rmt",  // 10
    "  Phn Base PA-Tx",  // 11
    "  Phn Base PA-Rx",  // 12
    " Phn Base Rmt-Tx",  // 13
    " Phn Base Rmt-Rx",  // 14
    "   Phn Rmt PA-Tx",  // 15
    "   Phn Rmt PA-Rx",  // 16
    "  Phn Rmt Rmt-Tx",  // 17
    "  Phn Rmt Rmt-Rx",  // 18
    "Data Terminal #1",  // 19
    "Data Terminal #2",  // 20
    "Data Terminal #3",  // 21
};

// Ties the list to the count declared in the header, so an entry added or dropped alone stops the
// build; two entries swapped would pass.
static_assert(std::size(kLabels) == kAccLabelCount);
static_assert(std::size(kInputs) == kAccInputCount);
static_assert(std::size(kOutputs) == kAccOutputCount);
static_assert(std::size(kPackages) == kAccPackageCount);

// The pin's direction texts: bit 7 of the pin byte clear for input, set for output.
constexpr std::string_view kInput = "Input";
constexpr std::string_view kOutput = "Output";
constexpr std::uint8_t kOutputBit = 0x80;

bool isOutput(std::uint8_t pinByte) { return (pinByte & kOutputBit) != 0; }

// The span refers to a constant table of static lifetime, so it stays valid after the call.
std::span<const PinFunction> functionsOf(bool output) {
  if (output) return kOutputs;
  return kInputs;
}

int nameEntry(std::string& dest, std::span<const PinFunction> list, int n) {
  if (n < 0 || static_cast<std::size_t>(n) >= list.size()) return copyEntry(dest, {});
  return copyEntry(dest, list[static_cast<std::size_t>(n)].name);
}

// The number of the first function named name, or -1.
int findFunction(std::span<const PinFunction> list, std::string_view name) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace

int acclabel(std::string& dest, int n) { return tableEntry(dest, kLabels, n); }

int accinname(std::string& dest, int n) { return nameEntry(dest, kInputs, n); }

int accoutname(std::string& dest, int n) { return nameEntry(dest, kOutputs, n); }

// The mask drops the high bits before the bounds check: 0x0105 gives entry 5, and -1 becomes 255,
// which lies past the 22 names.
int accpkgname(std::string& dest, int n) { return tableEntry(dest, kPackages, n & 0xFF); }

int pinfunc(std::string& dirDest, std::string& funcDest, int n, std::uint8_t pinByte) {
  const bool output = isOutput(pinByte);
  const auto list = functionsOf(output);
  // Leaves before either text is written, so direction and function change together or not at all.
  // The result 1 is also the flag of many entries and does not mark a failure by itself.
  if (n < 0 || static_cast<std::size_t>(n) >= list.size()) return 1;
  const PinFunction& f = list[static_cast<std::size_t>(n)];
  copyEntry(funcDest, f.name);
  copyEntry(dirDest, output ? kOutput : kInput);
  return f.flag;
}

std::uint8_t pindirset(std::string_view text, std::uint8_t pinByte) {
  if (trimmed(text) == kOutput) return static_cast<std::uint8_t>(pinByte | kOutputBit);
  return static_cast<std::uint8_t>(pinByte & ~kOutputBit);
}

int pinfuncparse(std::string_view text, std::uint8_t pinByte) {
  const int n = findFunction(functionsOf(isOutput(pinByte)), trimmed(text));
  // Entry 0 is also a real function, "NULL 1" or "NULL 2", so an unmatched text turns into that
  // one.
  return n < 0 ? 0 : n;
}

int pinfuncset(int dirFlag, std::string& dirDest, std::string_view text) {
  const std::string name = trimmed(text);
  // With a nonzero flag an input name such as "PA Switch" is sought among the outputs alone, is
  // not found and leaves dirDest as it was.
  if (dirFlag == 0 && findFunction(kInputs, name) >= 0) {
    copyEntry(dirDest, kInput);
  } else if (findFunction(kOutputs, name) >= 0) {
    copyEntry(dirDest, kOutput);
  }
  return 0;
}

}  // namespace zd418
