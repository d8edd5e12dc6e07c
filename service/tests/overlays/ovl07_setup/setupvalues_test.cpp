// The setup values as tables: each field with its limits, the two resets, saving (and a save
// that cannot be written), and taking unsaved edits back.
#include "service/overlays/ovl07_setup/setupvalues.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "service/tests/support/host_files.h"
#include "service/tests/support/temp_drive.h"

using namespace zd418::ovl07;

namespace zd418 {
namespace {

namespace fs = std::filesystem;


TEST(SetupValues, PathFieldsTakeFoldersInsideTheDrivesOnly) {
  test::TempDrive drive;
  fs::create_directories(drive.path("BACK"));
  struct Case {
    std::string text;
    PathVerdict archive, backup;
  };
  const Case cases[] = {
      {"", PathVerdict::kGood, PathVerdict::kGood},
      {"C:\\BACK", PathVerdict::kGood, PathVerdict::kGood},
      {"C:\\BACK" + std::string(57, ' '), PathVerdict::kGood, PathVerdict::kGood},  // 64 wide
      {"C:\\NEW", PathVerdict::kGood, PathVerdict::kMissing},
      {"C:\\" + std::string(62, 'A'), PathVerdict::kTooLong, PathVerdict::kTooLong},  // 65
      {"C:\\A/B", PathVerdict::kSlash, PathVerdict::kSlash},
      {"Q:\\ARCH", PathVerdict::kOutsideDrives, PathVerdict::kOutsideDrives},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(checkArchivePath(c.text), c.archive);
    EXPECT_EQ(checkBackupPath(c.text), c.backup);
  }
}

TEST(SetupValues, PortAndLanguageStepWithinTheirChoices) {
  test::TempDrive drive;
  Config& c = config();
  struct PortCase {
    std::uint16_t stored;
    const char* shown;
    std::uint16_t stepped;
  };
  for (const PortCase& p : {PortCase{1, "COM1", 2}, PortCase{2, "COM2", 1}, PortCase{7, "COM1", 2}}) {
    c.cfgport = p.stored;
    EXPECT_EQ(portText(c), p.shown) << p.stored;
    stepPort(c);
    EXPECT_EQ(c.cfgport, p.stepped) << p.stored;
  }
  struct LangCase {
    std::uint16_t stored;
    int direction;
    std::uint16_t stepped;
    const char* shownAfter;
  };
  const LangCase langs[] = {{1, 1, 2, "Spanish         "}, {3, 1, 1, "American English"},
                            {1, -1, 3, "French          "}, {9, 1, 2, "Spanish         "},
                            {0, -1, 3, "French          "}};
  for (const LangCase& l : langs) {
    c.cfglanguage = l.stored;
    stepLanguage(c, l.direction);
    EXPECT_EQ(c.cfglanguage, l.stepped) << l.stored;
    EXPECT_EQ(languageText(c), l.shownAfter) << l.stored;
  }
}

TEST(SetupValues, ColoursGoRoundTheirRanges) {
  test::TempDrive drive;
  Config& c = config();
  struct Case {
    int n;
    std::uint8_t stored;
    int direction;
    std::uint8_t stepped;
  };
  const Case cases[] = {{1, 15, 1, 16}, {1, 31, 1, 0},  {1, 0, -1, 31}, {7, 200, 1, 0},
                        {7, 200, -1, 31}, {8, 1, 1, 2}, {8, 7, 1, 0},   {8, 0, -1, 7},
                        {8, 9, -1, 7},   {8, 9, 1, 0}};
  for (const Case& k : cases) {
    c.colors[static_cast<std::size_t>(k.n - 1)] = k.stored;
    stepColor(c, k.n, k.direction);
    EXPECT_EQ(c.color(k.n), k.stepped) << k.n << " from " << int(k.stored);
  }
  EXPECT_STREQ(colorLabel(1), "Message Area");
  EXPECT_STREQ(colorLabel(8), "Background");
}

TEST(SetupValues, ResetsTouchOnlyTheirOwnValues) {
  test::TempDrive drive;
  Config& c = config();
  c.colors = {1, 2, 3, 4, 5, 6, 7, 3};
  c.setPath(kPathRadio, "C:\\ARCH");
  c.cfgport = 2;
  c.cfgoption = 9;
  c.cfglanguage = 3;
  resetPcConfig();
  EXPECT_EQ(c.colors, (std::array<std::uint8_t, 8>{1, 2, 3, 4, 5, 6, 7, 3}));
  EXPECT_EQ(c.pathText(kPathRadio), std::string(64, ' '));
  EXPECT_EQ(c.cfgport, 1);
  EXPECT_EQ(c.cfgoption, 2);
  EXPECT_EQ(c.cfglanguage, 1);
  c.setPath(kPathBackup, "C:\\BACK");
  c.cfgport = 2;
  resetColors();
  EXPECT_EQ(c.colors, (std::array<std::uint8_t, 8>{15, 12, 14, 11, 15, 15, 15, 1}));
  EXPECT_EQ(c.pathText(kPathBackup), "C:\\BACK");
  EXPECT_EQ(c.cfgport, 2);
}

TEST(SetupValues, SaveWritesTheRecordAndUnsavedEditsCanBeTakenBack) {
  test::TempDrive drive;
  colorinit(0);
  config().cfglanguage = 1;
  SetupBaseline base(drive.folder());
  EXPECT_FALSE(base.changed());
  config().setPath(kPathRadio, "C:\\ARCH");
  stepPort(config());
  stepLanguage(config(), -1);
  EXPECT_TRUE(base.changed());
  ASSERT_EQ(base.save(), 0);
  EXPECT_FALSE(base.changed());
  std::vector<std::uint8_t> file = test::readHostFile(drive.path(kCfgFileName));
  ASSERT_EQ(file.size(), kCfgSize);
  EXPECT_EQ(file[208], 2);  // COM2
  EXPECT_EQ(file[212], 3);  // French
  EXPECT_EQ(file[76], 7);   // the radio archive path's length byte
  EXPECT_EQ(std::string(file.begin() + 77, file.begin() + 84), "C:\\ARCH");

  stepColor(config(), 2, 1);
  config().setPath(kPathBackup, "C:\\ELSEWHERE");
  EXPECT_TRUE(base.changed());
  base.restore();
  EXPECT_FALSE(base.changed());
  EXPECT_EQ(config().color(2), 12);
  EXPECT_EQ(config().pathText(kPathRadio), "C:\\ARCH");
}

TEST(SetupValues, ASaveThatCannotBeWrittenKeepsTheOldFileAndTheEdits) {
  test::TempDrive drive;
  colorinit(0);
  SetupBaseline good(drive.folder());
  ASSERT_EQ(good.save(), 0);
  std::vector<std::uint8_t> before = test::readHostFile(drive.path(kCfgFileName));
  SetupBaseline nowhere(drive.path("MISSING"));
  stepPort(config());
  EXPECT_EQ(nowhere.save(), 1);
  EXPECT_TRUE(nowhere.changed());
  fs::create_directories(drive.path("LOCKED/ZD418.CFG"));  // a name that cannot be replaced
  SetupBaseline locked(drive.path("LOCKED"));
  stepPort(config());
  EXPECT_EQ(locked.save(), 1);
  EXPECT_TRUE(fs::is_directory(drive.path("LOCKED/ZD418.CFG")));
  EXPECT_EQ(test::readHostFile(drive.path(kCfgFileName)), before);
}

}  // namespace
}  // namespace zd418
