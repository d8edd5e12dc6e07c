// The model file under failures: read-only files and folders, records past the end of the
// file, and a program that stops at any step of a change.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "service/modelfile/mdf.h"
#include "service/modelfile/model.h"
#include "service/tests/support/fault_fs.h"
#include "service/tests/support/mdf_fixture.h"
#include "service/tests/support/recording_port.h"
#include "service/tests/support/temp_drive.h"

namespace zd418 {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class MdfFailureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture.write(mdfPath());
    mdfstate().fs = &faults;
  }
  std::string mdfPath() const { return tmp.path("ZD418.MDF"); }
  Bytes onDisk() const { return test::readHostFile(mdfPath()); }
  std::string code(Bytes withoutSum) { return test::packCode(test::withSum(std::move(withoutSum))); }
  void writeRaw(const Bytes& b) {
    std::ofstream(mdfPath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<long>(b.size()));
  }

  test::TempDrive tmp;
  test::FaultFs faults;
  test::MdfFixture fixture = test::standardModels();
  std::string errorText;
};

TEST_F(MdfFailureTest, AReadOnlyFileServesLookupsAndRefusesChanges) {
  faults.readOnlyFile = mdfPath();
  Bytes before = onDisk();
  EXPECT_EQ(modeldec(0x09, 0x10), 1);
  std::array<std::uint8_t, 18> buf{};
  EXPECT_EQ(mdffind(0x01, 0x10, buf), 0);
  std::string name;
  EXPECT_EQ(mdflist(name, 0x10, 0), 1);
  mdfclose();
  EXPECT_GE(mdfsum(), 0);
  EXPECT_EQ(mdfupdate(code({0, 1, 2, 'X'}), errorText), 4);  // in place
  EXPECT_EQ(errorText, "Permission denied");
  errorText.clear();
  EXPECT_EQ(mdfupdate(code({0, 5, 0x66, 0x67, 1, 0, 1, 1, 0, 0}), errorText), 4);  // append
  EXPECT_EQ(errorText, "Permission denied");
  errorText.clear();
  const std::uint8_t past = static_cast<std::uint8_t>(fixture.families.size());
  EXPECT_EQ(mdfupdate(code({0, 0, past, 'N'}), errorText), 4);  // rebuild
  EXPECT_EQ(errorText, "Permission denied");
  EXPECT_EQ(mdfappend(test::modelRecord({0x66, 0x67, 1, "X", 0, 0, 1, 1, 0})), -1);
  EXPECT_FALSE(fs::exists(tmp.path("ZD418.TMP")));
  EXPECT_EQ(onDisk(), before);
}

TEST_F(MdfFailureTest, AReadOnlyFolderRefusesTheRebuildAndKeepsTheFile) {
  faults.readOnlyFolder = tmp.folder();
  Bytes before = onDisk();
  const std::uint8_t past = static_cast<std::uint8_t>(fixture.families.size() + 1);
  EXPECT_EQ(mdfupdate(code({0, 0, past, 'N'}), errorText), 4);
  EXPECT_EQ(errorText, "Permission denied");
  EXPECT_EQ(onDisk(), before);
  EXPECT_FALSE(fs::exists(tmp.path("ZD418.TMP")));
  EXPECT_EQ(mdfupdate(code({0, 1, 2, 'X'}), errorText), 0);  // the file itself is writable
}

TEST_F(MdfFailureTest, RecordsPastTheEndOfTheFileAreFailuresNotCrashes) {
  fixture.models.push_back({0x10, 0x60, 2, "FAR BAND", 200, 0, 1, 1, 0});
  fixture.models.push_back({0x10, 0x61, 2, "FAR DATA", 1, 200, 1, 1, 0});
  fixture.models.push_back({0x10, 0x62, 250, "FAR NAME", 1, 0, 1, 1, 0});
  fixture.write(mdfPath());
  EXPECT_EQ(modeldec(0x60, 0x10), -1);
  EXPECT_EQ(modelstate().modeltext, "");
  std::array<std::uint8_t, 18> buf{};
  EXPECT_EQ(mdffind(0x61, 0x10, buf), 2);
  EXPECT_EQ(modeldec(0x62, 0x10), -1);
  std::string name;
  int n = 0, entries = 0;
  for (int cont = 0; (n = mdflist(name, 0x10, cont)) >= 0; cont = 1) ++entries;
  EXPECT_EQ(entries, 5);  // descriptions 1 to 5 are read; 250 lies past the end and ends the list
  EXPECT_EQ(mdfstate().fd, -1);
}

