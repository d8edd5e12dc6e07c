// Conversions between the texts the tool holds and the bytes of the radio image's fields:
// numbers read from texts, frequency fields, squelch words and single-byte text fields.
// Everything here is locale-independent (a point is the decimal separator).
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace q7 {

// The number at the start of a text: blanks, an optional sign, decimal digits; a text with
// no digits there gives 0 ("12abc" gives 12, "1.9" gives 1). Kept within the 32-bit range.
std::int32_t numberOfText(std::string_view text);

// The whole text (blanks around it allowed) as a decimal number, or nothing when it is not one.
std::optional<double> decimalOfText(std::string_view text);

// Frequency field: eight packed-BCD digits of the frequency in 10 Hz units, least significant
// byte first. An empty text, or one that is neither a frequency of 0 to 999.99999 MHz nor a
// digit form DDD.DDDDD holding hexadecimal letters (as decoded from an odd image), gives
// 0xFF x 4 (no frequency).
std::array<std::uint8_t, 4> frequencyField(std::string_view text);
// The field as DDD.DDDDD, digit by digit (a nibble 0xA-0xF shows as its letter); empty text
// for 0xFF x 4.
std::string frequencyText(const std::uint8_t* field);

// Squelch word of a squelch cell that is not empty and not the off item: "DdddN" / "DdddI"
// with three octal digits gives a normal or inverted code, a number a tone rounded to 0.1 Hz
// (up to 6553.4 Hz); anything else, a code with a digit 8 or 9 among them, is no squelch.
std::uint16_t squelchWord(std::string_view cell);
// Cell text of a word other than 0xFFFF: "D023N", "D754I", "88.5", "0.5", "3276.8".
std::string squelchText(std::uint16_t word);

// One byte per character: UTF-8 text to Latin-1 bytes, a character outside Latin-1 (or a
// broken UTF-8 sequence) stored as "?".
std::string latin1OfText(std::string_view utf8);
// Appends the character of a Latin-1 byte to a UTF-8 text.
void appendLatin1Char(std::string& utf8, std::uint8_t byte);

}  // namespace q7
