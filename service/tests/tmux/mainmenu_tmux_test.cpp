// zd418 started in an empty folder in an 80 x 25 tmux pane: the setup group is refused with
// the overlay pop-up (there is no ZD418.CFG), then the title screen, the main menu with its
// items and key bar, the change/view refusal, Shift-F1 help without a help file, the exit
// confirmation, and the way out with status 0 and the terminal given back.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "service/tests/support/host_files.h"
#include "service/tests/tmux/support/screen_check.h"
#include "service/tests/tmux/support/tmux_session.h"

namespace zd418::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kWait = 5000ms;

class MainMenuRun : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() /
            ("zd418-menu-" + std::to_string(getpid()) + "-" + std::to_string(m_counter++));
    fs::create_directories(m_dir);
    // The program runs from a copy in the empty folder, so no help file lies beside it.
    fs::copy_file(zd418Binary(), m_dir / "zd418");
    std::string command = "sh -c 'exec ./zd418'; echo $? > status; stty -a > stty.txt";
    TmuxSession::Options o;
    o.folder = m_dir.string();
    o.env = {"LANG=C.UTF-8"};
    o.term = GetParam();
    ASSERT_TRUE(m_tmux.start(m_check.command(command), o));
  }
  void TearDown() override {
    fs::remove_all(m_dir);
    fs::remove(m_check.stderrFile());
  }
  void checked(const std::string& step) { EXPECT_EQ(m_check.faults(), "") << "after " << step; }

  bool waitText(const std::string& text) { return m_tmux.waitForText(text, kWait); }
  bool waitGone(const std::string& text) {
    return m_tmux.waitFor(
        [&](const std::vector<std::string>& rows) {
          for (const std::string& r : rows)
            if (r.find(text) != std::string::npos) return false;
          return true;
        },
        kWait);
  }
  // Up to the main menu: the setup menu of a folder without ZD418.CFG, left with F10, then
  // the title screen and a key.
  void toMainMenu() {
    ASSERT_TRUE(waitText("CONFIGURE COMPUTER")) << m_tmux.lastCapture();
    ASSERT_TRUE(m_tmux.sendKeys({"F10"}));
    ASSERT_TRUE(waitText("VERSION R05.00.00")) << m_tmux.lastCapture();
    std::vector<std::string> rows = m_tmux.capture();
    ASSERT_GE(rows.size(), 13u);
    EXPECT_EQ(rows[6], std::string(19, ' ') + "Varivuda Vorsel ZD418/WX620/T447/T39/T458");
    EXPECT_EQ(rows[8].find("VERSION R05.00.00"), 31u);
    EXPECT_NE(rows[10].find("01-OCT-94"), std::string::npos);
    EXPECT_NE(rows[12].find("Press Any Key To Continue"), std::string::npos);
    ASSERT_TRUE(m_tmux.sendKeys({"x"}));
    ASSERT_TRUE(waitText("MAIN MENU")) << m_tmux.lastCapture();
    checked("the title screen");
  }

  static inline int m_counter = 0;
  fs::path m_dir;
  TmuxSession m_tmux;
  ScreenCheck m_check{m_tmux, (fs::temp_directory_path() / ("zd418-menu-" + std::to_string(getpid()) + "-" +
                                                            std::to_string(m_counter) + ".err")).string()};
};

TEST_P(MainMenuRun, FromStartToExit) {
  toMainMenu();
  std::vector<std::string> rows = m_tmux.capture();
  ASSERT_GE(rows.size(), 25u);
  const char* items[] = {"F1  - HELP",
                         "F2  - SERVICE",
                         "F3  - GET/SAVE Codeplug Data",
                         "F4  - CHANGE/VIEW Codeplug Data",
                         "F5  - PRINT Codeplug Data",
                         "F6  - FILE Maintenance",
                         "F7  -",
                         "F8  -",
                         "F9  - SETUP Computer Configuration",
                         "F10 - EXIT Fenlowar, Return to DOS"};
  for (int i = 0; i < 10; ++i)
    EXPECT_NE(rows[static_cast<std::size_t>(10 + i)].find(items[i]), std::string::npos) << items[i];
  EXPECT_NE(rows[1].find("Select Function Key F1 - F10."), std::string::npos);
  EXPECT_NE(rows[23].find("SERVICE"), std::string::npos);
  EXPECT_NE(rows[24].find("TO DOS"), std::string::npos);

  ASSERT_TRUE(m_tmux.sendKeys({"F4"}));
  ASSERT_TRUE(waitText("A CodePlug Must Be READ")) << m_tmux.lastCapture();
  checked("F4");
  ASSERT_TRUE(m_tmux.sendKeys({"F10"}));  // answers the pop-up, does not leave the program
  ASSERT_TRUE(waitGone("A CodePlug Must Be READ")) << m_tmux.lastCapture();
  EXPECT_TRUE(waitText("MAIN MENU"));

  ASSERT_TRUE(m_tmux.sendKeys({"S-F1"}));  // there is no help file in the folder
  ASSERT_TRUE(waitText("Help File Cannot Be Found")) << m_tmux.lastCapture();
  checked("Shift-F1");
  ASSERT_TRUE(m_tmux.sendKeys({"F10"}));
  ASSERT_TRUE(waitGone("Help File Cannot Be Found")) << m_tmux.lastCapture();
  EXPECT_TRUE(waitText("MAIN MENU"));
  checked("the help screen");

  ASSERT_TRUE(m_tmux.sendKeys({"Escape"}));
  ASSERT_TRUE(waitText("Press F10 to Exit to DOS or")) << m_tmux.lastCapture();
  ASSERT_TRUE(m_tmux.sendKeys({"F10"}));
  ASSERT_TRUE(m_tmux.waitForExit(kWait)) << m_tmux.lastCapture();
  EXPECT_EQ(readFile(m_dir / "status"), "0\n");
  std::istringstream stty(readFile(m_dir / "stty.txt"));
  std::set<std::string> flags{std::istream_iterator<std::string>(stty), {}};
  for (const char* f : {"icanon", "echo", "isig", "icrnl", "opost"})
    EXPECT_TRUE(flags.count(f)) << f << " not restored";
  EXPECT_FALSE(fs::exists(m_dir / "ZD418.CFG"));
}

TEST_P(MainMenuRun, F2OnTheExitPopupStays) {
  toMainMenu();
  ASSERT_TRUE(m_tmux.sendKeys({"F10"}));
  ASSERT_TRUE(waitText("Press F2 to Continue.")) << m_tmux.lastCapture();
  ASSERT_TRUE(m_tmux.sendKeys({"F2"}));
  ASSERT_TRUE(waitGone("Press F10 to Exit to DOS or")) << m_tmux.lastCapture();
  ASSERT_TRUE(m_tmux.sendKeys({"F7"}));
  ASSERT_TRUE(waitText("Key Not Defined.  See Menu Below.")) << m_tmux.lastCapture();
  checked("F7");
  ASSERT_TRUE(m_tmux.sendKeys({"F10"}));
  ASSERT_TRUE(waitText("Press F10 to Exit to DOS or")) << m_tmux.lastCapture();
  ASSERT_TRUE(m_tmux.sendKeys({"F10"}));
  ASSERT_TRUE(m_tmux.waitForExit(kWait)) << m_tmux.lastCapture();
  EXPECT_EQ(readFile(m_dir / "status"), "0\n");
}

INSTANTIATE_TEST_SUITE_P(Terminals, MainMenuRun, ::testing::Values("tmux-256color", "xterm-256color"));

}  // namespace
}  // namespace zd418::test
