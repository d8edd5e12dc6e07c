// The image encoder: the start-up image byte by byte, and the field encodings.
#include "link/encoder.h"

#include <gtest/gtest.h>

#include "link/imagelayout.h"
#include "support/imagefixtures.h"

namespace q7 {
namespace {

using test::Bytes;
using test::bytesOfHex;

// The image of a freshly started tool, written out from the layout table.
Bytes startUpImage() {
  Bytes b;
  // 0xFF marks an empty field, so only the bytes that differ from it need to be set below.
  b.fill(0xFF);
  for (std::size_t n = 0; n < 16; ++n) {  // empty records: FF x 12, F8 F0 FC FF
    b[n * 16 + 12] = 0xF8;
    b[n * 16 + 13] = 0xF0;
    b[n * 16 + 14] = 0xFC;
    b[n * 16 + 15] = 0xFF;
  }
  const std::uint8_t dtmf[8] = {0x00, 0x01, 0x00, 0x01, 0x01, 0x01, 0x00, 0x00};
  for (std::size_t i = 0; i < 8; ++i) b[0x100 + i] = dtmf[i];
  b[0x10D] = 0x0A;  // PF1 function 10
  b[0x10E] = 0x00;
  // 0x11F..0x12F: voice prompt 1, time-out item 11 (+1), pre-alert 0, PTT ID 1, constant 0,
  // squelch level 4, battery save 1, beep 1, two unticked boxes, VOX off, gain 0, delay 0,
  // VOX tone 1, FF, duplicate "1", FF.
  const std::uint8_t options[17] = {0x01, 0x0C, 0x00, 0x01, 0x00, 0x04, 0x01, 0x01, 0x00,
                                    0x00, 0x00, 0x00, 0x00, 0x01, 0xFF, 0xFF, 0xFF};
  // The 17 bytes run from 0x11F to 0x12F and end just before the BOT ID.
  for (std::size_t i = 0; i < 17; ++i) b[0x11F + i] = options[i];
  b[0x130] = 0x31;  // BOT ID "1"
  b[0x140] = 0x32;  // EOT ID "2"
  // priority 0, channel 1, retrace A 1, retrace B 1, return channel 1, two empty delays.
  const std::uint8_t scan[9] = {0x00, 0x01, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00};
  for (std::size_t i = 0; i < 9; ++i) b[0x150 + i] = scan[i];
  b[0x16E] = 0x00;
  b[0x16F] = 0x00;
  b[0x173] = 0xD0;
  b[0x178] = 0x5C;
  test::putAscii(b, 0x1A8, "TW518");
  // The high digit is the band item plus one, so 0x33 stands for item 2. The same byte is repeated
  // at 0x33C, and both must change together.
  b[0x1AD] = 0x33;
  b[0x1AE] = 0xF8;
  // The eight codes default to "1" to "8", one digit at the start of each 16-byte slot.
  for (std::size_t i = 0; i < 8; ++i) b[0x1F0 + i * 16] = static_cast<std::uint8_t>(0x31 + i);
  test::putAscii(b, 0x330, "RJBN827");
  b[0x33C] = 0x33;
  test::putAscii(b, 0x340, "17483952");
  // These bytes close the image: 0x350 is 848, its full length in bytes.
  for (std::size_t i = 0x348; i < 0x350; ++i) b[i] = 0x88;
  return b;
}

// The expected bytes come from literal offsets rather than from the encoder's layout constants, so
// a wrong constant cannot hide itself.
TEST(EncodeImage, StartUpDefaultsGiveTheStartUpImage) {
  std::string hex = EncodeImage(ImageModel());
  // 848 bytes at two digits each. This is an ASSERT so that text of the wrong length is never
  // turned into bytes.
  ASSERT_EQ(hex.size(), 1696u);
  EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos);
  Bytes got = bytesOfHex(hex);
  Bytes want = startUpImage();
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i], want[i]) << "offset 0x" << std::hex << i;
  }
}

// One channel in row 1 (record at 0); the row's cells are set from the table.
struct ChannelCase {
  const char* name;
  std::array<const char*, 8> cells;  // columns 1..8, English items
  std::array<std::uint8_t, 14> record;
  // Compared as the whole byte, so a bit set for one of channels 2 to 8 fails as well.
  std::uint8_t scanBit;  // of channel 1 at 0x16E
};

