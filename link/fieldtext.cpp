// Field conversions of the radio image codec: numbers from texts, frequency fields, squelch
// words and Latin-1 text bytes.
#include "link/fieldtext.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "link/hexhelpers.h"
#include "link/imagelayout.h"

namespace q7 {
namespace {

// Translates between UTF-8 text and the packed bytes of image fields. Frequencies and tones both
// parse through decimalOfText; when frequencyDigits gives nothing, frequencyField tries
// nibbleDigits, so the letters A to F that frequencyText writes can be packed again. Text that
// cannot be converted raises no error: depending on the conversion it becomes the empty field, the
// none tone, 0 or a question mark. The functions keep no state between calls.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// A frequency of 0 to 999.99999 MHz as its eight decimal digits of 10 Hz units.
std::optional<std::array<int, 8>> frequencyDigits(std::string_view text) {
  std::optional<double> mhz = decimalOfText(text);
  if (!mhz || *mhz < 0) return std::nullopt;
  // Rounding absorbs the binary error of the product, so 439.975 gives 43997500 units even if the
  // double lies slightly below.
  long long units = std::llround(*mhz * 100000.0);
  // Tested after rounding, because 999.999996 rounds up to 100000000 units, which needs a ninth
  // digit.
  if (units < 0 || units > 99999999) return std::nullopt;
  std::array<int, 8> digits{};
  for (int i = 7; i >= 0; --i, units /= 10) digits[i] = static_cast<int>(units % 10);
  return digits;
}

// The form DDD.DDDDD with hexadecimal digits, as the decoder writes a field with odd nibbles.
std::optional<std::array<int, 8>> nibbleDigits(std::string_view text) {
  if (text.size() != 9 || text[3] != '.') return std::nullopt;
  std::array<int, 8> digits{};
  std::size_t k = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == 3) continue;
    int v = hexDigitValue(text[i]);
    if (v < 0) return std::nullopt;
    digits[k++] = v;
  }
  return digits;
}

// A tone in 0.1 Hz that its word keeps apart from the none marker and the two code kinds.
bool toneFitsWord(long long tenths) {
  if (tenths < 0 || tenths >= kToneNone) return false;
  // The top four bits tell the kinds of word apart, so tones of 819.2 to 1228.7 Hz (0x2000 to
  // 0x2FFF) and 4096.0 to 4505.5 Hz (0xA000 to 0xAFFF) are refused; squelchText would show them as
  // codes.
  unsigned high = static_cast<unsigned>(tenths) >> 12;
  return high != 0x2 && high != 0xA;
}

// Length of a UTF-8 sequence from its lead byte and the smallest code point it may hold.
int utf8Length(unsigned char lead, char32_t& minimum) {
  // Each comma expression stores the minimum and then returns the length. Continuation bytes,
  // 0xC0, 0xC1 and leads above 0xF4 match no range and give 0.
  if (lead < 0x80) return minimum = 0, 1;
  if (lead >= 0xC2 && lead <= 0xDF) return minimum = 0x80, 2;
  if (lead >= 0xE0 && lead <= 0xEF) return minimum = 0x800, 3;
  if (lead >= 0xF0 && lead <= 0xF4) return minimum = 0x10000, 4;
  return 0;
}

}  // namespace

std::int32_t numberOfText(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long v = 0;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    v = v * 10 + (text[i] - '0');
    if (v > 0x7FFFFFFFLL) v = 0x80000000LL;  // held at the edge of the 32-bit range
  }
  if (negative) v = -v;
  // The held value 0x80000000 negates to exactly the lowest 32-bit number; without a minus sign it
  // is lowered here to 2147483647.
  if (v > 0x7FFFFFFFLL) v = 0x7FFFFFFFLL;
  return static_cast<std::int32_t>(v);
}

