// Two-valued bit fields with their texts, the seven-segment display characters and the
// scaling of 16-step levels.
#include "service/forms/fieldtext.h"

#include <algorithm>
#include <iterator>

#include "service/state/diskhelp.h"
#include "service/forms/fieldtext_internal.h"

namespace zd418 {

namespace fieldtext {

// Translates packed configuration bits, display codes and level bytes to screen texts or numbers
// and back. A two-valued field is described once by a TextPair, and bitText, nextText and setBit
// all work from it, so showing, stepping and reading a field agree on texts and bit. No state is
// kept between calls; results depend on the arguments and the constant tables alone.
int copyEntry(std::string& dest, std::string_view text) {
  // Table texts hold no zero byte, so the whole text is copied.
  return ctostr(text, dest);
}

int tableEntry(std::string& dest, std::span<const std::string_view> table, int n) {
  if (n < 0 || static_cast<std::size_t>(n) >= table.size()) return copyEntry(dest, {});
  return copyEntry(dest, table[static_cast<std::size_t>(n)]);
}

std::string trimmed(std::string_view text) {
  std::string s;
  strtoc(text, s);
  return s;
}

}  // namespace fieldtext

namespace {

using fieldtext::copyEntry;
using fieldtext::trimmed;

// A field's two texts: entry 0 for the bit clear, entry 1 for it set.
struct TextPair {
  // Both texts must end without blanks: trimmed strips them from the incoming text but not from
  // these, so "No " here would never match.
  std::string_view off;
  std::string_view on;
  std::uint8_t bit;
};

constexpr TextPair kYesNoFlag{"N", "Y", 0x80};
constexpr TextPair kDtmf{"None", "DTMF", 0x40};
constexpr TextPair kLevel{"Low", "High", 0x40};
constexpr TextPair kYesNo5{"No", "Yes", 0x20};

int bitText(const TextPair& pair, std::string& dest, std::uint8_t byte) {
  const bool set = (byte & pair.bit) != 0;
  copyEntry(dest, set ? pair.on : pair.off);
  return set ? 1 : 0;
}

// The other value of a two-valued field: entry 1 when text is entry 0, else entry 0.
int nextText(const TextPair& pair, std::string& dest, std::string_view text) {
  const bool first = trimmed(text) == pair.off;
  copyEntry(dest, first ? pair.on : pair.off);
  return first ? 1 : 0;
}

std::uint8_t setBit(const TextPair& pair, std::string_view text, std::uint8_t byte) {
  // Only the set entry's text sets the bit; other text clears it, and the remaining bits pass
  // through: for kLevel, "High" turns 0x81 into 0xC1 and "Low" turns it back.
  if (trimmed(text) == pair.on) return static_cast<std::uint8_t>(byte | pair.bit);
  return static_cast<std::uint8_t>(byte & ~pair.bit);
}

struct SegmentChar {
  std::uint8_t code;
  char character;
};

constexpr SegmentChar kSegments[] = {
    {0x00, ' '}, {0x04, '-'}, {0x14, 'r'}, {0x1E, 'F'}, {0x1F, 'P'}, {0x20, '_'},
    {0x24, '='}, {0x34, 'c'}, {0x37, '2'}, {0x38, 'L'}, {0x3A, 'C'}, {0x3E, 'E'},
    {0x40, 'i'}, {0x41, '1'}, {0x43, '7'}, {0x4D, '4'}, {0x4F, '9'}, {0x54, 'n'},
    {0x5C, 'h'}, {0x5D, 'H'}, {0x5F, 'A'}, {0x61, 'J'}, {0x67, '3'}, {0x6D, 'y'},
    {0x6E, 'S'}, {0x6F, 'g'}, {0x70, 'u'}, {0x74, 'o'}, {0x75, 'd'}, {0x79, 'U'},
    {0x7B, '0'}, {0x7C, 'b'}, {0x7E, '6'}, {0x7F, '8'},
};

// What may be typed for the radio display. It is not the set of the codes above: "5" is
// accepted and "S" is not.
constexpr std::string_view kDisplayChars = " -0123456789=ACEFHJLPU_bcdghinoruy";

}  // namespace

int accyn(std::string& dest, std::uint8_t byte) { return bitText(kYesNoFlag, dest, byte); }

// Starts from 0, so the result carries bit 7 alone and the caller must merge in other bits it
// wants to keep.
std::uint8_t accynset(std::string_view text) { return setBit(kYesNoFlag, text, 0); }

int dtmftext(std::string& dest, std::uint8_t byte) { return bitText(kDtmf, dest, byte); }

int dtmfparse(std::string& dest, std::string_view text) { return nextText(kDtmf, dest, text); }

std::uint8_t dtmfset(std::string_view text) {
  // Here unknown text sets the bit, the reverse of setBit, where it clears.
  return trimmed(text) == kDtmf.off ? 0 : kDtmf.bit;
}

int leveltext(std::string& dest, std::uint8_t byte) { return bitText(kLevel, dest, byte); }

int levelparse(std::string& dest, std::string_view text) {
  nextText(kLevel, dest, text);
  return 0;
}

std::uint8_t levelset(std::string_view text, std::uint8_t byte) {
  return setBit(kLevel, text, byte);
}

int yesno5text(std::string& dest, std::uint8_t byte) { return bitText(kYesNo5, dest, byte); }

int yesno5parse(std::string& dest, std::string_view text) {
  nextText(kYesNo5, dest, text);
  return 0;
}

std::uint8_t yesno5set(std::string_view text, std::uint8_t byte) {
  return setBit(kYesNo5, text, byte);
}

std::uint8_t low7(std::uint8_t byte) { return static_cast<std::uint8_t>(byte & 0x7F); }

int accynname(std::string& dest, int n) {
  constexpr std::string_view kNames[] = {kYesNoFlag.off, kYesNoFlag.on};
  return fieldtext::tableEntry(dest, kNames, n);
}

void phonechar(std::string& dest, std::uint8_t code) {
  // No code in the table exceeds 0x7F, so a byte with bit 7 set finds nothing and gives the empty
  // text.
  const auto* it = std::find_if(std::begin(kSegments), std::end(kSegments),
                                [code](const SegmentChar& s) { return s.code == code; });
  if (it == std::end(kSegments)) {
    copyEntry(dest, {});
    return;
  }
  // The character has no zero after it, so the view is given its length of 1.
  copyEntry(dest, std::string_view(&it->character, 1));
}

bool phonecharok(std::string_view text) {
  return !text.empty() && kDisplayChars.find(text.front()) != std::string_view::npos;
}

std::uint8_t scale17(int step) {
  // Without the clamp, step 0 would give -17, stored as 239, and step 17 would give 272, stored as
  // 16.
  const int n = std::clamp(step, 1, 16);
  return static_cast<std::uint8_t>((n - 1) * 17);
}

// Levels between two steps fall to the lower one: 34 to 50 all give 3. The sum is an int, so even
// 65535 does not wrap before the limit of 255 applies.
int unscale17(std::uint16_t level) { return std::min((level + 17) / 17, 255); }

}  // namespace zd418
