// The screen check itself, on screens made up here: a sound screen passes, and each fault the
// end-to-end runs are to catch is found (a border or the separator gone, a stray text on the
// title rows or a wrong title, a key bar mixed from two sets, two fields drawn as being
// edited, text written to standard error beside the screen), while a pop-up's answer rows and
// a page counter are no fault.
#include "service/tests/tmux/support/screen_check.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include <unistd.h>

namespace zd418::test {
namespace {

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// A sound screen: the frame, a title, main bar 3, one field being edited on row 10.
struct Screen {
  std::vector<std::string> rows, coloured;
  Screen() {
    rows.push_back("╔" + repeat("═", 39) + "╦" + repeat("═", 38) + "╗");
    for (int r = 2; r <= 5; ++r) rows.push_back("║" + std::string(39, ' ') + "║" + std::string(38, ' ') + "║");
    rows[4] = "║SETUP:PC CONFIG" + std::string(24, ' ') + "║" + std::string(38, ' ') + "║";
    rows.push_back("╠" + repeat("═", 39) + "╩" + repeat("═", 38) + "╣");
    for (int r = 7; r <= 21; ++r) rows.push_back("║" + std::string(78, ' ') + "║");
    rows.push_back("╙" + repeat("─", 78) + "╜");
    rows.push_back(kKeyHeader);
    auto [a, b] = keybarrows(keybarset(kSetSetup)[1].labels);  // bar 4
    rows.push_back(a);
    rows.push_back(b);
    coloured = rows;
    edit(10, 14, "C:\\ARCHIVE");
  }
  // A menu's title over its rule on work-area rows 2 and 3.
  void menu(const std::string& title) {
    const std::size_t left = 39 - title.size() / 2;
    rows[7] = "║" + std::string(left, ' ') + title + std::string(78 - left - title.size(), ' ') + "║";
    rows[8] = "║" + std::string(left, ' ') + repeat("─", static_cast<int>(title.size())) +
              std::string(78 - left - title.size(), ' ') + "║";
  }
  // Text drawn black on light grey at a 1-based row and column of the work area's rows.
  void edit(int row, int col, const std::string& text) {
    std::string& r = coloured[static_cast<std::size_t>(row - 1)];
    r = "║" + std::string(static_cast<std::size_t>(col - 2), ' ') + "\x1b[30m\x1b[47m" + text + "\x1b[97m\x1b[44m" +
        std::string(static_cast<std::size_t>(79 - col - static_cast<int>(text.size()) + 1), ' ') + "║";
  }
};

const ScreenExpect kSpec{"SETUP:PC CONFIG", std::pair{kSetSetup, 4}};

TEST(ScreenCheck, FindsEachFault) {
  const struct {
    const char* name;
    std::function<void(Screen&)> spoil;
    std::size_t faults;
  } cases[] = {
      {"a sound screen", [](Screen&) {}, 0},
      {"a page counter", [](Screen& s) { s.rows[3].replace(3, 13, "Page 01 of 02"); }, 0},
      {"a pop-up's answer rows", [](Screen& s) {
         s.rows[10].replace(21, 1, "┌");
         s.coloured[10] = s.rows[10];
         s.edit(17, 21, "      F2                    F10       ");
         s.edit(18, 21, "   CONTINUE                 QUIT      ");
       }, 0},
      {"row 6 blanked", [](Screen& s) { s.rows[5] = std::string(80, ' '); }, 1},
      {"a left border gone", [](Screen& s) { s.rows[12].replace(0, 3, " "); }, 1},
      {"the box's middle border gone", [](Screen& s) { s.rows[2] = "║" + std::string(78, ' ') + "║"; }, 1},
      {"a stray text on the page counter's row", [](Screen& s) { s.rows[3].replace(3, 8, "RUBBISH!"); }, 1},
      {"another title", [](Screen& s) { s.rows[4].replace(3, 5, "OTHER"); }, 1},
      {"a second row of another set", [](Screen& s) {
         s.rows[24] = keybarrows(keybarset(kSetMain)[2].labels).second + "   DEFAULT";
       }, 1},
      {"two fields drawn as being edited", [](Screen& s) { s.edit(14, 14, "COM1"); }, 1},
      {"a menu under another screen's title", [](Screen& s) { s.menu("GET/SAVE CODEPLUG MENU"); }, 1},
      {"a menu under its own title", [](Screen& s) {
         s.menu("GET/SAVE CODEPLUG MENU");
         s.rows[4].replace(3, 15, "GET/SAVE       ");
       }, 1},  // the expected title is not this one
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Screen s;
    c.spoil(s);
    const std::vector<std::string> faults = screenFaults(s.rows, s.coloured, kSpec);
    EXPECT_EQ(faults.size(), c.faults) << (faults.empty() ? "" : faults.front());
  }
}

TEST(ScreenCheck, AMenuNamesItsTitle) {
  Screen s;
  s.menu("GET/SAVE CODEPLUG MENU");
  s.rows[4].replace(3, 15, "GET/SAVE       ");
  EXPECT_TRUE(screenFaults(s.rows, s.coloured).empty());
  s.rows[4].replace(3, 15, "GET/SAVE:CLONE ");
  EXPECT_EQ(screenFaults(s.rows, s.coloured).size(), 1u);
}

// Without a bar asked for, the rows must still be one bar of some set.
TEST(ScreenCheck, AnyBarOfASetButNoMixture) {
  Screen s;
  EXPECT_TRUE(screenFaults(s.rows, s.coloured).empty());
  auto [a, b] = keybarrows(keybarset(kSetMain)[2].labels);  // main bar 5: HELP, EXIT
  s.rows[23] = a;
  s.rows[24] = keybarrows(keybarset(kSetSetup)[2].labels).second;  // SCREEN DEFAULT
  EXPECT_EQ(screenFaults(s.rows, s.coloured).size(), 1u);
  s.rows[24] = b;
  EXPECT_TRUE(screenFaults(s.rows, s.coloured).empty());
}

// What the program writes to its standard error while the screen is up would land on the
// screen outside the screen layer: the check reports it.
TEST(ScreenCheck, ReportsWhatWasWrittenBesideTheScreen) {
  const std::string err =
      (std::filesystem::temp_directory_path() / ("zd418-check-" + std::to_string(getpid()) + ".err")).string();
  TmuxSession tmux;
  ScreenCheck check(tmux, err);
  ASSERT_TRUE(tmux.start(check.command("echo 'File not created: Permission denied' >&2; sleep 30"), {}));
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::filesystem::file_size(err) == 0 && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_NE(check.faults().find("written outside the screen layer: File not created"), std::string::npos);
  std::filesystem::remove(err);
}

}  // namespace
}  // namespace zd418::test
