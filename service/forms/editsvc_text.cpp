// Text services of the configuration screens: padding, justification, character checks,
// hexadecimal texts, the frequency text check, letter codes, sequence digits and the names
// of signalling systems.
#include <algorithm>
#include <array>
#include <cstdio>

#include "service/codeplug/workmodel.h"
#include "service/forms/editsvc.h"

namespace zd418 {
namespace {

// Formats and checks the short texts shown in configuration fields, and converts between codes and
// their letters, digits or names. Most routines work only on their arguments; the exception is the
// lookup of a signalling slot, which reads the codeplug lists of the work model. Several pairs are
// inverses and share a table or numbering, so a change to one side has to be made on the other:
// letter codes with their parser, and sequence digits with their characters.
constexpr std::size_t kMaxText = 31;
constexpr std::size_t kFreqWidth = 9;
// The characters that the digit keys 1, 2, ..., 9, 0 give with Shift on a US keyboard.
constexpr std::string_view kShiftedDigits = "!@#$%^&*()";
// The position is the digit's value, so G is 10 and F is 15; the order serves both directions of
// the conversion.
constexpr std::string_view kSeqDigits = "0123456789GRBCDF";
constexpr std::string_view kNoSystem = "NONE      ";
constexpr std::string_view kUnknownSystem = "UNKNOWN   ";

// Found by position from a type number and by the kind byte from a codeplug slot, so the order of
// the table matters as well as its bytes.
struct SigKind {
  std::uint8_t kind;
  std::string_view name;
};
// Types 1-7 in order.
constexpr std::array<SigKind, 7> kSigKinds = {{{0x2E, "VDT-1200  "},
                                               {0x2D, "TRIQ      "},
                                               {0x2B, "RZII      "},
                                               {0x2C, "DTMF      "},
                                               {0x29, "DTMF-PHONE"},
                                               {0x2A, "SINGLETONE"},
                                               {0x28, "QUORIN K  "}}};

// The text is cut to 31 characters, never to width: "Tone" with width 7 and dots gives "Tone...",
// with width 3 it stays "Tone".
void padTo(std::string_view text, int width, char fill, std::string& dest) {
  dest.assign(text.substr(0, std::min(text.size(), kMaxText)));
  if (static_cast<int>(dest.size()) < width) dest.resize(static_cast<std::size_t>(width), fill);
}

// Capitals only, so hexparse refuses "1f".
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

int letterValue(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A' + 1;
  if (c >= 'a' && c <= 'z') return c - 'a' + 1;
  return -1;
}

}  // namespace

void fieldhelp2(std::string_view text, int width, std::string& dest) { padTo(text, width, '.', dest); }
void stepclamp(std::string_view text, int width, std::string& dest) { padTo(text, width, ' ', dest); }

// A text longer than width after its leading blanks are gone is not cut.
void seqhelp1(std::string& text, int width) {
  std::size_t start = text.find_first_not_of(' ');
  text.erase(0, start == std::string::npos ? text.size() : start);
  if (static_cast<int>(text.size()) < width) text.resize(static_cast<std::size_t>(width), ' ');
}

// Only trailing blanks are dropped before padding on the left: " 12 " with width 5 becomes "
// 12".
void verhelp(std::string& text, int width) {
  std::size_t end = text.find_last_not_of(' ');
  text.resize(end == std::string::npos ? 0 : end + 1);
  if (static_cast<int>(text.size()) < width)
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
}

// An empty text passes, and pos is written only on failure: with the ten digits allowed, "12A4"
// sets it to 3.
bool stepbits(bool allowed, std::string_view set, std::string_view text, int& pos) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool inSet = set.find(text[i]) != std::string_view::npos;
    if (inSet != allowed) {
      pos = static_cast<int>(i) + 1;
      return false;
    }
  }
  return true;
}

void stephelp2(int value, std::string& dest) { dest = value == 0 ? "N" : "Y"; }

// Reads up to 16 bits and returns them as a signed word, so "FFFF" gives -1. Blanks at either end
// are accepted, a blank text is not, and result is left alone on failure.
bool hexparse(std::string_view text, std::int16_t& result) {
  std::size_t end = text.find_last_not_of(' ');
  text = end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
  unsigned value = 0;
  bool digits = false;
  for (char c : text) {
    if (c == ' ') {
      if (value != 0) return false;  // a blank after the first significant digit
      continue;
    }
    int d = hexDigit(c);
    if (d < 0) return false;
    value = value * 16 + static_cast<unsigned>(d);
    // Tested after each digit, so value cannot overflow however long the text is.
    if (value > 0xFFFF) return false;
    digits = true;
  }
  if (!digits) return false;
  result = static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
  return true;
}

// Only the low 8 bits count: -1 gives "FF". The mask also keeps the text at two digits.
void hexbyte(int value, std::string& dest) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned>(value) & 0xFFu);
  dest = buf;
}

void hexword(int value, std::string& dest) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(value) & 0xFFFFu);
  dest = buf;
}