TEST(EncodeImage, ChannelRecords) {
  // Tones are stored in tenths: 100.0 is 1000, or 0x03E8, written E8 03, and 88.46 rounds to 885,
  // or 0x0375. A code adds its octal digits to 0x2800, and 0x8000 for "I": D023I is 0xA813,
  // written 13 A8. In the list columns only "Low", "Off", "Narrow" and "No" clear their bits, so
  // the unknown texts x, y, z and w encode like "Hight", "Carrow", "Wide" and "Have".
  const ChannelCase cases[] = {
      {"offBothWays",
       {"438.12500", "Off", "438.12500", "Off", "Hight", "Off", "Wide", "Have"},
       {0x00, 0x25, 0x81, 0x43, 0x00, 0x25, 0x81, 0x43, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0, 0xF0},
       0x01},
      {"tonesLowNarrow",
       {"145.00625", "100.0", "", "67.0", "Low", "Off", "Narrow", "No"},
       {0x25, 0x06, 0x50, 0x14, 0xFF, 0xFF, 0xFF, 0xFF, 0xE8, 0x03, 0x9E, 0x02, 0xF0, 0xC0},
       0x00},
      {"codesCarrier",
       {"045.00000", "D754N", "000.00000", "D023I", "Hight", "Carrow", "Wide", "Have"},
       {0x00, 0x00, 0x50, 0x04, 0x00, 0x00, 0x00, 0x00, 0xEC, 0x29, 0x13, 0xA8, 0xF8, 0xF0},
       0x01},
      {"shortFrequencyTexts",
       {"45.00000", "88.5", "0.00000", "0.5", "Hight", "Off", "Wide", "Have"},
       {0x00, 0x00, 0x50, 0x04, 0x00, 0x00, 0x00, 0x00, 0x75, 0x03, 0x05, 0x00, 0xF0, 0xF0},
       0x01},
      {"toneRoundsToTenths",
       {"400.00000", "88.46", "400.00000", "254.14", "Low", "Off", "Wide", "No"},
       {0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x40, 0x75, 0x03, 0xED, 0x09, 0xF0, 0xD0},
       0x00},
      {"codeWithDigit8IsNone",
       {"400.00000", "D089N", "400.00000", "D12N", "Low", "Off", "Wide", "No"},
       {0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x40, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0, 0xD0},
       0x00},
      {"otherTextsAreNoSquelch",
       {"400.00000", "关闭", "1000000", "abc", "x", "y", "z", "w"},
       {0x00, 0x00, 0x00, 0x40, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF8, 0xF0},
       0x01},
      {"oddNibblesKept",
       {"43A.1B500", "Off", "1000.00000", "Off", "Low", "Off", "Narrow", "No"},
       {0x00, 0xB5, 0xA1, 0x43, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0, 0xC0},
       0x00},
  };
  for (const ChannelCase& c : cases) {
    ImageModel m;
    m.Language = 1;
    for (std::size_t col = 1; col <= 8; ++col) m.Form1.Grid1[1][col] = c.cells[col - 1];
    Bytes b = bytesOfHex(EncodeImage(m));
    for (std::size_t i = 0; i < 14; ++i) EXPECT_EQ(b[i], c.record[i]) << c.name << " byte " << i;
    // The last two bytes of a record do not depend on the cells.
    EXPECT_EQ(b[14], 0xFC) << c.name;
    EXPECT_EQ(b[15], 0xFF) << c.name;
    EXPECT_EQ(b[0x16E], c.scanBit) << c.name;
    // Byte 12 of record 2 would move if a cell of record 1 were written with too many or too few
    // digits.
    EXPECT_EQ(b[16 + 12], 0xF8) << c.name << ": the next record stays in place";
  }
}

// List items are compared in the model's language only. The English "Off" in a Chinese model is
// not the off item, but it is no tone or code either, so it still ends as 0xFF.
TEST(EncodeImage, ListCellsFollowTheLanguageInForce) {
  ImageModel m;
  m.Language = 0;
  m.Form1.Grid1[2] = {"02", "438.00000", "关闭", "438.00000", "Off", "低", "关闭", "窄带", "无"};
  Bytes b = bytesOfHex(EncodeImage(m));
  // Row 2 has its record at offset 16; its squelch words start 8 and 10 bytes in.
  EXPECT_EQ(b[16 + 8], 0xFF);   // the Chinese off item
  EXPECT_EQ(b[16 + 10], 0xFF);  // the English off text is no tone either
  EXPECT_EQ(b[16 + 12], 0xF0);
  EXPECT_EQ(b[16 + 13], 0xC0);
  // Row 2 would own bit 0x02; the Chinese "no" item leaves it clear.
  EXPECT_EQ(b[0x16E], 0x00);
}

