// Conversions between numbers, upper-case hexadecimal text and text of binary digits: they
// carry every byte of the radio image between its text form and its bit fields.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace q7 {

// Value 0-15 of one hexadecimal digit (upper or lower case), -1 for any other character.
int hexDigitValue(char c);
// Byte k of a hexadecimal text (digits 2k and 2k + 1); `missing` where the text does not hold
// two hexadecimal digits there.
std::uint8_t hexByteAt(std::string_view hex, std::size_t k, std::uint8_t missing = 0xFF);

// Hexadecimal digits of the value, upper case, at least two. A negative value gives the
// two's-complement digits of its own width (four for 16 bits, eight for 32 bits).
std::string HexByte(std::int32_t value);
std::string HexByte(std::int16_t value);
// A text holding a decimal number is read as that number first ("885" gives "375"); a text
// with no number in front counts as 0.
std::string HexByte(std::string_view decimalText);

// Hexadecimal digits of the 16-bit value (negative as its two's complement), at least four.
std::string HexWord(std::int16_t value);

// Four binary digits per hexadecimal digit, most significant first; a character that is not
// a hexadecimal digit counts as 0.
std::string HexToBin(std::string_view hex);

// Fills `bits` with "0" on the left to a multiple of four characters (the caller's text
// changes), then gives one hexadecimal digit per group; any character but "1" counts as 0.
std::string BinToHex(std::string& bits);

}  // namespace q7
