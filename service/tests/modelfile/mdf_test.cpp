// The model definition file: lookups, listings, the whole-file check and the update codes.
#include "service/modelfile/mdf.h"
#include "service/tests/support/recording_port.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "service/modelfile/model.h"
#include "service/pc/platform.h"
#include "service/tests/support/fault_fs.h"
#include "service/tests/support/mdf_fixture.h"
#include "service/tests/support/temp_drive.h"

namespace zd418 {
namespace {

namespace fs = std::filesystem;
using test::MdfFixture;
using Bytes = std::vector<std::uint8_t>;

// These tests run the model file functions on a real file in a temporary drive, written afresh
// from the fixture before each test. A change test sends its bytes through update, makes the same
// change to the in-memory fixture, and compares the fixture's bytes with the disk, so a stray
// write anywhere in the file shows up. The fixture must therefore be kept in step after every
// successful change. The recording port stands in for the screen that asks whether to try again,
// and its retry hook lets a test count or answer those questions.
class MdfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    write(fixture);
    port.bind();
  }
  void write(const MdfFixture& f) { f.write(mdfPath()); }
  std::string mdfPath() const { return tmp.path("ZD418.MDF"); }
  Bytes onDisk() const { return test::readHostFile(mdfPath()); }
  // Takes the plain bytes of a code, adds the sum and packs them. A first byte of 0 means that the
  // second selects the section, as in {0, 1, 2, ...} for description 2; a non-zero first byte is
  // itself the number of a data record, as in {1, 0xB0, 0xB1}.
  int update(const Bytes& withoutSum) {
    return mdfupdate(test::packCode(test::withSum(withoutSum)), errorText);
  }
  static Bytes name(const std::string& s) {
    std::string padded = s;
    // Name records are 14 bytes wide; resize pads a shorter name with spaces and cuts a longer
    // one.
    padded.resize(14, ' ');
    return Bytes(padded.begin(), padded.end());
  }
  // The first differing byte, for a readable failure.
  static std::string firstDifference(const Bytes& a, const Bytes& b) {
    // Runs to the longer length so that a missing tail counts as a difference; the two length
    // checks must come first to keep the indexing in range.
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i)
      if (i >= a.size() || i >= b.size() || a[i] != b[i])
        return "first difference at byte " + std::to_string(i) + " of " + std::to_string(a.size()) +
               "/" + std::to_string(b.size());
    return "same";
  }
  static Bytes cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }

  test::TempDrive tmp;
  test::RecordingPort port;
  MdfFixture fixture = test::standardModels();
  std::string errorText;
};

TEST(UpdateCode, SymbolsDecodeFiveBitsEachMostSignificantFirst) {
  struct Row {
    std::string text;
    int result;
    Bytes bytes;
  };
  // Each symbol stands for its place in the alphabet, and spare low bits of the last byte are
  // zero. Y is 31, so one gives 11111 000, or 0xF8, and two give ten set bits, or 0xFF 0xC0. A 9
  // is 8, or 01000, and eight of them fill 40 bits exactly. Lower case, 0, I, O, Z, spaces and
  // dashes are refused.
  const Row rows[] = {
      {"1", 0, {0x00}},
      {"Y", 0, {0xF8}},
      {"YY", 0, {0xFF, 0xC0}},
      {"12", 0, {0x00, 0x40}},
      {"99999999", 0, {0x42, 0x10, 0x84, 0x21, 0x08}},  // 8 symbols, 40 bits, 5 bytes
      {"", 0, {}},
      {"ABc", 1, {}}, {"A0", 1, {}}, {"AI", 1, {}}, {"AO", 1, {}}, {"AZ", 1, {}},
      {"A B", 1, {}}, {"A-", 1, {}},
  };
  for (const Row& r : rows) {
    Bytes out;
    EXPECT_EQ(b32unpack(r.text, out), r.result) << r.text;
    if (r.result == 0) {
      EXPECT_EQ(out, r.bytes) << r.text;
    }
  }
  Bytes out;
  // A partly filled last byte is kept: 29 symbols are 145 bits and need 19 bytes, while 28 are 140
  // bits and need 18.
  ASSERT_EQ(b32unpack(std::string(29, '2'), out), 0);
  EXPECT_EQ(out.size(), 19u);
  ASSERT_EQ(b32unpack(std::string(28, '2'), out), 0);
  EXPECT_EQ(out.size(), 18u);
}

