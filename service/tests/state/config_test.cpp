// ZD418.CFG: the 214-byte record, reading short and long files, the atomic write, the
// defaults and every colorinit selector.
#include "service/state/config.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "service/pc/platform.h"
#include "service/program/context.h"
#include "service/state/shared.h"
#include "service/tests/support/host_files.h"

namespace zd418 {
namespace {

namespace fs = std::filesystem;

// The record of the colour scheme, cfgdefaults and language 1, as hexadecimal text.
const char* const kDefaultRecordHex =
    "0000" "0F0C0E0B0F0F0F01"
    "40" "20202020202020202020202020202020202020202020202020202020202020202020202020202020"
    "202020202020202020202020202020202020202020202020" "00"
    "40" "20202020202020202020202020202020202020202020202020202020202020202020202020202020"
    "202020202020202020202020202020202020202020202020" "00"
    "40" "20202020202020202020202020202020202020202020202020202020202020202020202020202020"
    "202020202020202020202020202020202020202020202020" "00"
    "0100" "0200" "0100";

// Reads two digits per byte, so "0F0C" gives 15 and 12. An odd last digit would be dropped without
// notice, and text that does not start with a hex digit makes stoi throw.
std::vector<std::uint8_t> fromHex(const std::string& hex) {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

// Gives each test a fresh context and its own folder. The process number and test name in the
// folder's name keep test processes running at the same time apart.
class CfgFile : public ::testing::Test {
 protected:
  void SetUp() override {
    resetContext();
    m_dir = fs::temp_directory_path() /
            ("zd418-cfg-" + std::to_string(getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run with the same process number may have left, since several
    // tests depend on which files are present.
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  void TearDown() override {
    fs::remove_all(m_dir);
  }
  std::string dir() const { return m_dir.string(); }
  fs::path file() const { return m_dir / kCfgFileName; }
  void writeFile(const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<std::uint8_t> readFile() { return test::readHostFile(file()); }
  // A record with every byte different from the defaults.
  static std::vector<std::uint8_t> sample() {
    std::vector<std::uint8_t> r(kCfgSize);
    // Since 7 is odd, the values do not repeat within 256 bytes, so a field read from a wrong
    // offset shows up. Byte 2 is 17 and byte 208 is 179 (1459 modulo 256).
    for (std::size_t i = 0; i < r.size(); ++i) r[i] = static_cast<std::uint8_t>(i * 7 + 3);
    // The formula would give 73 here, more than a path can hold. With 12 the text is bytes 11 to
    // 22.
    r[10] = 12;  // the repeater path: 12 characters
    return r;
  }
  fs::path m_dir;
};

// Pins the layout: a zero word, 8 colours, three path fields of 66 bytes (length, then 65 bytes of
// text space), and three words for port, option and language, low byte first. That is 2 + 8 + 198
// + 6 = 214 bytes.
TEST_F(CfgFile, DefaultRecordIsByteExact) {
  colordefs();
  cfgdefaults();
  config().cfglanguage = 1;
  ASSERT_EQ(cfgwrite(dir()), 0);
  EXPECT_EQ(readFile(), fromHex(kDefaultRecordHex));
}

// The limit lies between 213 and 214 bytes. A shorter file counts as missing and must leave the
// configuration as it was; a longer one is read and its tail ignored.
TEST_F(CfgFile, ReadByLength) {
  struct Row { std::size_t size; bool missing; };
  const Row rows[] = {{0, true}, {213, true}, {214, false}, {300, false}};
  for (const Row& r : rows) {
    resetContext();
    colordefs();
    std::vector<std::uint8_t> bytes = sample();
    // Cuts the sample for the short rows and pads it with 0xEE for the 300-byte row.
    bytes.resize(r.size, 0xEE);
    writeFile(bytes);
    EXPECT_EQ(cfgread(dir()), r.missing) << r.size;
    const Config& c = config();
    if (r.missing) {
      EXPECT_EQ(c.color(1), 15) << "a short file changes nothing";
      EXPECT_EQ(c.cfgport, 1);
      continue;
    }
    EXPECT_EQ(c.color(1), bytes[2]) << r.size;
    EXPECT_EQ(c.color(8), bytes[9]);
    // Low byte first: bytes 179 and 186 give 179 + 186 * 256 = 47795.
    EXPECT_EQ(c.cfgport, bytes[208] | bytes[209] << 8);
    EXPECT_EQ(c.cfgoption, bytes[210] | bytes[211] << 8);
    EXPECT_EQ(c.cfglanguage, bytes[212] | bytes[213] << 8);
    EXPECT_EQ(c.pathText(kPathRepeater), std::string(bytes.begin() + 11, bytes.begin() + 23));
  }
}

TEST_F(CfgFile, MissingFileReportsNoConfiguration) {
  EXPECT_TRUE(cfgread(dir()));
  fs::create_directory(file());  // a folder where the file should be
  EXPECT_TRUE(cfgread(dir()));
  // The name has to be free again, since mkfifo fails on an existing one.
  fs::remove(file());
  // A plain blocking open of a pipe without a writer would wait forever, so a reader that does not
  // guard against it hangs this test.
  ASSERT_EQ(mkfifo(file().c_str(), 0644), 0);  // a named pipe: read as missing, at once
  EXPECT_TRUE(cfgread(dir()));
}

TEST_F(CfgFile, ReadThenWriteKeepsEveryByteButTheFirstWord) {
  std::vector<std::uint8_t> bytes = sample();
  writeFile(bytes);
  ASSERT_FALSE(cfgread(dir()));
  ASSERT_EQ(cfgwrite(dir()), 0);
  // The sample starts with 3 and 10, but the writer puts zero in the first word whatever was read.
  bytes[0] = bytes[1] = 0;
  EXPECT_EQ(readFile(), bytes);
  for (const auto& e : fs::directory_iterator(m_dir))
    EXPECT_EQ(e.path().filename(), kCfgFileName) << "temporary file left behind";
}

TEST_F(CfgFile, WriteFailuresReportOneAndLeaveNoTemporaryFile) {
  colordefs();
  EXPECT_EQ(cfgwrite((m_dir / "no-such-folder").string()), 1);
  // A file cannot be renamed over a folder, so this write fails at its last step, when a temporary
  // file may already exist.
  fs::create_directories(file() / "in-the-way");  // the name is taken by a folder
  EXPECT_EQ(cfgwrite(dir()), 1);
  std::size_t entries = 0;
  // Counts every entry except the blocking folder itself.
  for (const auto& e : fs::directory_iterator(m_dir)) entries += e.path() == file() ? 0 : 1;
  EXPECT_EQ(entries, 0u) << "temporary file left behind";
}

TEST_F(CfgFile, DamagedPathLengthReadsAsSixtyFive) {
  std::vector<std::uint8_t> bytes = sample();
  // Byte 76 is the length byte of the second path field: 10 + 66.
  bytes[76] = 0xFF;  // the radio path claims 255 characters
  writeFile(bytes);
  ASSERT_FALSE(cfgread(dir()));
  std::string text = config().pathText(kPathRadio);
  // The length is cut to 65 on reading, giving bytes 77 to 141, so the text cannot run into the
  // next field at byte 142.
  EXPECT_EQ(text, std::string(bytes.begin() + 77, bytes.begin() + 142));
  EXPECT_EQ(config().paths[kPathRadio][0], 0xFF) << "the stored byte is kept";
}

TEST_F(CfgFile, SetPathKeepsTheBytesBehindTheText) {
  cfgdefaults();
  Config& c = config();
  c.setPath(kPathBackup, "C:\\BACKUP");
  EXPECT_EQ(c.pathText(kPathBackup), "C:\\BACKUP");
  // The text has 9 characters at indexes 1 to 9 behind the length byte. Index 10 is the first byte
  // behind it and still holds the blank from cfgdefaults.
  EXPECT_EQ(c.paths[kPathBackup][10], ' ');
  c.setPath(kPathBackup, std::string(70, 'x'));
  EXPECT_EQ(c.pathText(kPathBackup), std::string(65, 'x'));
}

// Only the value used to pick the tables is corrected. The stored number stays, so reading it does
// not alter what a later write puts in the file.
TEST_F(CfgFile, LanguageOutsideItsRangeSelectsAmericanEnglish) {
  struct Row { std::uint16_t stored; int tables; };
  const Row rows[] = {{1, 1}, {2, 2}, {3, 3}, {0, 1}, {4, 1}, {0xFFFF, 1}};
  for (const Row& r : rows) {
    config().cfglanguage = r.stored;
    EXPECT_EQ(config().tableLanguage(), r.tables) << r.stored;
    EXPECT_EQ(config().cfglanguage, r.stored);
  }
}

TEST(ColorInit, EverySelector) {
  using Colors = std::array<std::uint8_t, 8>;
  const Colors colour{15, 12, 14, 11, 15, 15, 15, 1}, mono{7, 12, 7, 15, 15, 15, 15, 0};
  // Matches neither scheme, so colours left alone can be told from colours set.
  const Colors mark{1, 2, 3, 4, 5, 6, 7, 3};
  struct Row { int n; bool monoAdapter; Colors colors; bool defaults; };
  // Selector 0 picks the scheme by adapter and sets the defaults, 1 only picks the scheme, 2 only
  // sets the defaults. Selectors 3 and 4 force mono and colour, each tried on the opposite
  // adapter; 5 and -1 change nothing.
  const Row rows[] = {
      {0, false, colour, true}, {0, true, mono, true}, {1, false, colour, false},
      {1, true, mono, false},   {2, false, mark, true}, {3, false, mono, false},
      {4, true, colour, false}, {5, false, mark, false}, {-1, true, mark, false},
  };
  for (const Row& r : rows) {
    resetContext();
    Config& c = config();
    c.colors = mark;
    // Port, option and path start at values other than the defaults 1, 2 and 64 blanks, so each
    // row shows whether they were replaced.
    c.cfgport = 2;
    c.cfgoption = 9;
    c.setPath(kPathRadio, "C:\\RADIO");
    if (r.monoAdapter) platform().machine.equipment = kEquipmentMono;
    colorinit(r.n);
    EXPECT_EQ(c.colors, r.colors) << "selector " << r.n;
    EXPECT_EQ(c.cfgport, r.defaults ? 1 : 2) << "selector " << r.n;
    EXPECT_EQ(c.cfgoption, r.defaults ? 2 : 9) << "selector " << r.n;
    EXPECT_EQ(c.pathText(kPathRadio), r.defaults ? std::string(64, ' ') : "C:\\RADIO");
  }
}

// The archive folder of a mode is the repeater's in repeater mode, else the radio's.
TEST(CfgArchivePath, FollowsTheMode) {
  resetContext();
  EXPECT_EQ(archivepath(false), kPathRadio);
  EXPECT_EQ(archivepath(true), kPathRepeater);
  EXPECT_EQ(modearchivepath(), kPathRadio);
  shared().repeatermode = 1;
  EXPECT_EQ(modearchivepath(), kPathRepeater);
  // This test has no fixture to clean up after it, so repeater mode is cleared here to keep it
  // from reaching later tests in the same process.
  resetContext();
}

}  // namespace
}  // namespace zd418