TEST_F(MdfFailureTest, ADirectoryNamingMoreThanTheFileHolds) {
  Bytes b = onDisk();
  b[8 * 4 + 6] = 0xF4, b[8 * 4 + 7] = 0x01;  // 500 model records
  writeRaw(b);
  EXPECT_EQ(modeldec(0x01, 0x10), 1);   // found before the end
  EXPECT_EQ(modeldec(0x99, 0x10), -1);  // the search runs into the end
  EXPECT_EQ(mdfupdate(code({0, 5, 0x10, 0x99, 1, 0, 1, 1, 0, 0}), errorText), -1);
  EXPECT_EQ(mdfinsert(0, 200, Bytes(14, 'x')), -1);
  std::string text;
  int entries = 0;
  for (int cont = 0; mdfnext(text, 0x10, 1, 0, cont) >= 0; cont = 1) ++entries;
  EXPECT_EQ(entries, 4);  // the models of description 1 and band 0, then the list fails
  EXPECT_EQ(onDisk(), b);
  EXPECT_FALSE(fs::exists(tmp.path("ZD418.TMP")));
}

// A section whose record size is 0 while it claims records: every record would read as zeros
// (65,535 phantom models 00 00 from the model records); the file is refused as damaged by
// every operation, without the "Not Found" screen's try again, and left as it is.
TEST_F(MdfFailureTest, ASectionOfRecordsOfSizeZeroIsADamagedFile) {
  int asked = 0;
  test::RecordingPort port;
  port.retry = [&] { return ++asked < 3; };
  port.bind();
  for (int section = 0; section < kMdfSections; ++section) {
    SCOPED_TRACE("section " + std::to_string(section));
    fixture.write(mdfPath());
    Bytes b = onDisk();
    b[8 * section + 4] = 0, b[8 * section + 5] = 0;  // record size 0
    if (section == 4) b[8 * 4 + 6] = 0xFF, b[8 * 4 + 7] = 0xFF;  // and 65,535 of them
    writeRaw(b);
    EXPECT_EQ(modeldec(0x01, 0x10), -1);
    EXPECT_EQ(modeldec(0x00, 0x00), -1);
    std::array<std::uint8_t, 18> buf{};
    EXPECT_EQ(mdffind(0x01, 0x10, buf), 1);
    std::uint8_t code1 = 0, code2 = 0;
    EXPECT_EQ(mdfmodelno("ZD418-SMALL", code1, code2), -1);
    std::string text;
    EXPECT_EQ(mdflist(text, 0x10, 0), -1);
    EXPECT_EQ(mdfnext(text, 0x10, 1, 0, 0), -1);
    EXPECT_EQ(mdfcheck(), -1);
    errorText.clear();
    EXPECT_EQ(mdfupdate(code({0, 1, 2, 'X'}), errorText), 3);
    EXPECT_NE(errorText.find("damaged"), std::string::npos) << errorText;
    EXPECT_EQ(mdfstate().fd, -1);
    EXPECT_EQ(onDisk(), b);
  }
  EXPECT_EQ(asked, 0);
  fixture.write(mdfPath());
  EXPECT_EQ(modeldec(0x01, 0x10), 1);  // a sound file is served again
}