TEST(UpdateCode, PackedBytesComeBackAndSumToZero) {
  Bytes bytes = test::withSum({0, 4, 0x10, 0x01, 7, 'A', 'B', 0xFF, 0x80, 0x01});
  EXPECT_EQ(zerosum(bytes), 0);
  Bytes out;
  ASSERT_EQ(b32unpack(test::packCode(bytes), out), 0);
  ASSERT_GE(out.size(), bytes.size());
  EXPECT_EQ(Bytes(out.begin(), out.begin() + static_cast<long>(bytes.size())), bytes);
  // Symbols carry five bits, so decoding can yield an extra byte of padding after the sum. It has
  // to be zero.
  for (size_t i = bytes.size(); i < out.size(); ++i) EXPECT_EQ(out[i], 0);
  // This turns 0x01 into 0x00, so the total falls one short of a multiple of 256.
  bytes[3] ^= 1;
  EXPECT_EQ(zerosum(bytes), 1);
}

TEST_F(MdfTest, RefusedCodesLeaveTheFileAlone) {
  Bytes before = onDisk();
  int asked = 0;
  // Counts the questions and declines each; the count must stay 0, since a bad code is no reason
  // to ask for a disk.
  port.retry = [&] { return ++asked, false; };
  EXPECT_EQ(mdfupdate("abc", errorText), 1);
  EXPECT_EQ(mdfupdate("12O4", errorText), 1);
  Bytes bad = test::withSum({0, 1, 0, 'X'});
  // The bit is flipped after the sum was added, so the symbols are valid and only the sum is
  // wrong: result 2, not 1.
  bad[2] ^= 0x10;
  EXPECT_EQ(mdfupdate(test::packCode(bad), errorText), 2);
  EXPECT_EQ(mdfupdate("", errorText), 2);
  EXPECT_EQ(update({0, 1}), 2);  // no record number
  EXPECT_EQ(update({}), 2);      // nothing but the sum
  for (std::uint8_t section : {6, 7, 0xFF}) {
    EXPECT_EQ(update({0, section, 0, 'X', 'Y'}), 4) << int(section);
    EXPECT_EQ(errorText, "Invalid argument");
  }
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(onDisk(), before);
  EXPECT_FALSE(fs::exists(tmp.path("ZD418.TMP")));
}

TEST_F(MdfTest, MissingFileIsResultThreeWithTheSystemText) {
  fs::remove(mdfPath());
  EXPECT_EQ(update({0, 1, 0, 'X'}), 3);
  EXPECT_EQ(errorText, "No such file or directory");
}

TEST_F(MdfTest, InPlaceUpdatesOfSectionsZeroToThree) {
  ASSERT_EQ(update(cat({0, 1, 2}, name("NEW UHF"))), 0);  // description 2
  ASSERT_EQ(update({1, 0xB0, 0xB1}), 0);                    // data record 1, shorter than 16
  fixture.descriptions[2] = "NEW UHF";
  fixture.data[1] = {0xB0, 0xB1};
  EXPECT_EQ(firstDifference(onDisk(), fixture.bytes()), "same");
  EXPECT_FALSE(fs::exists(tmp.path("ZD418.BDF")));  // no rebuild was needed
}

TEST_F(MdfTest, InsertAtAndPastTheSectionEndShiftsLaterSections) {
  Bytes old = onDisk();
  // Records count from 0, so the old count is the number of the first record past the end. It is
  // taken before the fixture grows.
  const std::uint8_t count = static_cast<std::uint8_t>(fixture.families.size());
  ASSERT_EQ(update(cat({0, 0, count}, name("AT END"))), 0);
  fixture.families.push_back("AT END");
  EXPECT_EQ(firstDifference(onDisk(), fixture.bytes()), "same");
  EXPECT_EQ(test::readHostFile(tmp.path("ZD418.BDF")), old);

  // The section now holds count + 1 records. Writing number count + 3 leaves numbers count + 1 and
  // count + 2 to be filled with zeros, which are the two blank names pushed below.
  ASSERT_EQ(update(cat({0, 0, static_cast<std::uint8_t>(count + 3)}, name("PAST END"))), 0);
  fixture.families.push_back(std::string(14, '\0'));
  fixture.families.push_back(std::string(14, '\0'));
  fixture.families.push_back("PAST END");
  Bytes now = onDisk();
  EXPECT_EQ(firstDifference(now, fixture.bytes()), "same");
  EXPECT_FALSE(fs::exists(tmp.path("ZD418.TMP")));
  // The later sections moved by four records of section 0; lookups still find everything.
  for (int s = 1; s < kMdfSections; ++s) {
    // A directory entry is 8 bytes and begins with the section's offset, low byte first. Section 0
    // grew by 4 * 14 = 56 bytes, so every later offset must rise by that much.
    unsigned was = old[8 * s] | (old[8 * s + 1] << 8), is = now[8 * s] | (now[8 * s + 1] << 8);
    EXPECT_EQ(is, was + 4 * 14) << s;
  }
  ASSERT_EQ(modeldec(0x09, 0x10), 1);
  EXPECT_EQ(modelstate().modeltext, "ZD418-EXT   ");
  EXPECT_EQ(modelstate().description, "UHF MOBILE    ");
}

