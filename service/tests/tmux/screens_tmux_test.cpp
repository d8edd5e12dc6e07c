// Screens a technician can trust, end to end in the demo folder (zdfixture's files and the bus
// radio simulator) with the screen check after every step: the archive browser of GET FILE as
// a screen of its own, paged past a full page of 45 records and left with the GET/SAVE menu
// whole; PC CONFIG's paths typed and F8 pressed from the Archive field; the FILE screens'
// bars after SETUP, their labels and messages.
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "service/archive/arcindex.h"
#include "service/pc/platform.h"
#include "service/program/context.h"
#include "service/state/config.h"
#include "service/tests/support/host_files.h"
#include "service/tests/tmux/support/demo_run.h"

namespace zd418::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The runs talk to the bus simulator (BusSim) with real-time limits, so the build runs them
// alone.
constexpr auto kWait = 20000ms;
constexpr int kRecords = 45;

class ScreensRun : public DemoTest {
 protected:
  ScreensRun() : DemoTest("screens", kWait) {}
  void SetUp() override {
    DemoTest::SetUp();
    fs::create_directories(demo() / "ARCHIVE");
    resetContext();
  }
  void TearDown() override {
    resetContext();
    DemoTest::TearDown();
  }
  // An index of kRecords records in the demo's radio archive, written by the program's own
  // index code.
  void fillArchive() {
    platform().drives.setDrive('C', demo().string(), true);
    const std::string index = "C:\\ARCHIVE\\ZD418.DBF";
    ASSERT_EQ(arccreate(index), 0);
    std::uint32_t count = 0;
    std::string err;
    ASSERT_EQ(archdr(index, count, err), 0);
    for (int k = 0; k < kRecords; ++k) {
      char serial[11];
      std::snprintf(serial, sizeof serial, "SN%08d", k);
      ArcEntry e{serial, "ZD418-SMALL     ", "", "03-07-1994", "CUSTOMER       "};
      ASSERT_EQ(arcappend(e, 'A'), 0);
    }
  }
  std::string row(int r) {
    std::vector<std::string> rows = m_tmux.capture();
    return r <= static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(r - 1)] : "";
  }
  std::string cfg() const { return readFile(demo() / "ZD418.CFG"); }
};

const ScreenExpect kGetSaveMenu{"GET/SAVE", std::pair{kSetGetSave, 2}};
const ScreenExpect kBrowser{"GET/SAVE:GET FILE", std::pair{kSetGetSave, 4}};

TEST_F(ScreensRun, TheBrowserIsAScreenOfItsOwnAndTheMenuComesBackWhole) {
  fillArchive();
  start();
  key("F3", "GET/SAVE CODEPLUG MENU", kGetSaveMenu);
  key("F3", "Page 01 of 02", kBrowser);
  EXPECT_NE(row(7).find("Archive Path: C:\\ARCHIVE"), std::string::npos) << row(7);
  EXPECT_NE(row(9).find("RADIO SERIAL NUMBERS"), std::string::npos) << row(9);
  key("PageDown", "Page 02 of 02", kBrowser);
  EXPECT_NE(row(13).find("SN00000040"), std::string::npos) << row(13);
  EXPECT_NE(row(9).find("RADIO SERIAL NUMBERS"), std::string::npos) << row(9);
  EXPECT_NE(row(7).find("Archive Path: C:\\ARCHIVE"), std::string::npos) << row(7);
  key("PageUp", "Page 01 of 02", kBrowser);
  EXPECT_NE(row(13).find("SN00000000"), std::string::npos) << row(13);
  key("F1", "ARCHIVE BROWSER", {"GET/SAVE:GET FILE:HELP", std::nullopt});
  key("F10", "RADIO SERIAL NUMBERS", kBrowser);
  key("F10", "GET/SAVE CODEPLUG MENU", kGetSaveMenu);
  EXPECT_EQ(row(4).find("Page"), std::string::npos) << row(4);
  EXPECT_EQ(m_tmux.lastCapture().find("RADIO SERIAL NUMBERS"), std::string::npos);
  key("F10", "MAIN MENU", {std::string(), std::pair{kSetMain, 3}});
}

