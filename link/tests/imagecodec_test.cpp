// Encode, decode and encode again: a decoded image gives back the same image, and the
// settings it carries come back unchanged.
#include <gtest/gtest.h>

#include "link/decoder.h"
#include "link/encoder.h"
#include "link/imagelayout.h"
#include "support/imagefixtures.h"

namespace q7 {
namespace {

// Sends models of known content through EncodeImage, DecodeImage and EncodeImage again, comparing
// both the image texts and the settings. The decoded model gets its Language before DecodeImage
// runs, because squelch words such as "Off" and "关闭" depend on it. Two builders supply the edge
// cases: rows with cleared cells, and options set near the ends of their ranges. The remaining
// tests look at the squelch and band lists themselves.
ImageModel withEmptyRows(int language) {
  ImageModel m = test::fullModel(language);
  for (std::size_t row : {1u, 2u, 7u, 16u}) {
    // Starts at column 1, so column 0 keeps the row's number.
    for (std::size_t col = 1; col <= 8; ++col) m.Form1.Grid1[row][col].clear();
  }
  return m;
}

ImageModel lowestOptions() {
  ImageModel m;
  m.Language = 1;
  // The two squelch columns differ on purpose, so a mix-up of receive and transmit shows.
  // 173.99375 is a multiple of 0.00625 (27839 steps) but not of 0.005, while 136.00000 is a
  // multiple of both.
  m.Form1.Grid1[5] = {"05", "136.00000", "Off", "173.99375", "D023N", "Low", "Off", "Narrow", "No"};
  m.Form1.Combo1 = m.Form1.BandIndex = 6;
  m.Form1.Combo2 = m.Form1.Combo3 = m.Form1.Combo4 = m.Form1.Combo9 = 0;
  m.Form1.Combo6 = m.Form1.Combo7 = m.Form1.Combo11 = m.Form1.Combo13 = m.Form1.Combo12 = 0;
  m.OptionText[4] = m.OptionText[9] = m.OptionText[10] = m.OptionText[11] = "0";
  m.OptionText[12] = "1";
  m.OptionText[13] = m.OptionText[14] = "1";
  m.OptionText[15] = "0";
  m.OptionText[19] = m.OptionText[20] = "0";
  m.DtmfSetup = {0, 0, 0, 100, 0, 0, 0, 0, 0};
  for (std::size_t i = 1; i <= 8; ++i) m.DtmfCodes[i].clear();
  m.HighPowerLevel = 0;
  m.LowPowerLevel = 255;
  m.Pf1Function = 0;
  m.Pf2Function = 11;
  return m;
}

}  // namespace

struct RoundTrip {
  const char* name;
  ImageModel model;
};

TEST(ImageCodec, EncodeDecodeEncodeIsTheSameImage) {
  const RoundTrip cases[] = {
      {"startUpChinese", ImageModel()},    {"fullChinese", test::fullModel(0)},
      {"fullEnglish", test::fullModel(1)}, {"emptyRows", withEmptyRows(1)},
      {"lowestOptions", lowestOptions()},
  };
  for (const RoundTrip& c : cases) {
    const std::string image = EncodeImage(c.model);
    ImageModel decoded;
    decoded.Language = c.model.Language;
    // A failed decode ends the whole test, as the comparisons below would mean nothing.
    ASSERT_EQ(DecodeImage(image, decoded), DecodeFault::none) << c.name;
    // Also catches a loss in encoded settings that are not compared one by one below.
    EXPECT_EQ(EncodeImage(decoded), image) << c.name;
    // Compared through a copy, because options 19 and 20 may change from empty to "0" while the
    // other options must come back exactly.
    std::array<std::string, 25> options = c.model.OptionText;
    for (std::size_t i : {19u, 20u}) {
      if (options[i].empty()) options[i] = "0";  // an empty resume delay is stored as 0
    }
    EXPECT_EQ(decoded.OptionText, options) << c.name;
    for (std::size_t row = 1; row <= kChannelCount; ++row) {
      // A row without a transmit frequency shows its "off" transmit squelch as empty.
      if (c.model.Form1.Grid1[row][3].empty()) continue;
      EXPECT_EQ(decoded.Form1.Grid1[row], c.model.Form1.Grid1[row]) << c.name << " row " << row;
    }
    EXPECT_EQ(decoded.DtmfSetup, c.model.DtmfSetup) << c.name;
    EXPECT_EQ(decoded.DtmfCodes, c.model.DtmfCodes) << c.name;
    EXPECT_EQ(decoded.TestFrequency, c.model.TestFrequency) << c.name;
    EXPECT_EQ(decoded.EmbeddedInfo, c.model.EmbeddedInfo) << c.name;
    EXPECT_EQ(decoded.CommPassword, c.model.CommPassword) << c.name;
    EXPECT_EQ(decoded.Form1.Combo1, c.model.Form1.Combo1) << c.name;
    EXPECT_EQ(decoded.Form1.Combo13, c.model.Form1.Combo13) << c.name;
    EXPECT_EQ(decoded.Pf2Function, c.model.Pf2Function) << c.name;
    EXPECT_EQ(decoded.HighPowerLevel, c.model.HighPowerLevel) << c.name;
  }
}

TEST(ImageCodec, EverySquelchItemComesBackAsItself) {
  for (int language : {0, 1}) {
    for (int item = 0; item < kSquelchItemCount; ++item) {
      ImageModel m;
      m.Language = language;
      const std::string text = squelchItemText(item, language);
      // Both frequencies are filled in, since a row without a transmit frequency would show its
      // transmit squelch as empty.
      m.Form1.Grid1[3] = {"03", "438.00000", text, "438.00000", text, "", "", "", ""};
      ImageModel decoded;
      decoded.Language = language;
      ASSERT_EQ(DecodeImage(EncodeImage(m), decoded), DecodeFault::none);
      EXPECT_EQ(decoded.Form1.Grid1[3][2], text) << "item " << item;
      EXPECT_EQ(decoded.Form1.Grid1[3][4], text) << "item " << item;
    }
  }
}

// The checked items mark the borders of the list: 0 is "Off", 1 to 50 run from 67.0 to 254.1, 51
// to 155 are codes ending in N, and 156 to 260 codes ending in I. D023N and D023I are thus 105
// items apart. A number on either side of the list gives an empty text.
TEST(ImageCodec, SquelchListHasItsItems) {
  EXPECT_EQ(squelchItemText(0, 0), "关闭");
  EXPECT_EQ(squelchItemText(0, 1), "Off");
  EXPECT_EQ(squelchItemText(1, 0), "67.0");
  EXPECT_EQ(squelchItemText(50, 1), "254.1");
  EXPECT_EQ(squelchItemText(51, 1), "D023N");
  EXPECT_EQ(squelchItemText(155, 1), "D754N");
  EXPECT_EQ(squelchItemText(156, 1), "D023I");
  EXPECT_EQ(squelchItemText(260, 0), "D754I");
  EXPECT_EQ(squelchItemText(261, 0), "");
  EXPECT_EQ(squelchItemText(-1, 0), "");
}

TEST(ImageCodec, ListTablesAreWellFormed) {
  for (std::size_t i = 0; i < kSquelchCodes.size(); ++i) {
    EXPECT_EQ(kSquelchCodes[i].find_first_not_of("01234567"), std::string_view::npos)
        << kSquelchCodes[i];
    if (i > 0) {
      // Strictly rising, so a code listed twice fails as well.
      EXPECT_LT(kSquelchCodes[i - 1], kSquelchCodes[i]);
    }
  }
  for (std::size_t i = 0; i < kSquelchTones.size(); ++i) {
    std::string_view t = kSquelchTones[i];
    EXPECT_EQ(t[t.size() - 2], '.') << t;
    if (i > 0) {
      // Compared as numbers, because as text "100.0" would sort before "67.0".
      EXPECT_LT(std::stod(std::string(kSquelchTones[i - 1])), std::stod(std::string(t)));
    }
  }
  for (std::size_t i = 0; i < kBandCodes.size(); ++i) {
    // Looking up an entry's code must lead back to its own position, so two entries sharing a code
    // would fail.
    EXPECT_EQ(bandIndexOfCode(kBandCodes[i].code), static_cast<int>(i));
  }
  EXPECT_EQ(bandIndexOfCode(0x99), -1);
}

}  // namespace q7
