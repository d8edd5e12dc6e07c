// Field encodings of the codeplug image: address map, checksum, frequency words, squelch
// kinds, code texts, unit-ID defaults, scan bitmaps and bit helpers.
#include "service/codeplug/codeplug.h"

#include <gtest/gtest.h>

#include <vector>

#include "service/modelfile/model.h"

namespace zd418 {
namespace {

// Feeds raw codeplug bytes and words to the conversion functions and compares the addresses,
// frequencies, kinds and texts that come back, without a bus or a radio. The model state appears
// just in the size check; the other functions get the band, code byte, variant flag or memory size
// as arguments, so the tests share nothing and can run in any order. The larger tables put the row
// into the failure message, so a wrong value can be traced to its case while the remaining rows
// still run.
TEST(CodeplugImage, SizeFollowsLargeMemoryFeature) {
  ModelState m;
  EXPECT_EQ(cpsize(m), 512u);
  // The large memory adds the 2048 bytes at 0x7800 to the 512 at 0xB600, giving 2560.
  m.feature[kFeatLargeMemory] = 1;
  EXPECT_EQ(cpsize(m), 2560u);
}

// In a large-memory radio the Blocks area lies at 0x7800 and its image offsets start at 0x200, so
// 0x7FFF gives 0x200 + 0x7FF = 0x9FF. In a small one it shares the window at 0xB600 with the
// Internal area. An address outside the area's window gives no offset, so a bad pointer cannot
// turn into an index.
TEST(CodeplugImage, AddressMap) {
  struct Row {
    std::uint16_t address;
    CpArea area;
    bool large;
    std::optional<std::size_t> offset;
  } rows[] = {
      {0x7800, CpArea::Blocks, true, 0x200},   {0x7FFF, CpArea::Blocks, true, 0x9FF},
      {0x77FF, CpArea::Blocks, true, std::nullopt}, {0x0000, CpArea::Blocks, true, std::nullopt},
      {0xB677, CpArea::Blocks, false, 0x077},  {0xB600, CpArea::Blocks, false, 0},
      {0x7800, CpArea::Blocks, false, std::nullopt}, {0xB677, CpArea::Internal, true, 0x077},
      {0x0000, CpArea::Internal, false, std::nullopt},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.address);
    EXPECT_EQ(imageOffset(r.address, r.area, r.large), r.offset);
    // Where an offset exists, the reverse mapping must return the same address; the refused
    // addresses have nothing to map back.
    if (r.offset) {
      EXPECT_EQ(radioAddress(*r.offset, r.area, r.large), r.address);
    }
  }
}

// Repeating blocks take a fixed size per entry plus a fixed part: five personalities need 18 * 5 +
// 3 = 93 bytes. Scan ignores the count and is 13 bytes long, and Extended takes the count itself
// as its length.
TEST(CodeplugImage, BlockLengths) {
  EXPECT_EQ(blockLength(CpBlock::Personality, 5), 18u * 5 + 3);
  EXPECT_EQ(blockLength(CpBlock::Signalling, 2), 23u * 2 + 3);
  EXPECT_EQ(blockLength(CpBlock::Phone, 3), 10u * 3 + 5);
  EXPECT_EQ(blockLength(CpBlock::Accessory, 6), 2u * 6 + 10);
  EXPECT_EQ(blockLength(CpBlock::Formats, 2), 68u * 2 + 3);
  EXPECT_EQ(blockLength(CpBlock::Scan, 77), 13u);
  EXPECT_EQ(blockLength(CpBlock::Extended, 40), 40u);
  EXPECT_EQ(pointerOffset(CpBlock::Accessory), 0x74u);
  EXPECT_EQ(extendedPointerPos(CpBlock::Display), 13u);
}

// The checksum is the value that brings the byte sum to a multiple of 256: 1 + 2 + 3 = 6 gives
// 0xFA. Carries are dropped, so 0x80 + 0x80 gives 0, as does an empty range.
TEST(CodeplugImage, Blocksum) {
  std::vector<std::uint8_t> b{1, 2, 3, 0xFA, 0x80, 0x80};
  EXPECT_EQ(blocksum(b, 0, 3), 0xFA);
  EXPECT_EQ(blocksum(b, 0, 4), 0x00);  // a block with its checksum byte sums to 0
  EXPECT_EQ(blocksum(b, 4, 2), 0x00);
  EXPECT_EQ(blocksum(b, 2, 0), 0x00);
  std::array<std::uint8_t, kSumBufferSize> buf{};
  // Index 300 is the last byte of a 301-byte range, so the count must not be cut to eight bits:
  // 0x10 + 0x01 = 0x11 gives 0xEF. The old value of out is replaced, not added in.
  buf[0] = 0x10, buf[300] = 0x01;
  std::uint8_t out = 0xEE;
  blocksum(buf, 301, out);
  EXPECT_EQ(out, 0xEF);
  blocksum(buf, 1, out);
  EXPECT_EQ(out, 0xF0);
}

// Bit 15 of the word selects 6.25 kHz steps over 5 kHz, and the low 15 bits count them: 0x0E67 is
// 3687, and 136000 + 3687 * 5 = 154435. On UHF each step size has its own origin, 402590 for 5 kHz
// and 402431.25 for 6.25 kHz. Classes 9 and 10 use 12.5 kHz steps whatever bit 15 says, and 0xFFFF
// means no frequency.
TEST(CodeplugImage, FrequencyWords) {
  struct Row {
    const char* name;
    std::uint16_t word;
    int band;
    std::uint8_t code1;
    bool variant;
    double kHz;
  } rows[] = {
      {"none", 0xFFFF, 4, 0x01, false, 0},
      {"origin VHF", 0x0000, 2, 0x01, false, 136000},
      {"VHF 5 kHz", 0x0E67, 2, 0x01, false, 154435},
      {"VHF 6.25 kHz", 0x8B86, 2, 0x01, false, 154437.5},
      {"UHF one 6.25 step", 0x8001, 4, 0x01, false, 402437.5},
      {"UHF 5 kHz", 0x0002, 4, 0x01, false, 402600},
      {"385 code 5 kHz", 0x0001, 4, 0xD5, false, 384815},
      {"385 code upper end", 0x8000, 4, 0xDC, false, 384968.75},
      {"past 385 codes", 0x8000, 4, 0xDD, false, 402431.25},
      {"class 5 variant", 0x0000, 5, 0x01, true, 288290},
      {"class 5 variant 6.25", 0x8000, 5, 0x01, true, 288131.25},
      {"class 5 plain", 0x0000, 5, 0x01, false, 402590},
      {"class 6 variant", 0x0002, 6, 0x01, true, 275600},
      {"class 7 variant 6.25", 0x8000, 7, 0x01, true, 262731.25},
      {"class 7 plain 6.25", 0x8000, 7, 0x01, false, 402431.25},
      {"800 ignores step flag", 0x8002, 9, 0x01, false, 804887.5},
      {"class 10", 0x0004, 10, 0x01, false, 804912.5},
      {"low band from 0", 0x0064, 11, 0x01, false, 500},
      {"class 0 origin", 0x0000, 0, 0x01, false, 136000},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_NEAR(freqKHz(r.word, r.band, r.code1, r.variant), r.kHz, 1e-6);
  }
  // The receive shift begins at 0xDD, the code at which the table above leaves the 385 range for
  // the normal UHF origin.
  EXPECT_TRUE(rxShift(0xDD));
  EXPECT_TRUE(rxShift(0xDE));
  EXPECT_FALSE(rxShift(0xDC));
}

// Bits 0 and 1 hold the transmit kind, inverted by bit 4; bits 2 and 3 hold the receive kind, with
// bit 5 for its sense. Bands 2 and 11 read bit 5 the other way round, so 0x28 is digital there but
// inverted on band 4. Both fields of 0xFF hold kind 3, yet it counts as carrier and not as
// invalid.
TEST(CodeplugImage, SquelchKinds) {
  struct Row {
    std::uint8_t raw;
    int band;
    std::uint8_t rx, tx;
  } rows[] = {
      {0x00, 2, kSqCarrier, kSqCarrier}, {0xFF, 2, kSqCarrier, kSqCarrier},
      {0x05, 2, kSqTone, kSqTone},       {0x02, 2, kSqCarrier, kSqDigital},
      {0x12, 2, kSqCarrier, kSqInverted}, {0x03, 2, kSqCarrier, kSqInvalid},
      {0x0C, 2, kSqInvalid, kSqCarrier}, {0x08, 4, kSqDigital, kSqCarrier},
      {0x28, 4, kSqInverted, kSqCarrier}, {0x28, 2, kSqDigital, kSqCarrier},
      {0x08, 2, kSqInverted, kSqCarrier}, {0x08, 9, kSqDigital, kSqCarrier},
      {0x28, 11, kSqDigital, kSqCarrier}, {0x2A, 7, kSqInverted, kSqDigital},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << std::hex << int(r.raw) << " band " << std::dec << r.band);
    std::uint8_t sq = squelchByte(r.raw);
    EXPECT_EQ(rxSquelchType(sq, r.band), r.rx);
    EXPECT_EQ(txSquelchType(sq), r.tx);
  }
}

