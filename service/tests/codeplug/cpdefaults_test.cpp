// New codeplugs: the encoder's purpose 2 for every band class, read back by the decoder,
// the defaults themselves, the variant bands, and a model without a data record.
#include <gtest/gtest.h>

#include "service/bus/radio.h"
#include "service/codeplug/codeplug.h"
#include "service/codeplug/cpblk.h"
#include "service/codeplug/cpdecode.h"
#include "service/codeplug/cpencode.h"
#include "service/codeplug/workmodel.h"
#include "service/modelfile/model.h"
#include "service/program/context.h"
#include "service/state/shared.h"
#include "service/tests/support/encode_fixture.h"
#include "service/tests/support/mdf_fixture.h"

namespace zd418 {
namespace {

// Makes new codeplugs from nothing but a model code, a serial number and a band variant, then
// checks the bytes and reads them back. newBoard() sets the radio and model state that the encoder
// takes as its input, so it has to come before encode(kEncodeNewBoard), which fills the working
// model, builds the image and leaves its code in result. decode then goes the other way, and for
// the ordinary bands a second encode must give the same bytes again. The last two tests call the
// default functions directly, without the fixture.
class DefaultsTest : public test::EncodeTest {
 protected:
  CpModel& cp = cpmodel();
  void newBoard(std::uint8_t code1, std::uint8_t variant = 0) {
    radiostate().code1 = code1, radiostate().code2 = 0x10;
    radiostate().keptSerial = "S123456789";
    modelstate().bandflag = variant;
  }
};

// Where the model data record's bytes go (the fixture's record holds 0xA0 to 0xAF).
constexpr std::size_t kRecordAt[16] = {0x14, 0x16, 0x17, 0x18, 0x31, 0x32, 0x33, 0x57,
                                       0x58, 0x59, 0x5A, 0x5F, 0x60, 0x15, 0x35, 0x34};

TEST_F(DefaultsTest, EveryBandClassDecodesCleanly) {
  // One row for each band class that has defaults. Classes 1 and 8 are left out, as deffreq
  // returns 0 for them.
  struct Row {
    int band;
    std::uint8_t bandCode;  // with 0x20 for feature 3 and 0x80 for feature 6
    double rx, tx;          // MHz
    std::array<std::uint8_t, 4> bandBytes;
  } rows[] = {
      {2, 0x44, 140.1, 141.0, {0x01, 0xA9, 0x01, 0x54}}, {3, 0xCC, 150.1, 151.0, {0x01, 0xA9, 0x01, 0x54}},
      {4, 0x61, 420.1, 421.0, {0x02, 0x7A, 0x01, 0xFB}}, {5, 0xC9, 460.1, 461.0, {0x02, 0x7A, 0x01, 0xFB}},
      {6, 0x51, 480.1, 481.0, {0x02, 0x7A, 0x01, 0xFB}}, {7, 0xD9, 510.0, 511.0, {0x02, 0x7A, 0x01, 0xFB}},
      {9, 0xC2, 860.0, 815.0, {0x01, 0xFB, 0x01, 0xFB}}, {10, 0x4A, 896.0, 0.0, {0x01, 0xFB, 0x01, 0xFB}},
      {11, 0xC7, 30.1, 31.0, {0, 0, 0, 0}},              {12, 0x4F, 38.1, 39.0, {0, 0, 0, 0}},
      {13, 0xD7, 44.1, 45.0, {0, 0, 0, 0}},              {14, 0x5F, 50.0, 0.0, {0, 0, 0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.band);
    // The decoder keeps the first extended length it meets, so it is cleared to let every row
    // start afresh.
    cpmodel().extrwlen = 0;
    if (row.band == 10) modelstate().modelband = 10;  // a type-10 band keeps the class
    newBoard(static_cast<std::uint8_t>(test::kBandModelBase + row.band));
    std::vector<std::uint8_t> img = encode(kEncodeNewBoard);
    ASSERT_EQ(result, kCpEncodeOk);
    // The test models alternate: even band classes are large with version 3, odd ones small with
    // version 2.
    const bool large = row.band % 2 == 0;
    ASSERT_EQ(img.size(), large ? kCpSizeLarge : kCpSizeSmall);
    EXPECT_EQ(img[0x12], row.bandCode);
    EXPECT_EQ(img[0x0D], large ? 3 : 2);
    EXPECT_EQ(std::string(img.begin(), img.begin() + 10), "S123456789");
    EXPECT_EQ(std::vector<std::uint8_t>(img.begin() + 0x5B, img.begin() + 0x5F),
              std::vector<std::uint8_t>(row.bandBytes.begin(), row.bandBytes.end()));
    // The sixteen record bytes are scattered over the image. The record holds rising values, so a
    // byte put in the wrong place shows at once.
    for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(img[kRecordAt[i]], 0xA0 + i) << kRecordAt[i];
    // The extended block, 17 bytes long. Its third byte is the checksum and is compared with
    // itself, which leaves it to the decode below to verify.
    EXPECT_EQ(std::vector<std::uint8_t>(img.begin() + 0x77, img.begin() + 0x77 + 17),
              (std::vector<std::uint8_t>{0x56, 17, img[0x79], 7, 7, 0, 0, 0, 0, 0, 0, 0, 0x84, 0, 0, 0x0F, 0x71}));

    ASSERT_EQ(decode(img), kCpDecodeOk);
    const CpMain& main = *cp.cpmain;
    ASSERT_EQ(main.modeCount, 1);
    // The table is in MHz and the working model in kHz. The tolerance allows for rounding, since a
    // value like 140.1 has no exact binary form.
    EXPECT_NEAR(main.modes[1].rxfreq, row.rx * 1000, 1e-6);
    EXPECT_NEAR(main.modes[1].txfreq, row.tx * 1000, 1e-6);
    EXPECT_EQ(main.modes[1].rxtype, kSqCarrier);
    EXPECT_EQ(main.modes[1].txtype, kSqCarrier);
    EXPECT_EQ(main.modes[1].options[2], 60);
    EXPECT_EQ(cp.cplists->scanBlock[1], 0x43);
    EXPECT_EQ(cp.priomode, 0);
    EXPECT_EQ(main.pinCount, 6);
    // Seven elements for six pins: pins count from 1, and element 0 stays 0.
    EXPECT_EQ(cp.cppins->function, (Bytes<7>{0, 0x00, 0x60, 0x00, 0x00, 0x20, 0xC0}));
    EXPECT_EQ(cp.cppins->attribute, (Bytes<7>{0, 0x00, 0x01, 0x00, 0x00, 0x02, 0x01}));
    EXPECT_EQ(cp.cppins->words, (std::array<std::uint16_t, 3>{1, 12, 0}));
    EXPECT_EQ(main.extrwLength, 17);
    // The new codeplug read back encodes to the same bytes.
    const std::vector<std::uint8_t> again = encode(kEncodeSave);
    EXPECT_EQ(result, kCpEncodeOk);
    // Equal bytes show that decoding loses nothing the encoder needs, checksums and pointers
    // included.
    EXPECT_EQ(again, img) << test::differences(again, img);
  }
}

// The plain defaults of band classes 5, 6 and 7 lie far above their variant bands and would
// need more steps than a word holds; the variant bands get defaults of their own.
TEST_F(DefaultsTest, VariantBandsGetDefaultsInsideTheirBand) {
  struct Row {
    std::uint8_t code1;
    int band;
    double rx, tx;
    std::array<std::uint8_t, 4> bandBytes;
  } rows[] = {
      {0x0C, 5, 330.1, 331.0, {0x01, 0xC6, 0x01, 0x6B}},  // band type 6: 330-344 MHz
      {0xD5, 6, 344.1, 345.0, {0x01, 0xB2, 0x01, 0x5B}},  // band type 7: 344-356 MHz
      {0x0D, 7, 356.0, 357.0, {0x01, 0x9E, 0x01, 0x4B}},  // band type 8: 356-370 MHz
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.band);
    newBoard(row.code1, 1);
    std::vector<std::uint8_t> img = encode(kEncodeNewBoard);
    ASSERT_EQ(result, kCpEncodeOk);
    // The variant moves the frequencies but not the band class, which stays the model's own.
    EXPECT_EQ(modelstate().modelband, row.band);
    // The variant flag is stored in the image.
    EXPECT_EQ(img[0x0E], 1);
    EXPECT_EQ(std::vector<std::uint8_t>(img.begin() + 0x5B, img.begin() + 0x5F),
              std::vector<std::uint8_t>(row.bandBytes.begin(), row.bandBytes.end()));
    ASSERT_EQ(decode(img), kCpDecodeOk);
    EXPECT_NEAR(cp.cpmain->modes[1].rxfreq, row.rx * 1000, 1e-6);
    EXPECT_NEAR(cp.cpmain->modes[1].txfreq, row.tx * 1000, 1e-6);
  }
}

TEST_F(DefaultsTest, NoModelDataRecordIsResult51AndNoCodeplug) {
  // Plants an old codeplug so that the checks below show it being cleared, not merely a model that
  // was empty from the start.
  shared().cpstate = kCpHeld;
  cp.cpmain->modeCount = 5;
  cp.cplists->bandClass = 4;
  newBoard(test::kNoDataModel);
  encode(kEncodeNewBoard);
  EXPECT_EQ(result, kCpEncodeNoModelData);
  EXPECT_EQ(shared().cpstate, kCpNone);
  EXPECT_EQ(*cp.cpmain, CpMain{});
  EXPECT_EQ(*cp.cplists, CpLists{});

  // The first half left no codeplug held. Without setting this again, the last check would pass
  // even if the encoder did nothing.
  shared().cpstate = kCpHeld;
  newBoard(0x77);  // not in the file at all: the failed selection comes last
  encode(kEncodeNewBoard);
  EXPECT_EQ(result, kCpEncodeNoModel);
  EXPECT_EQ(shared().cpstate, kCpNone);
}

TEST_F(DefaultsTest, ModelWithoutScanOrAccessoryGetsNeither) {
  // A marker in the pin table, which lies outside the two structures a new codeplug clears.
  cp.cppins->function[2] = 0x55;
  newBoard(test::kSmallModel);
  std::vector<std::uint8_t> img = encode(kEncodeNewBoard);
  ASSERT_EQ(result, kCpEncodeOk);
  EXPECT_EQ(cp.cplists->scanBlock, Bytes<13>{});
  EXPECT_EQ(cp.cpmain->pinCount, 0);
  EXPECT_EQ(cp.cppins->function[2], 0x55);  // pins are not touched
  // Read before any decode, so these values show that the encoder fills the working model itself
  // and not just the image.
  EXPECT_EQ(cp.cpmain->modes[1].rxfreq, 140100);
  EXPECT_EQ(cp.cpmain->modes[1].txfreq, 141000);
  EXPECT_EQ(cp.cplists->display[0], 0x5C);
  EXPECT_EQ(cp.cplists->display[29], 0x3A);
  EXPECT_EQ(get16(img, 0x68), 0);  // no extended block on this model
  EXPECT_EQ(decode(img), kCpDecodeOk);
}

TEST_F(DefaultsTest, ShortSerialIsPaddedWithBlanks) {
  newBoard(test::kSmallModel);
  // Five characters where the image has room for ten. The padded form is also written back to the
  // kept serial number.
  radiostate().keptSerial = "12345";
  std::vector<std::uint8_t> img = encode(kEncodeNewBoard);
  ASSERT_EQ(result, kCpEncodeOk);
  EXPECT_EQ(std::string(img.begin(), img.begin() + 10), "12345     ");
  EXPECT_EQ(radiostate().keptSerial, "12345     ");
}

// A model data record longer than sixteen bytes: only its first sixteen are taken.
TEST_F(DefaultsTest, LongModelDataRecordIsReadIntoSixteenBytes) {
  std::vector<std::uint8_t> file = test::encodeModels().bytes();
  // Reads a 32-bit value stored low byte first.
  auto get32 = [&file](std::size_t at) {
    return std::uint32_t(file[at] | file[at + 1] << 8 | file[at + 2] << 16 | file[at + 3] << 24);
  };
  // Directory entries are 8 bytes: the table's offset in the first four, the record size at 4 and
  // the count at 6.
  const std::size_t dir3 = 3 * 8, dir4 = 4 * 8;
  const std::uint32_t at3 = get32(dir3);
  const std::size_t count3 = file[dir3 + 6];
  // The copying below steps by 16 bytes, so it would cut records wrongly if the fixture's record
  // size changed.
  ASSERT_EQ(file[dir3 + 4], 16);
  std::vector<std::uint8_t> grown(file.begin(), file.begin() + at3);
  // Copies each record and adds four bytes of 0xEE, a value that must not turn up among the
  // sixteen taken.
  for (std::size_t r = 0; r < count3; ++r) {
    grown.insert(grown.end(), file.begin() + at3 + 16 * r, file.begin() + at3 + 16 * (r + 1));
    grown.insert(grown.end(), 4, 0xEE);
  }
  grown.insert(grown.end(), file.begin() + at3 + 16 * count3, file.end());
  grown[dir3 + 4] = 20;
  // Table 4 lies behind the records, so its offset grows by 4 bytes for each: three records would
  // move it by 12. Any table added after it would need the same shift.
  const std::uint32_t at4 = get32(dir4) + static_cast<std::uint32_t>(4 * count3);
  for (int i = 0; i < 4; ++i) grown[dir4 + i] = static_cast<std::uint8_t>(at4 >> (8 * i));
  {
    // Replaces the model file on disk. It must be closed before encode opens it, or the written
    // bytes might still be in the buffer.
    std::FILE* f = std::fopen(tmp.path("ZD418.MDF").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(grown.data(), 1, grown.size(), f);
    std::fclose(f);
  }
  newBoard(test::kSmallModel);
  std::vector<std::uint8_t> img = encode(kEncodeNewBoard);
  ASSERT_EQ(result, kCpEncodeOk);
  for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(img[kRecordAt[i]], 0xA0 + i) << kRecordAt[i];
  EXPECT_EQ(decode(img), kCpDecodeOk);
}

TEST(DefaultValues, FrequenciesAndBandBytes) {
  // These tests have no fixture, so they clear the state that others may have left.
  resetContext();
  // Band class 10 has no fixed receive default but takes the model's lower limit; the second
  // argument is true for receive and false for transmit.
  modelstate().limits[0] = 896.0;
  EXPECT_EQ(deffreq(10, true), 896.0);
  EXPECT_EQ(deffreq(14, false), 0.0);
  EXPECT_EQ(deffreq(8, true), 0.0);
  EXPECT_EQ(deffreq(1, true), 0.0);
  EXPECT_EQ(deffreq(9, false), 815.0);
  modelstate().bandflag = 0;
  EXPECT_EQ(bandbytes(6), (std::array<std::uint8_t, 4>{0x02, 0x7A, 0x01, 0xFB}));
  EXPECT_EQ(bandbytes(8), (std::array<std::uint8_t, 4>{0x01, 0xFB, 0x01, 0xFB}));
  EXPECT_EQ(bandbytes(0), (std::array<std::uint8_t, 4>{0x01, 0xA9, 0x01, 0x54}));
  EXPECT_EQ(bandbytes(15), (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
  // The flag changes class 6 but not class 4, which has no variant.
  modelstate().bandflag = 1;
  EXPECT_EQ(bandbytes(6), (std::array<std::uint8_t, 4>{0x01, 0xB2, 0x01, 0x5B}));
  EXPECT_EQ(bandbytes(4), (std::array<std::uint8_t, 4>{0x02, 0x7A, 0x01, 0xFB}));
}

TEST(DefaultValues, DefaultModeRecord) {
  resetContext();
  // Without a fixture the working model must be allocated here, before its records are touched.
  ASSERT_TRUE(memalloc());
  modelstate().modelband = 3;
  ModeRec& m = cpmodel().cpmain->modes[7];
  // Fills the record with values first, so that the checks tell fields that are reset from fields
  // that are kept.
  m.rxsig = m.txsig = m.option6 = 4;
  m.prio1 = 7, m.prio2 = 2, m.scan[3] = 3;
  m.options = {0x11, 0x22, 0x33};
  cpblk1(7);
  EXPECT_EQ(m.rxfreq, 150100);
  EXPECT_EQ(m.txfreq, 151000);
  // Only the third option gets a default; the first two keep what they held.
  EXPECT_EQ(m.options, (std::array<std::uint16_t, 3>{0x11, 0x22, 60}));
  EXPECT_EQ(m.rxsig + m.txsig + m.option6 + m.prio1 + m.prio2, 0);
  EXPECT_EQ(m.scan, (std::array<std::uint16_t, kScanModes + 1>{}));
  // Records are numbered from 1, so 0 is outside too. Nothing is compared here: the calls just
  // have to return without touching memory beyond the records.
  cpblk1(0);
  cpblk1(kModeRecords + 1);  // outside the records: nothing happens
}

}  // namespace
}  // namespace zd418