TEST_F(MdfTest, InsertOfANewDataRecordFillsTheGapWithZeroRecords) {
  ASSERT_EQ(update({4, 0xC0, 0xC1, 0xC2}), 0);  // data record 4; the file has 2
  // Records 0 and 1 exist, so 2 and 3 are the gap in front of the new record 4.
  fixture.data.push_back({});
  fixture.data.push_back({});
  fixture.data.push_back({0xC0, 0xC1, 0xC2});
  EXPECT_EQ(firstDifference(onDisk(), fixture.bytes()), "same");
}

TEST_F(MdfTest, ModelRecordUpdatesChangeTheirHalfOrAppend) {
  // Section 4: keys, description and model number of model 0x10/0x03.
  ASSERT_EQ(update(cat({0, 4, 0x10, 0x03, 1}, Bytes{'R', 'E', 'N', 'A', 'M', 'E', 'D'})), 0);
  // Section 5: band, data record, values and feature word of model 0x10/0x04.
  ASSERT_EQ(update({0, 5, 0x10, 0x04, 3, 0, 77, 5, 0x00, 0x84}), 0);
  // Only the description and number change here; this model's band, data record, values and
  // feature word must stay as they were.
  fixture.models[2].description = 1;
  fixture.models[2].number = std::string("RENAMED") + std::string(5, '\0');  // short code: zeros
  // The feature word is sent low byte first: 0x00, 0x84 becomes 0x8400.
  fixture.models[3] = {0x10, 0x04, 2, "ZD418-SIG", 3, 0, 77, 5, 0x8400};
  // Section 5 for a model that is not in the file: appended with a zero model number.
  ASSERT_EQ(update({0, 5, 0x33, 0x44, 2, 1, 8, 9, 0x04, 0x00}), 0);
  // The values 8 and 9 go in as sent, and the lookup below returns them as modemax and modelband.
  fixture.models.push_back({0x33, 0x44, 0, std::string(12, '\0'), 2, 1, 8, 9, 0x0004});
  EXPECT_EQ(firstDifference(onDisk(), fixture.bytes()), "same");
  ASSERT_EQ(modeldec(0x44, 0x33), 1);
  EXPECT_EQ(modelstate().modelband, 9);
  EXPECT_EQ(modelstate().modemax, 8);
}

TEST_F(MdfTest, AppendAddsAModelAfterTheLastOne) {
  test::ModelPlan added{0x10, 0x77, 2, "APPENDED", 1, 0, 10, 20, 0x0400};
  ASSERT_EQ(mdfappend(test::modelRecord(added)), 0);
  fixture.models.push_back(added);
  EXPECT_EQ(firstDifference(onDisk(), fixture.bytes()), "same");
  ASSERT_EQ(modeldec(0x77, 0x10), 1);
  EXPECT_EQ(modelstate().modeltext, "APPENDED    ");
}