// A tone word is a period, so the text is a constant divided by it: 7254 * 670 and 5000 * 972 are
// both about 4.86 million, in tenths of a hertz. Transmit words are half as large. 4094 works out
// at 1187 and is moved to the standard tone 1188, whereas 972 has no close neighbour and stays.
// Results over four digits become "9999". Digital codes are the low nine bits in octal: 0x13 is
// 023.
TEST(CodeplugImage, CodeTexts) {
  struct Row {
    const char* name;
    std::uint8_t type;
    std::uint16_t word;
    bool receive;
    const char* text;
  } rows[] = {
      {"carrier", kSqCarrier, 1234, true, "0000"},
      {"invalid type", kSqInvalid, 1234, true, "0000"},
      {"unknown type", 5, 1234, true, "9999"},
      {"rx 67.0", kSqTone, 7254, true, " 670"},
      {"tx 67.0", kSqTone, 3627, false, " 670"},
      {"0.1 Hz below a tone", kSqTone, 4094, true, "1188"},
      {"not a standard tone", kSqTone, 5000, true, " 972"},
      {"period 0", kSqTone, 0, true, "   0"},
      {"too high", kSqTone, 1, true, "9999"},
      {"five digits rx", kSqTone, 405, true, "9999"},
      {"five digits tx", kSqTone, 100, false, "9999"},
      {"digital", kSqDigital, 0x0013, true, "023 "},
      {"inverted high bits ignored", kSqInverted, 0xFE13, false, "023 "},
      {"digital largest", kSqDigital, 0x01FF, true, "777 "},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(codeText(r.type, r.word, r.receive), r.text);
  }
}

