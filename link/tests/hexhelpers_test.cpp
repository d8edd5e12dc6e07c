// Tables of the hexadecimal and binary text helpers.
#include "link/hexhelpers.h"

#include <gtest/gtest.h>

namespace q7 {
namespace {

TEST(HexByte, NumbersGiveAtLeastTwoDigits) {
  struct Row { std::int32_t in; const char* out; };
  // Two digits are a minimum, not a limit: 256 gives "100". A caller that fills a one-byte field
  // must reduce the value first.
  const Row rows[] = {{0, "00"}, {9, "09"}, {15, "0F"}, {16, "10"}, {255, "FF"},
                      {256, "100"}, {885, "375"}, {2541, "9ED"}, {-1, "FFFFFFFF"}};
  for (const Row& r : rows) EXPECT_EQ(HexByte(r.in), r.out) << r.in;
  // The argument's width decides the digits of a negative number: four here, eight for the 32-bit
  // -1 above.
  EXPECT_EQ(HexByte(std::int16_t{-1}), "FFFF");
}

// The text is taken as decimal, not hexadecimal, and only up to the first other character: "12abc"
// is 12, or "0C".
TEST(HexByte, DecimalTextIsReadAsANumber) {
  EXPECT_EQ(HexByte(std::string_view("885")), "375");
  EXPECT_EQ(HexByte(std::string_view("7")), "07");
  EXPECT_EQ(HexByte(std::string_view("")), "00");
  EXPECT_EQ(HexByte(std::string_view("12abc")), "0C");
}

TEST(HexWord, FillsToFourDigits) {
  EXPECT_EQ(HexWord(0), "0000");
  EXPECT_EQ(HexWord(300), "012C");
  EXPECT_EQ(HexWord(0x0375), "0375");
  EXPECT_EQ(HexWord(-1), "FFFF");
}

TEST(HexToBin, FourDigitsPerCharacter) {
  EXPECT_EQ(HexToBin("13"), "00010011");
  EXPECT_EQ(HexToBin("FC"), "11111100");
  EXPECT_EQ(HexToBin("a"), "1010");
  // A character that is no hexadecimal digit still yields four bits, so later positions do not
  // move.
  EXPECT_EQ(HexToBin("G"), "0000");
  EXPECT_EQ(HexToBin(""), "");
}

TEST(BinToHex, FillsTheCallersTextAndConverts) {
  struct Row { const char* in; const char* filled; const char* out; };
  // Zeros are added in front up to a multiple of four, so "101" becomes "0101" and gives 5.
  // Characters other than 1 count as 0 but stay in the text: "1x1z" reads as 1010, or A.
  const Row rows[] = {{"11110000", "11110000", "F0"}, {"101", "0101", "5"},
                      {"1111111", "01111111", "7F"}, {"100000010011", "100000010011", "813"},
                      {"", "", ""}, {"1x1z", "1x1z", "A"}};
  for (const Row& r : rows) {
    // A modifiable copy is needed because the function pads its argument in place.
    std::string bits = r.in;
    EXPECT_EQ(BinToHex(bits), r.out) << r.in;
    EXPECT_EQ(bits, r.filled) << r.in;
  }
}

}  // namespace
}  // namespace q7