// Drops the highest of the four digits, leaving the low 12 bits: 0x1234 gives "234".
void hexword3(int value, std::string& dest) {
  hexword(value, dest);
  dest.erase(0, 1);
}

// Takes the digits as their shifted characters and turns them into plain ones: "$%.!@%))" becomes
// "45.125000". On failure text may already have been justified, cut to 9 characters or given a
// ")".
bool seqedit(std::string& text, bool flag) {
  if (text.size() >= 8 && text[7] == '0' && flag) text[7] = ')';
  seqhelp1(text, kFreqWidth);
  text.resize(kFreqWidth);
  // With the point in third place the ninth character is set to a shifted 0, whatever was there.
  if (text[2] == '.') text[8] = ')';
  if (text[2] != '.' && text[3] != '.') return false;
  for (char c : text)
    if (c != '.' && kShiftedDigits.find(c) == std::string_view::npos) return false;
  // Runs only after every character has passed. Index 0 gives '1' and index 8 gives '9'; ")" at
  // index 9 stands for 0 and needs its own case.
  for (char& c : text) {
    std::size_t i = kShiftedDigits.find(c);
    if (i != std::string_view::npos) c = static_cast<char>(i == 9 ? '0' : '1' + i);
  }
  return true;
}

// Counts 1 as " A", 26 as " Z", 27 as "AA" and 702 as "ZZ"; anything outside gives "--".
void lettercode(int n, std::string& dest) {
  constexpr int kLastCode = 26 * 27;  // "ZZ"
  if (n <= 0 || n > kLastCode) {
    dest = "--";
    return;
  }
  // Counting from 0 makes the remainder the last letter: 28 gives 27, remainder 1 for B and
  // quotient 1 for A.
  int m = n - 1;
  dest.assign(2, ' ');
  dest[1] = static_cast<char>('A' + m % 26);
  if (m / 26 != 0) dest[0] = static_cast<char>('A' + m / 26 - 1);
}

// Reverses lettercode: " A" gives 1, "AB" 26 + 2 = 28, and "--" or blanks 0. A dash before a
// letter counts as 0, and any other character that is not a letter gives -1.
int trunkid(std::string_view text) {
  std::string chars;
  for (char c : text.substr(0, std::min<std::size_t>(text.size(), 17)))
    if (c != ' ') chars.push_back(c);
  while (!chars.empty() && chars.back() == '-') chars.pop_back();
  for (char c : chars)
    if (c != '-' && letterValue(c) < 0) return -1;
  auto value = [](char c) { return c == '-' ? 0 : letterValue(c); };
  if (chars.empty()) return 0;
  if (chars.size() == 1) return value(chars[0]);
  return 26 * value(chars[0]) + value(chars[1]);
}

// A bad text and a number above upper both give -1; a blank text gives 0, which passes when upper
// is not negative.
int trunkparse(std::string_view text, int upper) {
  int id = trunkid(text);
  return id < 0 || id > upper ? -1 : id;
}

char trunkhelp2(int code) {
  return code >= 0 && code < static_cast<int>(kSeqDigits.size()) ? kSeqDigits[static_cast<std::size_t>(code)] : '-';
}

int seqdigit(char c) {
  // Dash has the value 16, one past the table, and trunkhelp2 turns 16 back into a dash.
  // seqdigitok leaves it out.
  if (c == '-') return 16;
  std::size_t i = kSeqDigits.find(c);
  return i == std::string_view::npos ? -1 : static_cast<int>(i);
}

bool seqdigitok(char c) {
  int d = seqdigit(c);
  return d >= 0 && d < 16;
}

// Counts the values before the first zero and clears those after it: 5, 0, 7 becomes 5, 0, 0 and
// returns 1.
int trunkhelp4(std::uint16_t& a, std::uint16_t& b, std::uint16_t& c) {
  if (a == 0) {
    b = c = 0;
    return 0;
  }
  if (b == 0) {
    c = 0;
    return 1;
  }
  return c == 0 ? 2 : 3;
}

void sigtypename(int type, std::string& dest) {
  if (type == 0)
    dest = kNoSystem;
  else if (type >= 1 && type <= static_cast<int>(kSigKinds.size()))
    dest = kSigKinds[static_cast<std::size_t>(type - 1)].name;
  else
    dest = kUnknownSystem;
}

void sigtypelist(int slot, std::string& dest) {
  if (slot == 0) {
    dest = kNoSystem;
    return;
  }
  // Set first, so it remains when there are no lists, the slot is out of range or the kind byte is
  // not in the table.
  dest = kUnknownSystem;
  const CpLists* lists = cpmodel().cplists.get();
  if (!lists || slot < 0 || slot >= kSignalSlots) return;
  std::uint8_t kind = lists->signalling[static_cast<std::size_t>(slot)][0];
  for (const SigKind& k : kSigKinds)
    if (k.kind == kind) dest = k.name;
}

}  // namespace zd418
