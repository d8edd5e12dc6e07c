// Squelch tone and code tables.
#include "service/codeplug/squelch.h"

#include <cstdio>

#include <gtest/gtest.h>

namespace zd418 {
namespace {

// Checks the tone and code tables from both sides: chosen values that must or must not be found,
// then sweeps over the whole number range that count the hits. The counts catch a missing or extra
// entry that the chosen values would miss. The sweeps also tie the functions together, since
// toneconv must undo tonefreq and each subset tone must be known to toneconv.
TEST(Squelch, TonefreqKnowsOnlyUpperCaseCodes) {
  struct Row {
    const char* code;
    bool ok;
    double hz;
  };
  for (const Row& r : {Row{"M1", true, 203.5}, Row{"XZ", true, 67.0}, Row{"OZ", true, 254.1},
                       Row{"2B", true, 118.8}, Row{"xz", false, -1}, Row{"0Z", false, -1},
                       Row{"X", false, -1}, Row{"XZ ", false, -1}, Row{"", false, -1}}) {
    // A failed lookup must leave the output alone, so -1 is still expected afterwards.
    double hz = -1;
    EXPECT_EQ(tonefreq(r.code, hz), r.ok) << r.code;
    EXPECT_DOUBLE_EQ(hz, r.hz) << r.code;
  }
}

TEST(Squelch, ToneconvNeedsTheExactValue) {
  struct Row {
    int tenths;
    const char* code;
  };
  for (const Row& r : {Row{1188, "2B"}, Row{1187, "--"}, Row{1189, "--"}, Row{670, "XZ"},
                       Row{669, "--"}, Row{2541, "OZ"}, Row{2542, "--"}, Row{0, "--"}}) {
    std::string code = "--";
    EXPECT_EQ(toneconv(code, r.tenths), std::string(r.code) != "--") << r.tenths;
    EXPECT_EQ(code, r.code) << r.tenths;
  }
}

TEST(Squelch, EveryToneRoundTrips) {
  int found = 0;
  for (int tenths = 0; tenths <= 3000; ++tenths) {
    std::string code;
    if (!toneconv(code, tenths)) continue;
    ++found;
    double hz = 0;
    ASSERT_TRUE(tonefreq(code, hz)) << code;
    // Adding 0.5 rounds, because a product such as 67.0 * 10 may fall just below the whole number.
    EXPECT_EQ(static_cast<int>(hz * 10 + 0.5), tenths) << code;
  }
  EXPECT_EQ(found, 42);
}

TEST(Squelch, Subset24) {
  // The text must be exactly four characters, padded with a blank: " 670" matches, while "670" and
  // "0670" do not.
  for (const char* t : {" 670", "1799", "2541", "1000", "2035"}) EXPECT_TRUE(toneset24(t)) << t;
  for (const char* t : {"1188", "670", "0670", " 670 ", "1862", ""}) EXPECT_FALSE(toneset24(t)) << t;
  int members = 0;
  for (int tenths = 0; tenths <= 9999; ++tenths) {
    char text[8];
    std::snprintf(text, sizeof text, "%4d", tenths);
    if (toneset24(text)) {
      ++members;
      std::string code;
      EXPECT_TRUE(toneconv(code, tenths)) << text;  // every subset tone is a table tone
    }
  }
  EXPECT_EQ(members, 24);
}

TEST(Squelch, DxqCodes) {
  // Codes are plain integers whose decimal digits are read as octal ones, so 754 means octal 754.
  for (int c : {23, 754, 25, 703, 365}) EXPECT_TRUE(dxqconv(c)) << c;
  for (int c : {36, 53, 755, 0, 22, 1000, -23}) EXPECT_FALSE(dxqconv(c)) << c;
  int valid = 0;
  for (int c = 0; c <= 777; ++c) {
    if (!dxqconv(c)) continue;
    ++valid;
    EXPECT_TRUE(c % 10 <= 7 && c / 10 % 10 <= 7) << c << " is not three octal digits";
  }
  EXPECT_EQ(valid, 84);
}

}  // namespace
}  // namespace zd418