// The default comes from the last four hex digits of a ten-character serial number, and is used
// just when the ID is 0, the kind is kSigVdt1200 and bit 3 of byte 7 is set. Zero, values above
// 0xDEEE, non-hex digits and a short serial fall back to 0x1301.
TEST(CodeplugImage, VdtUnitIdDefault) {
  struct Row {
    const char* serial;
    std::uint8_t kind;
    bool flag;
    std::uint16_t id, expected;
  } rows[] = {
      {"00000012AB", kSigVdt1200, true, 0, 0x12AB},
      {"000000DEEE", kSigVdt1200, true, 0, 0xDEEE},
      {"000000DEEF", kSigVdt1200, true, 0, 0x1301},
      {"0000000000", kSigVdt1200, true, 0, 0x1301},
      {"000000XY12", kSigVdt1200, true, 0, 0x1301},
      {"12AB", kSigVdt1200, true, 0, 0x1301},
      {"00000012AB", kSigVdt1200, true, 0x0042, 0x0042},
      {"00000012AB", 0x2D, true, 0, 0},
      {"00000012AB", kSigVdt1200, false, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.serial);
    std::array<std::uint8_t, 24> e{};
    e[0] = r.kind;
    e[7] = r.flag ? 0x08 : 0;
    put16(e, 9, r.id);
    vdtiddefault(e, r.serial);
    EXPECT_EQ(get16(e, 9), r.expected);
  }
}

// Member 1 is the top bit of the first byte and member 16 the lowest bit of the second. Members
// above the count are dropped, so 16 disappears when the count is 10, and a count of 99 does no
// harm.
TEST(CodeplugImage, ScanBitmap) {
  struct Row {
    std::uint8_t first, second;
    int count;
    std::vector<int> members;
  } rows[] = {
      {0x80, 0x01, 16, {1, 16}},
      {0x80, 0x01, 10, {1}},
      {0xFF, 0xFF, 3, {1, 2, 3}},
      {0x01, 0x80, 99, {8, 9}},
      {0x00, 0x00, 16, {}},
  };
  for (const Row& r : rows) {
    std::array<std::uint16_t, 17> list{};
    scanBitmapToList(r.first, r.second, r.count, list);
    std::array<std::uint16_t, 17> want{};
    // Each member sits at the index of its own number, with gaps left 0 and slot 0 unused; the
    // list is not packed.
    for (int m : r.members) want[m] = static_cast<std::uint16_t>(m);
    EXPECT_EQ(list, want) << int(r.first) << " " << int(r.second) << " " << r.count;
  }
}

// Two numberings meet here. unpackBits, setBit and clearBit count from 0 at the lowest bit, while
// setArrayBit counts from 1 at the top bit of the byte at the given offset and runs on into the
// next bytes: from offset 1, bit 9 is the top of byte 2 and bit 16 its lowest, together 0x81.
TEST(CodeplugImage, BitHelpers) {
  std::array<bool, 8> f = unpackBits(0x85);
  EXPECT_EQ(f, (std::array<bool, 8>{true, false, true, false, false, false, false, true}));
  std::uint8_t b = 0;
  setBit(b, 3);
  setBit(b, 0);
  clearBit(b, 0);
  EXPECT_EQ(b, 0x08);
  std::vector<std::uint8_t> img(4, 0);
  setArrayBit(img, 1, 1);
  setArrayBit(img, 1, 9);
  setArrayBit(img, 1, 16);
  setArrayBit(img, 1, 40);  // beyond the buffer: ignored
  EXPECT_EQ(img, (std::vector<std::uint8_t>{0, 0x80, 0x81, 0}));
}

}  // namespace
}  // namespace zd418