TEST_F(ScreensRun, PcConfigPathsTypedAndF8FromTheArchiveFieldAreSaved) {
  start();
  key("F9", "CONFIGURE COMPUTER", {"SETUP", std::pair{kSetSetup, 2}});
  key("F3", "Default Path Names", {"SETUP:PC CONFIG", std::pair{kSetSetup, 4}});
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(m_tmux.sendKeys({"DC"}));
  ASSERT_TRUE(m_tmux.sendKeys({"C:\\ARCH2"}));
  ASSERT_TRUE(m_tmux.waitForText("Archive  C:\\ARCH2", kWait)) << m_tmux.lastCapture();
  key("F8", "Saved", {"SETUP:PC CONFIG", std::pair{kSetSetup, 4}});
  // Help from the folder field leaves the frame whole and gives the form back.
  key("F1", "folder of the archive backups", {"SETUP:PC CONFIG:HELP", std::nullopt});
  key("F10", "Default Path Names", {"SETUP:PC CONFIG", std::pair{kSetSetup, 4}});
  EXPECT_EQ(cfg().substr(76, 9), "\x08" "C:\\ARCH2");
  key("F10", "F7  - COLOR CONFIG");
  key("F10", "MAIN MENU");
}

// After SETUP, the FILE screens' bar 5 (HELP, EXIT) has none of SETUP's labels.
TEST_F(ScreensRun, FileScreensAfterSetupShowTheirOwnBar) {
  start();
  key("F9", "CONFIGURE COMPUTER");
  key("F3", "Default Path Names");
  key("F10", "F7  - COLOR CONFIG");
  key("F10", "MAIN MENU");
  key("F6", "FILE MAINTENANCE MENU", {"FILE MAINT", std::pair{kSetFile, 11}});
  key("F4", "Path Name:", {"FILE MAINT:CREATE PATH", std::pair{kSetMain, 5}});
  key("F10", "FILE MAINTENANCE MENU", {"FILE MAINT", std::pair{kSetFile, 11}});
  key("F9", "Update Code:", {"FILE MAINT:MDF UPDATE", std::pair{kSetMain, 5}});
  key("F10", "FILE MAINTENANCE MENU");
  key("F10", "MAIN MENU");
}

// DELETE ARCHIVE keeps its label whole; CREATE PATH says what came of the folder and of its
// index; UPDATE BACKUP into a folder that is not there says so; nothing a screen said stays
// on the menu.
TEST_F(ScreensRun, FileScreensSayWhatHappened) {
  start();
  key("F6", "FILE MAINTENANCE MENU");
  key("F6", "SERIAL", {"FILE MAINT:DELETE ARCHIVE", std::pair{kSetFile, 12}});
  EXPECT_NE(row(10).find("Archive Path: C:\\ARCHIVE"), std::string::npos) << row(10);
  key("F10", "FILE MAINTENANCE MENU");
  key("F4", "Path Name:");
  ASSERT_TRUE(m_tmux.sendKeys({"C:\\NEW1"}));
  key("Enter", "Archive File Does NOT exist");
  key("F10", "Archive NOT Created");
  EXPECT_NE(row(4).find("Directory Created"), std::string::npos) << row(4);
  EXPECT_TRUE(fs::is_directory(demo() / "NEW1"));
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(m_tmux.sendKeys({"DC"}));
  ASSERT_TRUE(m_tmux.sendKeys({"C:\\NEW2"}));
  key("Enter", "Archive File Does NOT exist");
  key("F2", "Archive Created");
  EXPECT_TRUE(fs::exists(demo() / "NEW2" / "ZD418.DBF"));
  key("F10", "FILE MAINTENANCE MENU");
  EXPECT_EQ(m_tmux.lastCapture().find("Created"), std::string::npos) << m_tmux.lastCapture();
  key("F8", "Target:", {"FILE MAINT:UPDATE BACKUP", std::pair{kSetFile, 14}});
  key("F4", "Enter Path Name.", {"FILE MAINT:UPDATE BACKUP:PATH", std::pair{kSetMain, 5}});
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(m_tmux.sendKeys({"DC"}));
  ASSERT_TRUE(m_tmux.sendKeys({"C:\\NOPE"}));
  key("Enter", "Select Function Key", {"FILE MAINT:UPDATE BACKUP", std::pair{kSetFile, 14}});
  key("F7", "Path Does Not Exist.");
  key("F10", "FILE MAINTENANCE MENU");
  EXPECT_EQ(m_tmux.lastCapture().find("Path Does Not Exist."), std::string::npos) << m_tmux.lastCapture();
  key("F10", "MAIN MENU");
}

