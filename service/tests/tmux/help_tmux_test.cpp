// zd418 in a tmux pane with a small help file in its folder: F1 on the main menu shows the
// main menu's topic with its page counter and the help key bar, PgDn shows its second page,
// F5 prints the topic to the default printer file, and F10 goes back to the main menu.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "service/tests/support/host_files.h"
#include "service/tests/tmux/support/demo_run.h"

namespace zd418::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kWait = 5000ms;

TEST(HelpRun, F1ShowsTheMainTopic) {
  const fs::path dir = freshFolder("helprun");
  std::string text;
  for (int i = 1; i <= 20; ++i)
    text += "Main help " + std::string(i < 10 ? "0" : "") + std::to_string(i) + "\r\n";
  char closing[16];
  std::snprintf(closing, sizeof closing, "%06zu", 31 + text.size());
  // Topic 1000: 20 lines counted as 21, then the closing entry.
  std::ofstream(dir / "ZD418.HLP", std::ios::binary)
      << "00031" << "0100000003121" << "99999" << closing << "00" << text;

  TmuxSession tmux;
  TmuxSession::Options o;
  o.folder = dir.string();
  o.env = {"LANG=C.UTF-8"};
  ScreenCheck check(tmux, dir.string() + ".err");
  ASSERT_TRUE(tmux.start(check.command("exec " + zd418Binary()), o));
  ASSERT_TRUE(tmux.waitForText("CONFIGURE COMPUTER", kWait)) << tmux.lastCapture();
  ASSERT_TRUE(tmux.sendKeys({"F10"}));  // the setup menu of a folder without ZD418.CFG
  ASSERT_TRUE(tmux.waitForText("Press Any Key To Continue", kWait)) << tmux.lastCapture();
  ASSERT_TRUE(tmux.sendKeys({"x"}));
  ASSERT_TRUE(tmux.waitForText("MAIN MENU", kWait)) << tmux.lastCapture();

  ASSERT_TRUE(tmux.sendKeys({"F1"}));
  ASSERT_TRUE(tmux.waitForText("Main help 15", kWait)) << tmux.lastCapture();
  EXPECT_EQ(check.faults({":HELP", std::nullopt}), "");
  std::vector<std::string> rows = tmux.capture();
  ASSERT_GE(rows.size(), 25u);
  EXPECT_NE(rows[3].find("Page 01 of 02"), std::string::npos) << tmux.lastCapture();
  EXPECT_NE(rows[4].find(":HELP"), std::string::npos);
  EXPECT_NE(rows[6].find("Main help 01"), std::string::npos);
  EXPECT_NE(rows[23].find("MORE   KEYBOARD"), std::string::npos);
  EXPECT_NE(rows[1].find("Use PgUp / PgDn To View Help."), std::string::npos);

  ASSERT_TRUE(tmux.sendKeys({"PageDown"}));
  ASSERT_TRUE(tmux.waitForText("Main help 20", kWait)) << tmux.lastCapture();
  EXPECT_EQ(check.faults({":HELP", std::nullopt}), "");
  EXPECT_NE(tmux.capture()[3].find("Page 02 of 02"), std::string::npos);

  // F5 prints both pages (the file ends with the form feed of the last), then page 1 again.
  ASSERT_TRUE(tmux.sendKeys({"F5"}));
  std::string printed;
  ASSERT_TRUE(tmux.waitFor(
      [&](const std::vector<std::string>&) {
        printed = readFile(dir / "ZD418.PRN");
        return !printed.empty() && printed.back() == '\x0C';
      },
      kWait))
      << printed;
  ASSERT_TRUE(tmux.waitFor(
      [](const std::vector<std::string>& r) {
        return r.size() > 6 && r[3].find("Page 01 of 02") != std::string::npos &&
               r[6].find("Main help 01") != std::string::npos;
      },
      kWait))
      << tmux.lastCapture();
  ASSERT_TRUE(tmux.sendKeys({"F10"}));
  ASSERT_TRUE(tmux.waitForText("F10 - EXIT Fenlowar", kWait)) << tmux.lastCapture();
  EXPECT_EQ(check.faults({std::string(), std::pair{kSetMain, 3}}), "");
  EXPECT_NE(printed.find("SCREEN PRINT UTILITY"), std::string::npos);
  EXPECT_NE(printed.find("  Main help 01"), std::string::npos);
  EXPECT_NE(printed.find("  Main help 20"), std::string::npos);
  EXPECT_NE(printed.find('\x0C'), std::string::npos);
  fs::remove_all(dir);
  fs::remove(dir.string() + ".err");
}

}  // namespace
}  // namespace zd418::test
