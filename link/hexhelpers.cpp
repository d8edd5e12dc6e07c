// Hexadecimal and binary text helpers of the radio image codec.
#include "link/hexhelpers.h"

#include <algorithm>
#include <cctype>

namespace q7 {
namespace {

// Turns numbers into hexadecimal text, and that text into bytes or binary digits and back. The
// HexByte and HexWord overloads share hexDigits for the digits and padLeft for the minimum width,
// which never shortens a longer result. Reading goes through hexDigitValue, whose -1 becomes the
// fallback byte in hexByteAt and 0 in HexToBin.
constexpr std::string_view kNibbleTable =
    "0000000100100011010001010110011110001001101010111100110111101111";
constexpr char kDigits[] = "0123456789ABCDEF";

std::string hexDigits(std::uint32_t v) {
  std::string out;
  // The body runs once even for 0, which therefore gives "0" and not an empty text.
  do {
    out.insert(out.begin(), kDigits[v & 0xF]);
    v >>= 4;
  } while (v != 0);
  return out;
}

std::string padLeft(std::string s, std::size_t width) {
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  return s;
}

}  // namespace

int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::uint8_t hexByteAt(std::string_view hex, std::size_t k, std::uint8_t missing) {
  // Covers a lone last digit as well: in "A1B", byte 1 is missing.
  if (2 * k + 1 >= hex.size()) return missing;
  int hi = hexDigitValue(hex[2 * k]);
  int lo = hexDigitValue(hex[2 * k + 1]);
  return hi < 0 || lo < 0 ? missing : static_cast<std::uint8_t>(hi << 4 | lo);
}

std::string HexByte(std::int32_t value) {
  return padLeft(hexDigits(static_cast<std::uint32_t>(value)), 2);
}

std::string HexByte(std::int16_t value) {
  // The cast to 16 unsigned bits stops sign extension, so -1 gives "FFFF" and not eight digits.
  return padLeft(hexDigits(static_cast<std::uint16_t>(value)), 2);
}

std::string HexByte(std::string_view decimalText) {
  std::size_t i = 0;
  while (i < decimalText.size() && decimalText[i] == ' ') ++i;
  bool negative = false;
  if (i < decimalText.size() && (decimalText[i] == '-' || decimalText[i] == '+')) {
    negative = decimalText[i] == '-';
    ++i;
  }
  std::int64_t v = 0;
  for (; i < decimalText.size() && std::isdigit(static_cast<unsigned char>(decimalText[i])); ++i) {
    v = v * 10 + (decimalText[i] - '0');
    // Clamping after each digit also keeps the 64-bit product from overflowing on long texts.
    if (v > 0xFFFFFFFFLL) v = 0xFFFFFFFFLL;  // clamp: the text form only ever holds small numbers
  }
  return HexByte(static_cast<std::int32_t>(negative ? -v : v));
}

std::string HexWord(std::int16_t value) {
  return padLeft(hexDigits(static_cast<std::uint16_t>(value)), 4);
}

std::string HexToBin(std::string_view hex) {
  std::string out;
  out.reserve(hex.size() * 4);
  // Each value has four characters in the table: "B" is 11 and takes "1011" from position 44.
  for (char c : hex) out.append(kNibbleTable.substr(static_cast<std::size_t>(std::max(0, hexDigitValue(c))) * 4, 4));
  return out;
}

std::string BinToHex(std::string& bits) {
  // "110101" becomes "00110101" and gives "35"; an empty text stays empty.
  if (bits.size() % 4 != 0) bits.insert(0, 4 - bits.size() % 4, '0');
  std::string out;
  out.reserve(bits.size() / 4);
  for (std::size_t i = 0; i < bits.size(); i += 4) {
    int v = (bits[i] == '1' ? 8 : 0) + (bits[i + 1] == '1' ? 4 : 0) + (bits[i + 2] == '1' ? 2 : 0) +
            (bits[i + 3] == '1' ? 1 : 0);
    out.push_back(kDigits[v]);
  }
  return out;
}

}  // namespace q7