TEST_F(MdfTest, MdffindResults) {
  struct Row {
    std::uint8_t code1, code2;
    int result;
  };
  // Both codes must match: 0x01 exists under 0x10 and 0x29 has a model 0x21, but the pair 0x01,
  // 0x29 is not found.
  for (const Row& r : {Row{0x01, 0x10, 0}, Row{0x21, 0x29, 0}, Row{0x0B, 0x10, 3},
                       Row{0x01, 0x29, 3}, Row{0x99, 0x10, 3}}) {
    std::array<std::uint8_t, 18> buf{};
    // The marker value shows what was written: a failed lookup leaves the buffer untouched, and a
    // successful one starts at byte 2, so byte 2 is 0xA0 and byte 17 is 0xAF.
    buf.fill(0x55);
    EXPECT_EQ(mdffind(r.code1, r.code2, buf), r.result) << int(r.code1);
    for (int i = 0; i < 18; ++i) {
      int want = r.result != 0 || i < 2 ? 0x55 : 0xA0 + i - 2;
      EXPECT_EQ(buf[i], want) << int(r.code1) << " byte " << i;
    }
  }
  std::array<std::uint8_t, 6> small{};
  EXPECT_EQ(mdffind(0x01, 0x10, small), 0);  // only what fits
  // Byte 5 is the fourth byte of the data record, 0xA0 + 5 - 2.
  EXPECT_EQ(small[5], 0xA3);
  Bytes cut = onDisk();
  cut.resize(cut.size() - 5);  // the last model record is cut short
  std::ofstream(mdfPath(), std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(cut.data()), static_cast<long>(cut.size()));
  std::array<std::uint8_t, 18> buf{};
  // A search that runs into the cut record is a read failure, 2, and not the 3 of an intact file
  // without that model.
  EXPECT_EQ(mdffind(0x99, 0x10, buf), 2);
  EXPECT_EQ(mdffind(0x01, 0x10, buf), 0);  // found before the damage
  fs::remove(mdfPath());
  EXPECT_EQ(mdffind(0x01, 0x10, buf), 1);
}

TEST_F(MdfTest, ModelNumberSearch) {
  struct Row {
    const char* typed;
    int result;
    std::uint8_t code1, code2;
  };
  // Case and surrounding spaces do not matter, but the whole number must match: one letter fewer
  // or two characters more finds nothing, and neither does empty text.
  const Row rows[] = {
      {"ZD418-SMALL", 1, 0x01, 0x10}, {"  zd418-large ", 1, 0x02, 0x10}, {"WX620-REP", 1, 0x21, 0x29},
      {"ZD418-SMAL", 0, 0, 0},        {"", 0, 0, 0},                     {"ZD418-SMALL-X", 0, 0, 0},
      {"ZD418-D5", 1, 0xD5, 0x10},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.typed);
    std::uint8_t c1 = 0, c2 = 0;
    EXPECT_EQ(mdfmodelno(r.typed, c1, c2), r.result);
    EXPECT_EQ(c1, r.code1);
    EXPECT_EQ(c2, r.code2);
  }
  fs::remove(mdfPath());
  std::uint8_t c1 = 0, c2 = 0;
  EXPECT_EQ(mdfmodelno("ZD418-SMALL", c1, c2), -1);
}

TEST_F(MdfTest, SumAndCheck) {
  unsigned sum = 0;
  for (std::uint8_t b : onDisk()) sum += b;
  // The result is what brings the file's byte total to a multiple of 256. A remainder of 10 gives
  // 246; the outer remainder turns 256 into 0 when the total is already a multiple.
  const int expected = static_cast<int>((256 - sum % 256) % 256);
  EXPECT_EQ(mdfsum(), expected);
  EXPECT_EQ(mdfcheck(), 0);  // no expected value configured
  platform().settings.set("MDF_SUM", std::to_string(expected));
  EXPECT_EQ(mdfcheck(), 0);
  // The remainder keeps the wrong value within a byte, so 255 becomes 0.
  platform().settings.set("MDF_SUM", std::to_string((expected + 1) % 256));
  EXPECT_EQ(mdfcheck(), 1);
  int asked = 0;
  port.retry = [&] { return ++asked, false; };
  fs::remove(mdfPath());
  EXPECT_EQ(mdfcheck(), -1);
  EXPECT_EQ(asked, 0);  // the check opens without the not-found screen
  EXPECT_EQ(mdfsum(), -1);
  EXPECT_EQ(asked, 1);
}

TEST_F(MdfTest, OpenAsksWhetherToTryAgain) {
  fs::rename(mdfPath(), tmp.path("away"));
  int asked = 0;
  port.retry = [&] {
    // The first answer sends mdfopen back while the file is still away; the second brings it back,
    // so the next attempt succeeds after exactly two questions.
    if (++asked == 2) fs::rename(tmp.path("away"), mdfPath());  // the disk went in
    return true;
  };
  EXPECT_EQ(mdfopen(), 0);
  EXPECT_EQ(asked, 2);
  mdfclose();
  port.retry = nullptr;  // no screen: give up at once
  fs::remove(mdfPath());
  EXPECT_EQ(mdfopen(), -1);
  // Five bytes cannot hold the directory of five 8-byte entries, so an existing file is refused
  // too.
  std::ofstream(mdfPath()) << "short";  // no whole directory
  EXPECT_EQ(mdfopen(), -1);
}

}  // namespace
}  // namespace zd418