TEST(EncodeImage, ScanAddBits) {
  ImageModel m;
  m.Language = 1;
  // Rows 1 and 9 both use the lowest bit, each in its own byte, which shows where the second byte
  // begins.
  for (std::size_t row : {1u, 9u})
    m.Form1.Grid1[row] = {"", "400.00000", "", "", "", "", "", "", "Have"};
  Bytes b = bytesOfHex(EncodeImage(m));
  EXPECT_EQ(b[0x16E], 0x01);
  EXPECT_EQ(b[0x16F], 0x01);
  // Fourteen of these rows have no frequency, yet their bits are set. The encoder looks at the
  // scan cell alone; it is the decoder that ignores bits of rows without a frequency.
  for (std::size_t row = 1; row <= 16; ++row) m.Form1.Grid1[row][8] = "Have";
  b = bytesOfHex(EncodeImage(m));
  EXPECT_EQ(b[0x16E], 0xFF);
  EXPECT_EQ(b[0x16F], 0xFF);
}

// Out-of-range and special values must still fill exactly their own bytes, since one digit too
// many would shift all later offsets.
TEST(EncodeImage, SettingsBytes) {
  ImageModel m;
  // Stored in units of ten with the rest cut off: 359 gives 35, or 0x23.
  m.DtmfSetup[3] = 359;
  // Stored as the character of the digit, so 3 becomes 0x33.
  m.DtmfSetup[7] = 3;
  // Duplicate "0" clears only the lowest bit and gives 0xFE. Retrace "0" becomes 0xFF, which the
  // decoder skips. The delays are 16-bit with the low byte first: 300 is 0x012C, written 2C 01,
  // and -1 is FF FF.
  test::setOptionTexts(m, {{10, "0"}, {13, "0"}, {19, "300"}, {20, "-1"}});
  // The item is stored plus one, so no selection, -1, becomes 0.
  m.Form1.Combo3 = -1;
  m.Form1.Combo1 = 6;
  // 300 is 0x12C, so 0x2C remains.
  m.Form1.Combo2 = 300;  // a stray value: stored as its low byte, nothing moves
  Bytes b = bytesOfHex(EncodeImage(m));
  EXPECT_EQ(b[0x102], 0x23);
  EXPECT_EQ(b[0x106], 0x33);
  EXPECT_EQ(b[0x12E], 0xFE);
  EXPECT_EQ(b[0x152], 0xFF);
  EXPECT_EQ(b[0x155], 0x2C);
  EXPECT_EQ(b[0x156], 0x01);
  EXPECT_EQ(b[0x157], 0xFF);
  EXPECT_EQ(b[0x158], 0xFF);
  EXPECT_EQ(b[0x120], 0x00);
  EXPECT_EQ(b[0x1AD], 0x73);
  EXPECT_EQ(b[0x33C], 0x73);
  EXPECT_EQ(b[0x11F], 0x2C);
  // Still the start-up value, two bytes behind the stray one, so nothing has shifted.
  EXPECT_EQ(b[0x121], 0x00);
}

// Reading stops at the first character that does not belong to a number, and a text without a
// leading number counts as 0. The result is then limited to the signed 16-bit range: "99999"
// becomes 32767, or 0x7FFF, and "-99999" becomes -32768, or 0x8000.
TEST(EncodeImage, ResumeDelayTextsAreReadAsANumericPrefix) {
  struct Row {
    const char* text;
    std::uint8_t low, high;
  };
  const Row rows[] = {{"", 0x00, 0x00},       {"abc", 0x00, 0x00}, {"12s", 0x0C, 0x00},
                      {" 45", 0x2D, 0x00},    {"-2", 0xFE, 0xFF},  {"99999", 0xFF, 0x7F},
                      {"-99999", 0x00, 0x80}, {"1.9", 0x01, 0x00}};
  for (const Row& r : rows) {
    ImageModel m;
    m.OptionText[19] = r.text;
    Bytes b = bytesOfHex(EncodeImage(m));
    EXPECT_EQ(b[0x155], r.low) << r.text;
    EXPECT_EQ(b[0x156], r.high) << r.text;
  }
}