std::optional<double> decimalOfText(std::string_view text) {
  text = trimBlanks(text);
  // std::from_chars does not accept a leading plus sign, so it is dropped first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::size_t start = (!text.empty() && text.front() == '-') ? 1 : 0;
  bool digit = false;
  bool point = false;
  // This scan limits the form to digits and one point; std::from_chars alone would also take
  // exponents, "inf" and "nan".
  for (std::size_t i = start; i < text.size(); ++i) {
    if (isDigit(text[i]))
      digit = true;
    else if (text[i] == '.' && !point)
      point = true;
    else
      return std::nullopt;
  }
  if (!digit) return std::nullopt;
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::array<std::uint8_t, 4> frequencyField(std::string_view text) {
  std::array<std::uint8_t, 4> field = {kUnusedByte, kUnusedByte, kUnusedByte, kUnusedByte};
  std::optional<std::array<int, 8>> digits = frequencyDigits(text);
  if (!digits) digits = nibbleDigits(text);
  if (!digits) return field;
  for (int b = 0; b < 4; ++b) {  // byte 0 holds the last two digits
    // 439.975 has the digits 4 3 9 9 7 5 0 0 and is stored as 00 75 99 43.
    field[b] = static_cast<std::uint8_t>((*digits)[6 - 2 * b] << 4 | (*digits)[7 - 2 * b]);
  }
  return field;
}

std::string frequencyText(const std::uint8_t* field) {
  if (field[0] == kUnusedByte && field[1] == kUnusedByte && field[2] == kUnusedByte &&
      field[3] == kUnusedByte) {
    return {};
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  for (int b = 3; b >= 0; --b) {
    text.push_back(kHex[field[b] >> 4]);
    text.push_back(kHex[field[b] & 0xF]);
  }
  text.insert(3, 1, '.');
  return text;
}

std::uint16_t squelchWord(std::string_view cell) {
  if (!cell.empty() && cell.front() == 'D' && (cell.back() == 'N' || cell.back() == 'I')) {
    if (cell.size() != 5) return kToneNone;
    unsigned code = 0;
    for (std::size_t i = 1; i <= 3; ++i) {
      if (cell[i] < '0' || cell[i] > '7') return kToneNone;
      code = code * 8 + static_cast<unsigned>(cell[i] - '0');
    }
    // The base has its low nine bits clear and three octal digits fill at most nine, so the OR
    // acts as a sum: "D023N" is code 19 (0x13) and gives 0x2813.
    return static_cast<std::uint16_t>((cell.back() == 'N' ? kCodeNormalBase : kCodeInvertedBase) |
                                      code);
  }
  std::optional<double> hz = decimalOfText(cell);
  if (!hz) return kToneNone;
  long long tenths = std::llround(*hz * 10.0);
  return toneFitsWord(tenths) ? static_cast<std::uint16_t>(tenths) : kToneNone;
}

std::string squelchText(std::uint16_t word) {
  // Only the top four bits choose the code form; the mask then leaves at most 0x1FF, octal 777,
  // which fits the buffer with its terminator.
  unsigned kind = word >> 12;
  if (kind == 0x2 || kind == 0xA) {
    char digits[4];
    std::snprintf(digits, sizeof digits, "%03o", word & kCodeMask);
    return std::string("D") + digits + (kind == 0x2 ? "N" : "I");
  }
  return std::to_string(word / 10) + "." + std::to_string(word % 10);
}

std::string latin1OfText(std::string_view utf8) {
  std::string bytes;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t minimum = 0;
    int length = utf8Length(static_cast<unsigned char>(utf8[i]), minimum);
    unsigned char lead = static_cast<unsigned char>(utf8[i]);
    // The shift leaves the lead byte's payload: five bits for length 2, four for 3, three for 4.
    // For C3 A9 that is 3, and the loop makes it 0xE9.
    char32_t cp = length <= 1 ? lead : lead & (0x7F >> length);
    bool ok = length > 0 && i + static_cast<std::size_t>(length) <= utf8.size();
    for (int k = 1; ok && k < length; ++k) {
      unsigned char c = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
      ok = (c & 0xC0) == 0x80;
      cp = cp << 6 | (c & 0x3F);
    }
    // Rejects overlong forms, such as E0 80 80, whose value 0 is below the minimum 0x800.
    if (ok && length > 1 && (cp < minimum || cp > 0x10FFFF)) ok = false;
    bytes.push_back(ok && cp <= 0xFF ? static_cast<char>(cp) : '?');
    // A broken sequence advances one byte, so the next byte is tried as a new lead. A valid
    // character above 0xFF is skipped whole and leaves one question mark.
    i += ok ? static_cast<std::size_t>(length) : 1;
  }
  return bytes;
}

void appendLatin1Char(std::string& utf8, std::uint8_t byte) {
  if (byte < 0x80) {
    utf8.push_back(static_cast<char>(byte));
  } else {
    // The top two bits go into the lead byte and the low six into the second: 0xE9 becomes C3 A9.
    utf8.push_back(static_cast<char>(0xC0 | byte >> 6));
    utf8.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
  }
}

}  // namespace q7
