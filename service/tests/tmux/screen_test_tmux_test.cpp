// zd418 --screen-test in an 80 x 25 tmux pane: the screen frame and product text drawn with
// box-drawing glyphs in the scheme colours, redrawn after a resize; a key ends it, SIGTERM,
// SIGINT and SIGQUIT end it too, and either way the terminal's settings are given back.
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "service/tests/support/host_files.h"
#include "service/tests/tmux/support/tmux_session.h"

namespace zd418::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// A terminal type and how tmux reports the frame's light red on blue and the product
// text's light cyan: real bright colours with 256 colours, bold with 8.
struct TermCase {
  const char* term;
  const char* frameSgr;
  const char* textSgr;
};
// Named by its terminal type in test listings (a printed object would show addresses).
void PrintTo(const TermCase& c, std::ostream* os) { *os << c.term; }

class ScreenTest : public ::testing::TestWithParam<TermCase> {
 protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() / ("zd418-tmux-" + std::to_string(getpid()) + "-" +
                                         std::to_string(m_counter++));
    fs::create_directories(m_dir);
    // The program runs under a shell that records its pid and, after it ends, its status
    // and the terminal settings it left behind.
    std::string command = "sh -c 'echo $$ > zd.pid; exec " + zd418Binary() +
                          " --screen-test'; echo $? > status; stty -a > stty.txt";
    TmuxSession::Options o;
    o.folder = m_dir.string();
    o.env = {"LANG=C.UTF-8"};
    o.term = GetParam().term;
    ASSERT_TRUE(m_tmux.start(command, o));
  }
  void TearDown() override { fs::remove_all(m_dir); }
  void expectTerminalGivenBack() {
    ASSERT_TRUE(m_tmux.waitForExit(5000ms)) << m_tmux.lastCapture();
    std::istringstream stty(readFile(m_dir / "stty.txt"));
    std::set<std::string> flags{std::istream_iterator<std::string>(stty), {}};
    for (const char* f : {"icanon", "echo", "isig", "icrnl", "opost"})
      EXPECT_TRUE(flags.count(f)) << f << " not restored";
  }
  void endsOn(int sig);
  static inline int m_counter = 0;
  fs::path m_dir;
  TmuxSession m_tmux;
};

TEST_P(ScreenTest, DrawsTheFrameAndEndsOnAKey) {
  ASSERT_TRUE(m_tmux.waitForText("KESTRAVO Fenlowar", 5000ms)) << m_tmux.lastCapture();
  std::vector<std::string> rows = m_tmux.capture();
  ASSERT_GE(rows.size(), 22u) << m_tmux.lastCapture();
  EXPECT_EQ(rows[0], "╔" + repeat("═", 39) + "╦" + repeat("═", 38) + "╗");
  EXPECT_EQ(rows[1], "║KESTRAVO Fenlowar" + std::string(22, ' ') + "║" + std::string(38, ' ') + "║");
  EXPECT_EQ(rows[5], "╠" + repeat("═", 39) + "╩" + repeat("═", 38) + "╣");
  EXPECT_EQ(rows[6], "║" + std::string(78, ' ') + "║");
  EXPECT_EQ(rows[21], "╙" + repeat("─", 78) + "╜");
  std::vector<std::string> coloured = m_tmux.captureWithAttributes();
  ASSERT_GE(coloured.size(), 2u);
  EXPECT_EQ(coloured[0].rfind(std::string(GetParam().frameSgr) + "\x1b[44m╔", 0), 0u)
      << coloured[0];
  EXPECT_NE(coloured[1].find(std::string(GetParam().textSgr) + "KESTRAVO"), std::string::npos)
      << coloured[1];
  ASSERT_TRUE(m_tmux.sendKeys({"F10"}));
  expectTerminalGivenBack();
  EXPECT_EQ(readFile(m_dir / "status"), "0\n");
}

// A termination signal ends the program through its one way out: the terminal comes back
// and the status tells the signal (no core dump, no handler of the terminal library).
void ScreenTest::endsOn(int sig) {
  ASSERT_TRUE(m_tmux.waitForText("KESTRAVO Fenlowar", 5000ms)) << m_tmux.lastCapture();
  int pid = std::stoi(readFile(m_dir / "zd.pid"));
  ASSERT_EQ(kill(pid, sig), 0);
  expectTerminalGivenBack();
  EXPECT_EQ(readFile(m_dir / "status"), std::to_string(128 + sig) + "\n");
}

TEST_P(ScreenTest, EndsOnSigtermAndGivesTheTerminalBack) { endsOn(SIGTERM); }
// Ctrl-C and Ctrl-\ are keys to the program, so these signals come from outside.
TEST_P(ScreenTest, EndsOnSigintAndGivesTheTerminalBack) { endsOn(SIGINT); }
TEST_P(ScreenTest, EndsOnSigquitAndGivesTheTerminalBack) { endsOn(SIGQUIT); }

TEST_P(ScreenTest, DrawsEverythingAgainAfterAResize) {
  ASSERT_TRUE(m_tmux.waitForText("KESTRAVO Fenlowar", 5000ms)) << m_tmux.lastCapture();
  ASSERT_TRUE(m_tmux.resize(60, 20));
  ASSERT_TRUE(m_tmux.resize(80, 25));
  const std::string top = "╔" + repeat("═", 39) + "╦" + repeat("═", 38) + "╗";
  const std::string bottom = "╙" + repeat("─", 78) + "╜";
  EXPECT_TRUE(m_tmux.waitFor([&](const std::vector<std::string>& rows) {
    return rows.size() >= 22 && rows[0] == top && rows[21] == bottom;
  }, 5000ms)) << m_tmux.lastCapture();
  ASSERT_TRUE(m_tmux.sendKeys({"Enter"}));
  expectTerminalGivenBack();
}

INSTANTIATE_TEST_SUITE_P(Terminals, ScreenTest,
                         ::testing::Values(TermCase{"tmux-256color", "\x1b[91m", "\x1b[96m"},
                                           TermCase{"screen", "\x1b[1m\x1b[31m", "\x1b[36m"}),
                         [](const auto& info) {
                           return std::string(info.param.term) == "screen" ? "screen" : "tmux256";
                         });

}  // namespace
}  // namespace zd418::test
