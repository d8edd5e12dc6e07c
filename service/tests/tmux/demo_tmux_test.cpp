// The demo as a newcomer starts it: tools/demo-zd418.sh prepares its folder (the model file,
// a configuration with its archive and backup folders, the simulator's codeplug), starts the
// bus simulator and runs zd418 against it in an 80 x 25 tmux pane; the files are read back by
// the program's own readers, and the program comes up on its title screen and main menu with
// that configuration (no setup pop-up) and ends with status 0, the simulator with it.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "service/modelfile/mdf.h"
#include "service/pc/platform.h"
#include "service/program/context.h"
#include "service/state/config.h"
#include "service/tests/support/host_files.h"
#include "service/tests/tmux/support/screen_check.h"
#include "service/tests/tmux/support/tmux_session.h"

namespace zd418::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kWait = 10000ms;

class DemoRun : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() / ("zd418-demo-" + std::to_string(getpid()));
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    resetContext();
  }
  void TearDown() override {
    fs::remove_all(m_dir);
    fs::remove(m_check.stderrFile());
    resetContext();
  }
  // Starts the demo in the pane with its folder at m_dir/demo.
  void start() {
    const std::string command = std::string("'") + TEST_SOURCE_DIR + "/tools/demo-zd418.sh' '" + TEST_BIN_DIR +
                                "'; echo $? > '" + (m_dir / "status").string() + "'";
    TmuxSession::Options o;
    o.folder = m_dir.string();
    o.env = {"LANG=C.UTF-8", "ZD418_DEMO_DIR=" + (m_dir / "demo").string()};
    ASSERT_TRUE(m_tmux.start(m_check.command(command), o));
  }
  // From the title screen to the main menu and out through the exit confirmation (each key
  // once the screen waits for it: the program drops type-ahead).
  void quit() {
    ASSERT_TRUE(m_tmux.sendKeys({"x"}));
    ASSERT_TRUE(m_tmux.waitForText("MAIN MENU", kWait)) << m_tmux.lastCapture();
    EXPECT_EQ(m_check.faults({std::string(), std::pair{kSetMain, 3}}), "");
    ASSERT_TRUE(m_tmux.sendKeys({"F10"}));
    ASSERT_TRUE(m_tmux.waitForText("Press F10 to Exit to DOS or", kWait)) << m_tmux.lastCapture();
    EXPECT_EQ(m_check.faults(), "");
    ASSERT_TRUE(m_tmux.sendKeys({"F10"}));
    ASSERT_TRUE(m_tmux.waitForExit(kWait)) << m_tmux.lastCapture();
  }
  fs::path m_dir;
  TmuxSession m_tmux;
  ScreenCheck m_check{m_tmux, (fs::temp_directory_path() / ("zd418-demo-" + std::to_string(getpid()) + ".err")).string()};
};

TEST_F(DemoRun, PreparesItsFolderAndRunsAgainstTheSimulator) {
  start();
  ASSERT_TRUE(m_tmux.waitForText("Press Any Key To Continue", kWait)) << m_tmux.lastCapture();
  const fs::path demo = m_dir / "demo";
  for (const char* folder : {"ARCHIVE", "REPEATER", "BACKUP"}) EXPECT_TRUE(fs::is_directory(demo / folder)) << folder;
  ASSERT_FALSE(cfgread(demo.string()));
  EXPECT_EQ(config().pathText(kPathRadio), "C:\\ARCHIVE");
  EXPECT_EQ(config().pathText(kPathRepeater), "C:\\REPEATER");
  EXPECT_EQ(config().pathText(kPathBackup), "C:\\BACKUP");
  EXPECT_EQ(config().cfgport, 1);
  const std::string codeplug = readFile(demo / "RADIO.CP");
  EXPECT_EQ(codeplug.size(), 512u);
  EXPECT_EQ(codeplug.substr(0, 10), "4810572931");
  platform().drives.setDrive('C', demo.string(), true);
  EXPECT_EQ(mdfkey(static_cast<std::uint8_t>(codeplug[0x0B]), static_cast<std::uint8_t>(codeplug[0x0C])), 1);
  EXPECT_TRUE(fs::exists(demo / "bussim.log"));  // the simulator's transcript

  quit();
  EXPECT_EQ(readFile(m_dir / "status"), "0\n");
}

TEST_F(DemoRun, KeepsAConfigurationTheUserChanged) {
  fs::create_directories(m_dir / "demo");
  config().setPath(kPathRadio, "C:\\MINE");
  ASSERT_EQ(cfgwrite((m_dir / "demo").string()), 0);
  const std::string before = readFile(m_dir / "demo" / "ZD418.CFG");
  start();
  ASSERT_TRUE(m_tmux.waitForText("Press Any Key To Continue", kWait)) << m_tmux.lastCapture();
  EXPECT_EQ(readFile(m_dir / "demo" / "ZD418.CFG"), before);
  quit();
}

}  // namespace
}  // namespace zd418::test
