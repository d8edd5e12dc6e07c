// Field conversions: numbers from texts, frequency fields, squelch words, Latin-1 bytes.
#include "link/fieldtext.h"

#include <gtest/gtest.h>

namespace q7 {
namespace {

// Conversion never fails: leading blanks and a sign are taken, reading stops at the first other
// character, and no digits at all give 0. Values too large for 32 bits stop at the nearest limit.
TEST(NumberOfText, ReadsTheNumericPrefix) {
  struct Row {
    const char* text;
    std::int32_t value;
  };
  // The lowest value is written as a subtraction because 2147483648 does not fit in an int before
  // the minus sign is applied.
  const Row rows[] = {{"", 0},
                      {"abc", 0},
                      {"12abc", 12},
                      {"  7", 7},
                      {"-3", -3},
                      {"+4", 4},
                      {"1.9", 1},
                      {"-", 0},
                      {"99999999999", 2147483647},
                      {"-99999999999", -2147483647 - 1}};
  for (const Row& r : rows) EXPECT_EQ(numberOfText(r.text), r.value) << r.text;
}

// Unlike the prefix reading above, one bad character refuses the whole text, and the empty result
// keeps "no number" apart from 0. Blanks around the number are allowed, but exponents, "inf" and
// "nan" are not.
TEST(DecimalOfText, WholeTextMustBeANumber) {
  struct Row {
    const char* text;
    std::optional<double> value;
  };
  const Row rows[] = {
      {"88.5", 88.5},        {" 100 ", 100.0},      {"-1.5", -1.5},        {".5", 0.5},
      {"+2", 2.0},           {"", std::nullopt},    {".", std::nullopt},   {"1.2.3", std::nullopt},
      {"1e3", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt}, {"12a", std::nullopt},
      {"关闭", std::nullopt}};
  for (const Row& r : rows) EXPECT_EQ(decimalOfText(r.text), r.value) << r.text;
}

TEST(FrequencyField, TextToBcdAndBack) {
  struct Row {
    const char* text;
    std::array<std::uint8_t, 4> field;
    const char* back;
  };
  // Eight digits are packed two to a byte, last pair first: 438.12500 becomes 00 25 81 43. Short
  // texts come back with three digits before the point. Texts that are empty, negative, not
  // numeric or 1000 and above give the blank field of FF bytes.
  const Row rows[] = {
      {"438.12500", {0x00, 0x25, 0x81, 0x43}, "438.12500"},
      {"45.00000", {0x00, 0x00, 0x50, 0x04}, "045.00000"},
      {"0.00000", {0x00, 0x00, 0x00, 0x00}, "000.00000"},
      {"999.99999", {0x99, 0x99, 0x99, 0x99}, "999.99999"},
      {"145.006249", {0x25, 0x06, 0x50, 0x14}, "145.00625"},  // rounded to 10 Hz
      {"43A.1B500", {0x00, 0xB5, 0xA1, 0x43}, "43A.1B500"},   // odd nibbles stay as they are
      {"", {0xFF, 0xFF, 0xFF, 0xFF}, ""},
      {"1000.00000", {0xFF, 0xFF, 0xFF, 0xFF}, ""},
      {"-1.00000", {0xFF, 0xFF, 0xFF, 0xFF}, ""},
      {"abc", {0xFF, 0xFF, 0xFF, 0xFF}, ""},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(frequencyField(r.text), r.field) << r.text;
    // Reads the table's bytes and not the result above, so each direction is checked by itself.
    EXPECT_EQ(frequencyText(r.field.data()), r.back) << r.text;
  }
}

// A code is 0x2800 plus its three octal digits, with 0x8000 added for "I": octal 754 is 0x1EC, so
// D754I is 0xA9EC. It needs exactly three digits from 0 to 7.
TEST(SquelchWord, CodesAndTones) {
  struct Row {
    const char* cell;
    std::uint16_t word;
    const char* back;
  };
  // Tones count tenths, so 3276.8 is 0x8000 and must not be read as negative. 6553.5 would be
  // 0xFFFF, the word for no squelch, and 819.2 would be 0x2000, next to code words such as 0x2013;
  // both are refused.
  const Row rows[] = {
      {"D023N", 0x2813, "D023N"}, {"D754I", 0xA9EC, "D754I"},   {"D000N", 0x2800, "D000N"},
      {"D777I", 0xA9FF, "D777I"}, {"67.0", 0x029E, "67.0"},     {"88.5", 0x0375, "88.5"},
      {"254.1", 0x09ED, "254.1"}, {"100", 0x03E8, "100.0"},     {"0.5", 0x0005, "0.5"},
      {"0.04", 0x0000, "0.0"},    {"3276.8", 0x8000, "3276.8"}, {"D089N", 0xFFFF, nullptr},
      {"D23N", 0xFFFF, nullptr},  {"D0023N", 0xFFFF, nullptr},  {"Dabc", 0xFFFF, nullptr},
      {"-5", 0xFFFF, nullptr},    {"819.2", 0xFFFF, nullptr},   {"6553.5", 0xFFFF, nullptr},
      {"Off", 0xFFFF, nullptr},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(squelchWord(r.cell), r.word) << r.cell;
    // Refused texts all share 0xFFFF, so there is no original text to compare with.
    if (r.back) {
      EXPECT_EQ(squelchText(r.word), r.back) << r.cell;
    }
  }
  EXPECT_EQ(squelchText(0x2013), "D023N");  // bit 11 clear: still three digits
  // 65534 tenths: the word is unsigned up to the last value before the "none" mark.
  EXPECT_EQ(squelchText(0xFFFE), "6553.4");
}

TEST(Latin1, OneBytePerCharacter) {
  struct Row {
    std::string text;
    std::string bytes;
  };
  // A valid character outside Latin-1 gives one question mark, whatever its length in bytes. In
  // the overlong form each of the two bad bytes gives its own. The explicit length of 3 keeps the
  // zero byte inside the text.
  const Row rows[] = {
      {"abc", "abc"},     {"é ÿ", "\xE9 \xFF"},
      {"中文x", "??x"},   {"\xF0\x9F\x98\x80", "?"},  // outside the basic plane
      {"\xC3", "?"},                                  // cut sequence
      {"\xC0\x80", "??"},                             // overlong form
      {"\x80z", "?z"},    {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const Row& r : rows) EXPECT_EQ(latin1OfText(r.text), r.bytes) << r.text;
}

TEST(Latin1, EveryByteComesBack) {
  // The counter is an int because an 8-bit one would wrap to 0 and never reach 256.
  for (int b = 0; b < 256; ++b) {
    std::string text;
    appendLatin1Char(text, static_cast<std::uint8_t>(b));
    // Built with a count of 1 so that byte 0 gives a text of one character, not an empty one.
    EXPECT_EQ(latin1OfText(text), std::string(1, static_cast<char>(b))) << b;
  }
}

}  // namespace
}  // namespace q7
