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

#include "service/modelfile/mdf.h"
#include "service/pc/platform.h"
#include "service/program/context.h"
#include "service/state/config.h"
#include "service/tests/support/host_files.h"
#include "service/tests/tmux/support/demo_run.h"

namespace zd418::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kWait = 10000ms;

class DemoRun : public DemoTest {
 protected:
  DemoRun() : DemoTest("demo", kWait) {}
  void SetUp() override {
    DemoTest::SetUp();
    resetContext();
  }
  void TearDown() override {
    DemoTest::TearDown();
    resetContext();
  }
  // Starts the demo in the pane; its status goes to m_dir/status.
  void start() { launch({}, "", "; echo $? > '" + (m_dir / "status").string() + "'"); }
  // From the title screen to the main menu and out through the exit confirmation (each key
  // once the screen waits for it: the program drops type-ahead).
  void quit() {
    key("x", "MAIN MENU", {std::string(), std::pair{kSetMain, 3}});
    if (HasFatalFailure()) return;
    DemoTest::quit();
  }
};

TEST_F(DemoRun, PreparesItsFolderAndRunsAgainstTheSimulator) {
  start();
  see("Press Any Key To Continue");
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
  see("Press Any Key To Continue");
  EXPECT_EQ(readFile(m_dir / "demo" / "ZD418.CFG"), before);
  quit();
}

}  // namespace
}  // namespace zd418::test