// MODE UTILITY's bar 29 of the change/view set shows none of the main set's bar 29 ("CONFIG
// SUMMARY FILE SUMMARY SUMMARY").
TEST_F(ScreensRun, ModeUtilityShowsItsOwnBar) {
  start();
  key("F3", "GET/SAVE CODEPLUG MENU");
  ASSERT_TRUE(m_tmux.sendKeys({"F2"}));
  ASSERT_TRUE(m_tmux.waitForText("Model: ZD418-SMALL", kWait)) << m_tmux.lastCapture();
  ASSERT_TRUE(m_tmux.waitForText("Select Function Key", kWait)) << m_tmux.lastCapture();
  key("F10", "MAIN MENU");
  key("F4", "CHANGE/VIEW CODEPLUG MENU");
  key("F5", "Mode 001");
  key("F8", "MODE UTILITY", {"CHANGE/VIEW:MODE:UTILITY", std::pair{kSetChangeView, 29}});
  EXPECT_EQ(row(25).find("SUMMARY"), std::string::npos) << row(25);
  key("F10", "Mode 001");
  key("F10", "CHANGE/VIEW CODEPLUG MENU");
  key("F10", "MAIN MENU");
}

// The folder editors other screens call (SAVE FILE's and PRINT ARCHIVE FILES' F2) are screens
// of their own: ":PATH" on the title and bar 5 (HELP, EXIT) while they run, the caller's title
// and bar back afterwards.
TEST_F(ScreensRun, ThePathEditorsOtherScreensCallAreScreensOfTheirOwn) {
  start();
  key("F3", "GET/SAVE CODEPLUG MENU");
  ASSERT_TRUE(m_tmux.sendKeys({"F2"}));
  ASSERT_TRUE(m_tmux.waitForText("Model: ZD418-SMALL", kWait)) << m_tmux.lastCapture();
  ASSERT_TRUE(m_tmux.waitForText("Select Function Key", kWait)) << m_tmux.lastCapture();
  key("F7", "Archive File Does NOT exist");
  key("F2", "Enter OPTIONAL Customer Name or ID;", {"GET/SAVE:SAVE FILE", std::pair{kSetGetSave, 7}});
  key("F2", "Enter Path Name.", {"GET/SAVE:SAVE FILE:PATH", std::pair{kSetMain, 5}});
  key("Enter", "Enter OPTIONAL Customer Name or ID;", {"GET/SAVE:SAVE FILE", std::pair{kSetGetSave, 7}});
  key("F10", "GET/SAVE CODEPLUG MENU", kGetSaveMenu);
  key("F10", "MAIN MENU");
  key("F5", "F6  -");
  key("F6", "Archive Path:", {"PRINT:ARCHIVE FILES", std::pair{kSetMain, 4}});
  key("F2", "Enter Path Name.", {"PRINT:ARCHIVE FILES:PATH", std::pair{kSetMain, 5}});
  key("Enter", "Select Function Key", {"PRINT:ARCHIVE FILES", std::pair{kSetMain, 4}});
  key("F10", "F6  -");
  key("F10", "MAIN MENU");
}

}  // namespace
}  // namespace zd418::test