// One table serves both named text members and OptionText elements; the null pointer tells the
// loop to use the element number instead.
struct TextCase {
  const char* name;
  std::string ImageModel::*field;  // a text field, or null for an OptionText element
  std::size_t element;
  const char* text;
  std::size_t offset;
  std::vector<std::uint8_t> bytes;  // then 0xFF up to the width
  std::size_t width;
};

TEST(EncodeImage, TextFields) {
  // The password loses blanks at both ends, so one made only of blanks is stored as empty. Longer
  // texts are cut at the width. A character outside Latin-1 takes one byte as a question mark, so
  // what follows it stays in place.
  const TextCase cases[] = {
      {"passwordOfFour", &ImageModel::CommPassword, 0, "  ab1 ", 0x1B0, {'a', 'b', '1'}, 16},
      {"passwordOfSpaces", &ImageModel::CommPassword, 0, "    ", 0x1B0, {}, 16},
      {"passwordCutAt16",
       &ImageModel::CommPassword,
       0,
       "0123456789ABCDEFGH",
       0x1B0,
       {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'},
       16},
      {"idCodeCut",
       nullptr,
       16,
       "ABCDEFGHIJKL",
       0x110,
       {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J'},
       10},
      {"latin1AndOthers", nullptr, 17, "é中z", 0x130, {0xE9, '?', 'z'}, 16},
      {"eotEmpty", nullptr, 18, "", 0x140, {}, 16},
  };
  for (const TextCase& c : cases) {
    ImageModel m;
    if (c.field)
      m.*c.field = c.text;
    else
      m.OptionText[c.element] = c.text;
    Bytes b = bytesOfHex(EncodeImage(m));
    for (std::size_t i = 0; i < c.width; ++i) {
      std::uint8_t want = i < c.bytes.size() ? c.bytes[i] : 0xFF;
      EXPECT_EQ(b[c.offset + i], want) << c.name << " position " << i;
    }
    // The first byte behind the field must equal that of the default image, which shows that a cut
    // text did not spill over.
    EXPECT_EQ(bytesOfHex(EncodeImage(ImageModel()))[c.offset + c.width], b[c.offset + c.width])
        << c.name << ": the next field stays";
  }
}

// The digit 0 is stored as 0x3A, so "1050" becomes 31 3A 35 3A, and the decoder turns the colon
// back into 0.
TEST(EncodeImage, DtmfCodesStoreZeroAsColon) {
  ImageModel m;
  m.DtmfCodes[1] = "1050";
  // Twenty digits are cut to the 16 of the slot. Code 8 is the last one, so an overrun would reach
  // the test frequencies at 0x270.
  m.DtmfCodes[8] = std::string(20, '7');
  Bytes b = bytesOfHex(EncodeImage(m));
  const std::uint8_t want[5] = {0x31, 0x3A, 0x35, 0x3A, 0xFF};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(b[0x1F0 + i], want[i]);
  for (std::size_t i = 4; i < 16; ++i) EXPECT_EQ(b[0x1F0 + i], 0xFF);
  for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(b[0x1F0 + 7 * 16 + i], 0x37);
  EXPECT_EQ(b[0x270], 0xFF);
}

TEST(EncodeImage, TestFrequenciesAndEmbeddedLines) {
  ImageModel m;
  m.TestFrequency[1][1] = "438.12500";
  // A frequency of zero is a real value and gives 00 bytes, while an empty text gives FF bytes.
  m.TestFrequency[16][2] = "0.00000";
  // Forty characters are cut to 32; the "R" at 0x330 shows that the field behind is intact.
  m.EmbeddedInfo[2] = std::string(40, 'q');
  Bytes b = bytesOfHex(EncodeImage(m));
  const std::uint8_t rx1[4] = {0x00, 0x25, 0x81, 0x43};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(b[0x270 + i], rx1[i]);
  for (std::size_t i = 4; i < 8; ++i) EXPECT_EQ(b[0x270 + i], 0xFF);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(b[0x270 + 15 * 8 + 4 + i], 0x00);
  for (std::size_t i = 0; i < 32; ++i) EXPECT_EQ(b[0x310 + i], 'q');
  EXPECT_EQ(b[0x330], 'R');
}

}  // namespace
}  // namespace q7
