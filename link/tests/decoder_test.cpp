// The image decoder: channel records, the range rules of the option bytes, text fields, the
// option windows' controls, and its input checks.
#include "link/decoder.h"

#include <functional>
#include <gtest/gtest.h>

#include "link/encoder.h"
#include "link/imagelayout.h"
#include "support/imagefixtures.h"

namespace q7 {
namespace {

using test::Bytes;

// Feeds DecodeImage with hand-made image bytes and compares the model it fills. A case starts from
// the encoding of a default model, a few bytes are overwritten at the offsets under test, and the
// result is read back. Target models often hold other values beforehand, which tells a field that
// was skipped from one that was cleared. Language is set before decoding, because item texts are
// written in it. The last two tests work on the text itself: refusals, letter case and length.
Bytes startUpBytes() { return test::bytesOfHex(EncodeImage(ImageModel())); }

// A failed ASSERT_EQ leaves only this helper, so the calling test runs on and checks a model whose
// decode was refused.
void decodeInto(const Bytes& bytes, ImageModel& m) {
  ASSERT_EQ(DecodeImage(test::hexOf(bytes), m), DecodeFault::none);
}

struct RecordCase {
  const char* name;
  // Bytes 0-3 and 4-7 are the frequencies of columns 1 and 3, lowest digit pair first: 00 25 81 43
  // reads 438.12500. Bytes 8-9 and 10-11 are the codes of columns 2 and 4, low byte first. Bit
  // 0x08 of byte 12 picks column 6; bits 0x20 and 0x10 of byte 13 pick columns 5 and 7.
  std::array<std::uint8_t, 14> record;
  std::array<const char*, 8> cells;  // columns 1..8, English items
  std::array<int, 5> index;          // ChannelCellIndex of columns 2, 4, 5, 6, 7 afterwards
};

TEST(DecodeImage, ChannelRecords) {
  const RecordCase cases[] = {
      {"offAndLowItems",
       {0x00, 0x25, 0x81, 0x43, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x13, 0x28, 0xF0, 0xC0},
       {"438.12500", "Off", "", "D023N", "Low", "Off", "Narrow", "No"},
       {0, 7, 0, 0, 0}},
      {"highItemsAndCodes",
       {0x25, 0x06, 0x50, 0x14, 0x00, 0x00, 0x50, 0x04, 0xEC, 0xA9, 0xFF, 0xFF, 0xF8, 0xF0},
       {"145.00625", "D754I", "045.00000", "Off", "Hight", "Carrow", "Wide", "No"},
       {7, 0, 1, 1, 1}},
      {"tonesAndAShortCode",
       {0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x40, 0x05, 0x00, 0xE8, 0x03, 0xF0, 0xD0},
       {"400.00000", "0.5", "400.00000", "100.0", "Low", "Off", "Wide", "No"},
       {7, 7, 0, 0, 1}},
      {"unsignedToneAndCodeWithoutBit11",
       {0x00, 0x00, 0x00, 0x40, 0x00, 0xB5, 0xA1, 0x43, 0x00, 0x80, 0x07, 0x20, 0xF0, 0xE0},
       {"400.00000", "3276.8", "43A.1B500", "D007N", "Hight", "Off", "Narrow", "No"},
       {7, 7, 1, 0, 0}},
      {"emptyRecordBlanksTheRow",
       {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x40, 0x13, 0x28, 0x13, 0x28, 0xF8, 0xF0},
       {"", "", "", "", "", "", "", ""},
       {7, 7, 7, 7, 7}},
  };
  for (const RecordCase& c : cases) {
    Bytes b = startUpBytes();
    std::copy(c.record.begin(), c.record.end(), b.begin());
    ImageModel m;
    m.Language = 1;
    // The x cells show that a blank was really written; column 0 holds the row number, which
    // decoding must keep.
    m.Form1.Grid1[1] = {"01", "x", "x", "x", "x", "x", "x", "x", "x"};
    // 7 marks an index the decoder left alone: a tone or code has no list position, so only Off
    // sets columns 2 and 4 to 0, and an empty record changes none of the five.
    for (int& i : m.Form1.ChannelCellIndex[1]) i = 7;
    decodeInto(b, m);
    for (std::size_t col = 1; col <= 8; ++col)
      EXPECT_EQ(m.Form1.Grid1[1][col], c.cells[col - 1]) << c.name << " column " << col;
    const std::size_t cols[5] = {2, 4, 5, 6, 7};
    for (std::size_t k = 0; k < 5; ++k)
      EXPECT_EQ(m.Form1.ChannelCellIndex[1][cols[k]], c.index[k]) << c.name << " index " << cols[k];
    EXPECT_EQ(m.Form1.Grid1[1][0], "01") << c.name;
  }
}

TEST(DecodeImage, OffAndListItemsFollowTheLanguage) {
  Bytes b = startUpBytes();
  const std::uint8_t record[14] = {0x00, 0x25, 0x81, 0x43, 0x00, 0x25, 0x81,
                                   0x43, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0, 0xC0};
  std::copy(std::begin(record), std::end(record), b.begin());
  // Bit 0 of 0x16E belongs to row 1, so its column 8 becomes the item with index 1.
  b[0x16E] = 0x01;
  ImageModel m;  // Language 0
  decodeInto(b, m);
  const std::array<std::string, 9> want = {"01", "438.12500", "关闭", "438.12500", "关闭",
                                           "低", "关闭",      "窄带", "有"};
  EXPECT_EQ(m.Form1.Grid1[1], want);
  EXPECT_EQ(m.Form1.ChannelCellIndex[1][8], 1);
}

TEST(DecodeImage, ScanAddOnlyForRowsWithAFrequency) {
  ImageModel source;
  source.Language = 1;
  // These rows are the first and last of each flag byte: 0x16E serves rows 1 to 8, 0x16F rows 9 to
  // 16.
  for (std::size_t row : {1u, 8u, 9u, 16u})
    source.Form1.Grid1[row] = {
        "", "400.00000", "Off", "400.00000", "Off", "Low", "Off", "Wide", row < 9 ? "Have" : "No"};
  Bytes b = test::bytesOfHex(EncodeImage(source));
  b[0x16F] = 0xFF;   // bits for rows 9..16, two of them with a frequency
  // OR keeps the bits encoded for rows 1 and 8, which are checked below.
  b[0x16E] |= 0x02;  // row 2 has no frequency
  ImageModel m;
  m.Language = 1;
  // Preset so that the empty text expected later proves the cell is cleared although its bit is
  // set.
  m.Form1.Grid1[2][8] = "Have";
  decodeInto(b, m);
  EXPECT_EQ(m.Form1.Grid1[1][8], "Have");
  EXPECT_EQ(m.Form1.Grid1[8][8], "Have");
  EXPECT_EQ(m.Form1.Grid1[9][8], "Have");
  EXPECT_EQ(m.Form1.Grid1[16][8], "Have");
  EXPECT_EQ(m.Form1.ChannelCellIndex[16][8], 1);
  EXPECT_EQ(m.Form1.Grid1[2][8], "");
  EXPECT_EQ(m.Form1.Grid1[10][8], "");
}

// A byte set in the start-up image, decoded over the full test model (non-default values),
// and what the read-back shows afterwards.
struct RangeCase {
  const char* name;
  std::vector<std::pair<std::size_t, std::uint8_t>> bytes;
  std::function<std::string(const ImageModel&)> read;
  const char* want;
};

std::string n(int v) { return std::to_string(v); }

// An out-of-range byte is no decode fault: the field keeps what fullModel put there, so rate byte
// 4 leaves 3, while rate byte 2 is taken. Time-out is stored one lower than its byte, and byte 0
// gives -1.
TEST(DecodeImage, RangeRulesSkipOutOfRangeFields) {
  auto dtmf = [](std::size_t i) { return [i](const ImageModel& m) { return n(m.DtmfSetup[i]); }; };
  // fullModel sets OptionText but not Form5, so the part after the slash shows that the control is
  // filled even when the byte is skipped: priority channel 17 gives 16/15, the control counting
  // from 0.
  auto option = [](std::size_t i, int Form5Values::*list) {
    return [i, list](const ImageModel& m) { return m.OptionText[i] + "/" + n(m.Form5.*list); };
  };
  auto form1 = [](int Form1Values::*c) {
    return [c](const ImageModel& m) { return n(m.Form1.*c); };
  };
  auto receiveDelay = [](const ImageModel& m) { return m.OptionText[19] + "/" + m.Form5.Text5; };
  // First digit delay byte 10 becomes 100, while 9 and 101 leave 1000. Resume spans two bytes, low
  // first: 2B 01 is 299 and is taken, 2D 01 is 301 and is not. Group call takes an ASCII digit,
  // reads 0xFF as 0 and ignores a letter.
  const RangeCase cases[] = {
      {"dtmfRate4", {{0x100, 4}}, dtmf(1), "3"},
      {"dtmfRate2", {{0x100, 2}}, dtmf(1), "2"},
      {"firstDigitDelay9", {{0x102, 9}}, dtmf(3), "1000"},
      {"firstDigitDelay10", {{0x102, 10}}, dtmf(3), "100"},
      {"firstDigitDelay101", {{0x102, 101}}, dtmf(3), "1000"},
      {"dKey17", {{0x104, 17}}, dtmf(5), "16"},
      {"groupCallFF", {{0x106, 0xFF}}, dtmf(7), "0"},
      {"groupCallDigit", {{0x106, '7'}}, dtmf(7), "7"},
      {"groupCallLetter", {{0x106, 'A'}}, dtmf(7), "9"},
      {"autoReset16", {{0x107, 16}}, dtmf(8), "15"},
      {"pf1Of12",
       {{0x10D, 12}},
       [](const ImageModel& m) { return n(m.Pf1Function) + "/" + n(m.Form6.Combo1); },
       "11/11"},
      {"pf2Of3",
       {{0x10E, 3}},
       [](const ImageModel& m) { return n(m.Pf2Function) + "/" + n(m.Form6.Combo2); },
       "3/3"},
      {"voicePrompt3", {{0x11F, 3}}, form1(&Form1Values::Combo2), "2"},
      {"timeOut0", {{0x120, 0}}, form1(&Form1Values::Combo3), "-1"},
      {"timeOut40", {{0x120, 40}}, form1(&Form1Values::Combo3), "39"},
      {"timeOut41", {{0x120, 41}}, form1(&Form1Values::Combo3), "39"},
      {"timeOut1", {{0x120, 1}}, form1(&Form1Values::Combo3), "0"},
      {"squelchLevel10", {{0x124, 10}}, form1(&Form1Values::Combo9), "9"},
      {"check3Of2", {{0x127, 2}}, form1(&Form1Values::Check3), "1"},
      {"voxGain11", {{0x12A, 11}}, form1(&Form1Values::Combo13), "10"},
      {"voxDelay6", {{0x12B, 6}}, form1(&Form1Values::Combo12), "5"},
      {"pttId3", {{0x122, 3}}, option(4, &Form5Values::Combo4), "2/2"},
      {"pttId0", {{0x122, 0}}, option(4, &Form5Values::Combo4), "0/0"},
      {"voxTone2", {{0x12C, 2}}, [](const ImageModel& m) { return m.OptionText[9]; }, "0"},
      {"duplicateEven", {{0x12E, 0x10}}, option(10, &Form5Values::Combo10), "0/0"},
      {"duplicateOdd", {{0x12E, 0x01}}, option(10, &Form5Values::Combo10), "1/1"},
      {"priority3", {{0x150, 3}}, option(11, &Form5Values::Combo11), "1/1"},
      {"priorityChannel0", {{0x151, 0}}, option(12, &Form5Values::Combo12), "16/15"},
      {"priorityChannel17", {{0x151, 17}}, option(12, &Form5Values::Combo12), "16/15"},
      {"priorityChannel1", {{0x151, 1}}, option(12, &Form5Values::Combo12), "1/0"},
      {"retraceFF", {{0x152, 0xFF}}, option(13, &Form5Values::Combo13), "91/91"},
      {"retrace92", {{0x152, 92}}, option(13, &Form5Values::Combo13), "91/91"},
      {"retrace0", {{0x153, 0}}, option(14, &Form5Values::Combo14), "0/0"},
      {"returnChannel4", {{0x154, 4}}, option(15, &Form5Values::Combo15), "3/3"},
      {"resume301", {{0x155, 0x2D}, {0x156, 0x01}}, receiveDelay, "300/300"},
      {"resumeFFFF", {{0x155, 0xFF}, {0x156, 0xFF}}, receiveDelay, "300/300"},
      {"resume8000", {{0x155, 0x00}, {0x156, 0x80}}, receiveDelay, "300/300"},
      {"resume299", {{0x155, 0x2B}, {0x156, 0x01}}, receiveDelay, "299/299"},
      {"band99",
       {{0x1AD, 0x99}},
       [](const ImageModel& m) { return n(m.Form1.BandIndex) + "/" + n(m.Form1.Combo1); },
       "5/5"},
      {"band21",
       {{0x1AD, 0x21}},
       [](const ImageModel& m) { return n(m.Form1.BandIndex) + "/" + n(m.Form1.Combo1); },
       "1/1"},
      {"highPowerAlways",
       {{0x173, 0xFF}},
       [](const ImageModel& m) {
         return n(m.HighPowerLevel) + "/" + n(m.Form2.Slider1) + "/" + m.Form2.Lblpower1;
       },
       "255/255/255"},
      {"lowPowerAlways",
       {{0x178, 0x07}},
       [](const ImageModel& m) {
         return n(m.LowPowerLevel) + "/" + n(m.Form2.Slider3) + "/" + m.Form2.Lblpower3;
       },
       "7/7/7"},
  };
  for (const RangeCase& c : cases) {
    Bytes b = startUpBytes();
    for (auto [offset, value] : c.bytes) b[offset] = value;
    // Built anew for each case, or a value left by an earlier case could pass for one the decoder
    // kept.
    ImageModel m = test::fullModel(1);
    ASSERT_EQ(DecodeImage(test::hexOf(b), m), DecodeFault::none) << c.name;
    EXPECT_EQ(c.read(m), c.want) << c.name;
  }
}

TEST(DecodeImage, TextFieldsAndTheirWindows) {
  Bytes b = startUpBytes();
  // Codes are 16 bytes apart from 0x1F0; 0x3A is read as the digit 0, so this code becomes 100.
  test::putAscii(b, 0x1F0 + 16, "1::");  // DTMF code 2: 0x31 0x3A 0x3A
  test::putAscii(b, 0x110, "AB");
  // An 0xFF inside the field is skipped and does not end the text, hence ABC.
  b[0x113] = 'C';  // after a gap of 0xFF
  b[0x130] = 0xE9;
  // All 32 bytes are used, so no 0xFF ends the text: reading must stop at 0x310, where the second
  // line begins.
  test::putAscii(b, 0x2F0, std::string(32, 'L'));
  test::putAscii(b, 0x310, "two");
  ImageModel m = test::fullModel(1);
  // Set so that the 0 expected at the end shows that a successful decode resets it.
  m.DebugUnlocked = 1;
  decodeInto(b, m);
  EXPECT_EQ(m.DtmfCodes[1], "1");
  EXPECT_EQ(m.DtmfCodes[2], "100");
  EXPECT_EQ(m.OptionText[16], "ABC");
  EXPECT_EQ(m.OptionText[17], "é");
  EXPECT_EQ(m.OptionText[18], "2");
  EXPECT_EQ(m.CommPassword, "");
  EXPECT_EQ(m.Form1.Text2, "");
  EXPECT_EQ(m.EmbeddedInfo[1], std::string(32, 'L'));
  EXPECT_EQ(m.Form7.Text1, std::string(32, 'L'));
  EXPECT_EQ(m.Form7.Text2, "two");
  EXPECT_EQ(m.TestFrequency[1][1], "");
  EXPECT_EQ(m.Form4.mfgrid1[3][2], "");
  EXPECT_EQ(m.DebugUnlocked, 0);
}

TEST(DecodeImage, PasswordAndTestFrequenciesReachTheirControls) {
  Bytes b = startUpBytes();
  test::putAscii(b, 0x1B0, "0123456789abcdef");
  const std::uint8_t rx[4] = {0x00, 0x25, 0x81, 0x43};
  // Each row takes 8 bytes, column 1 before column 2, so row 16 column 2 is at 0x270 + 120 + 4 =
  // 0x2EC.
  std::copy(std::begin(rx), std::end(rx), b.begin() + 0x270 + 15 * 8 + 4);
  ImageModel m;
  decodeInto(b, m);
  EXPECT_EQ(m.CommPassword, "0123456789abcdef");
  EXPECT_EQ(m.Form1.Text2, "0123456789abcdef");
  EXPECT_EQ(m.TestFrequency[16][2], "438.12500");
  EXPECT_EQ(m.Form4.mfgrid1[16][2], "438.12500");
  EXPECT_EQ(m.TestFrequency[16][1], "");
}

TEST(DecodeImage, BadInputChangesNothing) {
  const std::string good = EncodeImage(test::fullModel(0));
  struct Row {
    const char* name;
    std::string text;
    DecodeFault fault;
  };
  std::string badDigit = good;
  badDigit[1000] = 'G';
  std::string blank = good;
  // Index 1631 is the last of the 1632 characters read, so the digit check must reach the very
  // end.
  blank[1631] = ' ';
  const Row rows[] = {
      {"empty", "", DecodeFault::tooShort},
      {"oneShort", good.substr(0, 1631), DecodeFault::tooShort},
      {"letterG", badDigit, DecodeFault::notHexadecimal},
      {"lastReadCharacter", blank, DecodeFault::notHexadecimal},
  };
  for (const Row& r : rows) {
    ImageModel m;
    m.DebugUnlocked = 1;
    // Copied after DebugUnlocked is set, so the comparison also shows that a refused image does
    // not reset that flag.
    const ImageModel before = m;
    EXPECT_EQ(DecodeImage(r.text, m), r.fault) << r.name;
    EXPECT_TRUE(m == before) << r.name;
    EXPECT_FALSE(describeDecodeFault(r.fault).empty());
  }
}

TEST(DecodeImage, ReadsOnlyTheFirst1632CharactersInEitherCase) {
  const ImageModel source = test::fullModel(1);
  std::string text = EncodeImage(source);
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string exact = text.substr(0, 1632);
  std::string trailing = exact + "not an image";
  // The lengths are 1696, 1632 and 1644; the last has non-hexadecimal letters after the part that
  // is read, which must cause no fault.
  for (const std::string& t : {text, exact, trailing}) {
    ImageModel m;
    m.Language = 1;
    ASSERT_EQ(DecodeImage(t, m), DecodeFault::none) << t.size();
    // Compared through the encoder, since decoding also fills controls that fullModel leaves unset
    // and the models themselves would differ.
    EXPECT_EQ(EncodeImage(m), EncodeImage(source)) << t.size();
  }
}

}  // namespace
}  // namespace q7