// Runs change() with the file system stopping for good at call k, for every k until the
// change runs through; after each stop the model file must be the old or the new one whole.
template <typename Change>
void stopAtEveryStep(test::FaultFs& faults, const test::MdfFixture& oldFile,
                     const Bytes& newFile, const std::string& path, Change change, bool crash) {
  for (int k = 0;; ++k) {
    SCOPED_TRACE("stopped at call " + std::to_string(k) + (crash ? " for good" : " once"));
    oldFile.write(path);
    faults.calls = 0;
    faults.failAt = k;
    faults.crash = crash;
    int result = change();
    faults.failAt = -1;
    mdfclose();
    Bytes now = test::readHostFile(path);
    EXPECT_TRUE(now == oldFile.bytes() || now == newFile);
    EXPECT_EQ(result == 0, now == newFile) << "result " << result;
    EXPECT_EQ(modeldec(0x09, 0x10), 1);
    if (faults.calls <= k) break;  // the change never reached call k
  }
}

TEST_F(MdfFailureTest, AStopAtAnyStepOfTheRebuildLeavesAWholeFile) {
  test::MdfFixture grown = fixture;
  grown.descriptions.push_back(std::string(14, '\0'));
  grown.descriptions.push_back("ADDED");
  const std::uint8_t rec = static_cast<std::uint8_t>(fixture.descriptions.size() + 1);
  std::string name = "ADDED         ";
  Bytes c(3 + name.size());
  c[0] = 0, c[1] = 1, c[2] = rec;
  std::copy(name.begin(), name.end(), c.begin() + 3);
  std::string updateCode = code(c);
  for (bool crash : {true, false})
    stopAtEveryStep(faults, fixture, grown.bytes(), mdfPath(),
                    [&] { return mdfupdate(updateCode, errorText); }, crash);
  EXPECT_EQ(test::readHostFile(tmp.path("ZD418.BDF")), fixture.bytes());
}

// The backup of the old file is replaced whole too: after a stop at any step it is the
// backup of before or the old model file, never a part of one.
TEST_F(MdfFailureTest, AStopAtAnyStepOfTheRebuildLeavesTheBackupWhole) {
  const std::uint8_t rec = static_cast<std::uint8_t>(fixture.descriptions.size() + 1);
  std::string name = "ADDED         ";
  Bytes c(3 + name.size());
  c[0] = 0, c[1] = 1, c[2] = rec;
  std::copy(name.begin(), name.end(), c.begin() + 3);
  const std::string updateCode = code(c);
  const Bytes earlier(300, 0x5A);
  for (int k = 0;; ++k) {
    SCOPED_TRACE("stopped at call " + std::to_string(k));
    fixture.write(mdfPath());
    std::ofstream(tmp.path("ZD418.BDF"), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(earlier.data()), static_cast<std::streamsize>(earlier.size()));
    faults.calls = 0;
    faults.failAt = k;
    faults.crash = true;
    mdfupdate(updateCode, errorText);
    faults.failAt = -1;
    mdfclose();
    const Bytes backup = test::readHostFile(tmp.path("ZD418.BDF"));
    EXPECT_TRUE(backup == earlier || backup == fixture.bytes()) << backup.size() << " bytes";
    if (faults.calls <= k) break;
  }
}

TEST_F(MdfFailureTest, AStopAtAnyStepOfAnAppendLeavesAUsableFile) {
  test::MdfFixture grown = fixture;
  test::ModelPlan added{0x10, 0x70, 1, "NEW", 0, 0, 1, 1, 0};
  grown.models.push_back(added);
  for (int k = 0;; ++k) {
    SCOPED_TRACE("stopped at call " + std::to_string(k));
    fixture.write(mdfPath());
    faults.calls = 0;
    faults.failAt = k;
    faults.crash = true;
    int result = mdfappend(test::modelRecord(added));
    faults.failAt = -1;
    mdfclose();
    // Success means the new file. A failure leaves the old one (perhaps with the record beyond
    // the old count), or the new one when only the sync after the count's write failed.
    Bytes now = test::readHostFile(mdfPath());
    if (result == 0) {
      EXPECT_EQ(now, grown.bytes());
    }
    if (now != grown.bytes()) {
      EXPECT_EQ(modeldec(0x70, 0x10), 0);
    }
    EXPECT_EQ(modeldec(0x09, 0x10), 1);
    if (faults.calls <= k) break;
  }
}

}  // namespace
}  // namespace zd418
