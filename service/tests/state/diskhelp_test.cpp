// Path and disk helpers.
#include "service/state/diskhelp.h"

#include <cerrno>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "service/pc/platform.h"
#include "service/tests/support/temp_drive.h"

namespace zd418 {
namespace {

namespace fs = std::filesystem;

// Checks the string and disk helpers against small tables of inputs and a temporary drive. The
// string tests need no drive, while the disk tests share a fixture whose folder stands behind C:,
// so that a helper's answer can be compared with what lies on the host. Drive numbers count A: as
// 1, which makes C: 3 and D: 4.
TEST(StringForms, StrtocDropsTrailingBlanks) {
  struct Row {
    std::string src, dst;
  };
  for (const Row& r : {Row{"C:\\ARCH   ", "C:\\ARCH"}, Row{"    ", ""}, Row{"", ""},
                       Row{" A B ", " A B"}, Row{"X", "X"}}) {
    // Starts with a value so that a row with an empty result proves the old text is replaced.
    std::string dst = "old";
    EXPECT_EQ(strtoc(r.src, dst), static_cast<int>(r.dst.size())) << r.src;
    EXPECT_EQ(dst, r.dst);
  }
}

TEST(StringForms, CtostrStopsAtZeroAndKeepsTheLengthByte) {
  std::string dst;
  EXPECT_EQ(ctostr(std::string_view("AB\0CD", 5), dst), 2);
  EXPECT_EQ(dst, "AB");
  std::string big(300, 'x');
  // The return value is the full count of 300 although the string kept is shorter, so one can't
  // stand in for the other.
  EXPECT_EQ(ctostr(big, dst), 300);
  EXPECT_EQ(dst.size(), 44u);  // the length byte holds 300 modulo 256
}

TEST(StringForms, AddslashOnlyWhereMissing) {
  struct Row {
    std::string in, out;
  };
  for (const Row& r : {Row{"", ""}, Row{"C:\\", "C:\\"}, Row{"C:\\ARCH", "C:\\ARCH\\"}}) {
    std::string p = r.in;
    addslash(p);
    EXPECT_EQ(p, r.out);
  }
}

class DiskTest : public ::testing::Test {
 protected:
  test::TempDrive tmp;
};

TEST_F(DiskTest, FileattrTellsWhetherANameExists) {
  fs::create_directories(tmp.path("Arch"));
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // first lookup.
  std::ofstream(tmp.path("Arch/F.DAT")).put('x');
  EXPECT_EQ(fileattr("C:\\ARCH"), 0);
  EXPECT_EQ(fileattr("c:\\arch\\f.dat"), 0);
  EXPECT_EQ(fileattr("C:\\ARCH\\MISSING"), ENOENT);
  EXPECT_EQ(fileattr("C:\\MISSING\\F.DAT"), ENOENT);
  // A file used as a folder has to fail, but which error number comes back is left open.
  EXPECT_NE(fileattr("C:\\ARCH\\F.DAT\\X"), 0);
}

TEST_F(DiskTest, PathokCreatesOnceAndNeedsItsParent) {
  EXPECT_EQ(pathok("C:\\ARCH   "), 0);
  EXPECT_TRUE(fs::is_directory(tmp.path("ARCH")));
  EXPECT_EQ(pathok("c:\\arch"), 2);  // exists
  EXPECT_EQ(pathok("C:\\NONE\\SUB"), 1);
  EXPECT_EQ(pathok("C:\\..\\ESCAPE"), 1);
  EXPECT_EQ(pathok("Q:\\X"), 1);
  EXPECT_FALSE(fs::exists(fs::path(tmp.folder()).parent_path() / "ESCAPE"));
  // Only the first 65 characters count.
  std::string longName = "C:\\" + std::string(62, 'L') + "TAIL";
  // The drive and backslash take 3 characters and the L's 62, which makes 65, so TAIL is cut off.
  EXPECT_EQ(pathok(longName), 0);
  EXPECT_TRUE(fs::is_directory(tmp.path(std::string(62, 'L'))));
}

TEST_F(DiskTest, DiskfreeMultipliesTheGeometryAndRefusesUnknownDrives) {
  DiskGeometry g{4, 1000, 512};
  // The source captures g by reference, so assigning g further down changes the geometry without
  // setting it again.
  platform().drives.setGeometrySource([&](const std::string&) { return std::optional(g); });
  std::uint32_t bytes = 0;
  EXPECT_EQ(diskfree(0, bytes), 0);
  EXPECT_EQ(bytes, 2048000u);
  EXPECT_EQ(diskfree(3, bytes), 0);
  // 8 * 2^30 * 4096 is 2^45, so the result has to stop at the largest 32-bit value instead of
  // wrapping to 0.
  g = {8, 1ull << 30, 4096};  // more than 32 bits hold
  EXPECT_EQ(diskfree(3, bytes), 0);
  EXPECT_EQ(bytes, 0xFFFFFFFFu);
  // A refused drive must leave the caller's variable untouched, which the 7 shows.
  bytes = 7;
  EXPECT_EQ(diskfree(1, bytes), 1);
  EXPECT_EQ(bytes, 7u);
}

TEST_F(DiskTest, DiskfreeReadsTheHostFileSystem) {
  std::uint32_t bytes = 0;
  EXPECT_EQ(diskfree(3, bytes), 0);
  EXPECT_GT(bytes, 0u);
  // D: is mapped, but to a folder that does not exist, so the host query itself fails.
  platform().drives.setDrive('D', tmp.path("missing"), true);
  EXPECT_EQ(diskfree(4, bytes), 1);
}

TEST_F(DiskTest, FixeddiskFollowsTheDriveMap) {
  platform().drives.setDrive('A', tmp.folder(), false);
  EXPECT_EQ(fixeddisk(0), 1);
  EXPECT_EQ(fixeddisk(3), 1);
  EXPECT_EQ(fixeddisk(1), 0);
  EXPECT_EQ(fixeddisk(2), 0);  // not a drive
}

}  // namespace
}  // namespace zd418
