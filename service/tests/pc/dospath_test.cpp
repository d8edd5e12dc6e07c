// DOS drives and paths on host folders.
#include "service/pc/dospath.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "service/tests/support/temp_drive.h"

namespace zd418 {
namespace {

namespace fs = std::filesystem;

class DosPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The host names are in mixed case, so an all-upper or all-lower DOS path can match them only
    // by ignoring case.
    fs::create_directories(tmp.path("Arch/Radio"));
    fs::create_directories(tmp.path("other"));
    std::ofstream(tmp.path("Arch/Radio/A1234567.890")).put('x');
    std::ofstream(tmp.path("ZD418.MDF")).put('x');
    drives.setDrive('C', tmp.folder(), true);
    drives.setDrive('D', tmp.path("other"), false);
  }
  test::TempDrive tmp;
  DosDrives drives;
};

TEST_F(DosPathTest, ResolvesNamesCaseInsensitivelyAndNewNamesAsWritten) {
  struct Row {
    const char* dos;
    std::string host;
  };
  // Parts that exist take the host's spelling and missing ones stay as typed, so \ARCH\New.DBF
  // becomes Arch/New.DBF. A path without a drive goes to C:, "." and ".." are folded away, and a
  // trailing backslash is dropped.
  const Row rows[] = {
      {"ZD418.MDF", tmp.path("ZD418.MDF")},
      {"zd418.mdf", tmp.path("ZD418.MDF")},
      {"C:\\ARCH\\RADIO\\a1234567.890", tmp.path("Arch/Radio/A1234567.890")},
      {"c:\\arch\\radio\\", tmp.path("Arch/Radio")},
      {"\\ARCH\\New.DBF", tmp.path("Arch/New.DBF")},
      {"C:\\NEWDIR\\SUB\\X.DAT", tmp.path("NEWDIR/SUB/X.DAT")},
      {"C:\\ARCH\\..\\ZD418.MDF", tmp.path("ZD418.MDF")},
      {"C:\\.\\ARCH\\.\\RADIO", tmp.path("Arch/Radio")},
      {"C:/arch/radio", tmp.path("Arch/Radio")},
      {"D:\\FILE.TXT", tmp.path("other/FILE.TXT")},
      {"C:", tmp.folder()},
  };
  for (const Row& r : rows) {
    std::string host;
    EXPECT_FALSE(drives.resolve(r.dos, host)) << r.dos;
    EXPECT_EQ(host, r.host) << r.dos;
  }
}

TEST_F(DosPathTest, RefusesPathsAboveTheDriveAndUnknownDrives) {
  // C:\ARCH\..\..\x climbs once back to the root, which is allowed, and once more above it, which
  // is not. E: has no folder set, and 1 is no drive letter.
  for (const char* dos : {"..\\x", "C:\\..\\etc\\passwd", "C:\\ARCH\\..\\..\\x", "E:\\X", "1:\\X"}) {
    // Filled beforehand to show that a refused path leaves the output string as it was.
    std::string host = "unchanged";
    Error e = drives.resolve(dos, host);
    EXPECT_EQ(e.kind, ErrorKind::InvalidArgument) << dos;
    EXPECT_EQ(host, "unchanged") << dos;
  }
  std::string host;
  // The length is given because a plain literal would end at the NUL and only "A" would be tried.
  EXPECT_TRUE(drives.resolve(std::string_view("A\0B", 3), host));
}

TEST_F(DosPathTest, PrefersTheExactSpellingAmongCaseVariants) {
  std::ofstream(tmp.path("Arch/case.txt")).put('a');
  // Needs a host file system that tells case apart; otherwise this would overwrite case.txt and
  // there would be no variants to choose from.
  std::ofstream(tmp.path("Arch/CASE.TXT")).put('b');
  std::string host;
  ASSERT_FALSE(drives.resolve("C:\\ARCH\\CASE.TXT", host));
  EXPECT_EQ(host, tmp.path("Arch/CASE.TXT"));
  // Neither file is spelled this way, so byte order decides: 'C' (0x43) sorts before 'c' (0x63).
  ASSERT_FALSE(drives.resolve("C:\\ARCH\\Case.Txt", host));
  EXPECT_EQ(host, tmp.path("Arch/CASE.TXT"));  // the first in byte order
}

TEST_F(DosPathTest, DrivesComeFromTheSettings) {
  Settings settings;
  // The D: folder is written with "/./" and a trailing slash, and is expected back in its plain
  // form, equal to the folder of A:.
  ASSERT_FALSE(settings.parse("DRIVE_A=" + tmp.path("other") + "\nDRIVE_D=" + tmp.folder() +
                              "/./other/\nREMOVABLE=A\n"));
  DosDrives d;
  d.configure(settings);
  // Drives are numbered from 1 for A:, so 3 is C: and 4 is D:, while 0 means the current drive.
  ASSERT_NE(d.drive(1), nullptr);
  EXPECT_EQ(d.drive(1)->folder, tmp.path("other"));
  EXPECT_FALSE(d.drive(1)->fixed);
  ASSERT_NE(d.drive(4), nullptr);
  EXPECT_EQ(d.drive(4)->folder, tmp.path("other"));
  EXPECT_TRUE(d.drive(4)->fixed);
  // B: has no folder in the settings, and a drive without one gives a null pointer.
  EXPECT_EQ(d.drive(2), nullptr);
  ASSERT_NE(d.drive(0), nullptr);  // C:, the current drive, is the current folder
  EXPECT_EQ(d.drive(0)->folder, fs::current_path().string());
  EXPECT_TRUE(d.drive(3)->fixed);
}

TEST(DosDrivesDefault, CIsTheCurrentFolder) {
  DosDrives d;
  ASSERT_NE(d.drive(3), nullptr);
  EXPECT_EQ(d.drive(3)->folder, fs::current_path().string());
  EXPECT_EQ(d.currentDrive(), 3);
}

}  // namespace
}  // namespace zd418
