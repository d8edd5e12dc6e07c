// A termination signal in the middle of PROGRAM, end to end: the demo folder, the bus radio
// simulator with its transcript and zd418 in an 80 x 25 tmux pane. After the second F8 the
// rest of the codeplug has gone to the radio and pop-up 14 waits; INT, TERM, HUP or QUIT
// then ends the program without the header block, and the radio's link is closed on the way
// out: the transcript ends with the close command.
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <gtest/gtest.h>

#include "service/tests/tmux/support/demo_run.h"

namespace zd418::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kWait = 20000ms;

// The parent of a process, from /proc.
int parentOf(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), {});
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream rest(stat.substr(close + 2));
  std::string state;
  int ppid = 0;
  rest >> state >> ppid;
  return ppid;
}

// The zd418 process below the pane's shell.
std::optional<int> programBelow(int root) {
  for (const fs::directory_entry& e : fs::directory_iterator("/proc")) {
    const std::string name = e.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream comm(e.path() / "comm");
    std::string c;
    std::getline(comm, c);
    if (c != "zd418") continue;
    const int pid = std::stoi(name);
    for (int p = parentOf(pid); p > 1; p = parentOf(p))
      if (p == root) return pid;
  }
  return std::nullopt;
}

class SignalRun : public DemoTest, public ::testing::WithParamInterface<int> {
 protected:
  SignalRun() : DemoTest("signal", kWait, Checks::None) {}
  // Waits until the transcript has more than n lines and ends with the close command.
  bool closedAfter(std::size_t n) const { return DemoTest::closedAfter(n, 10000ms); }
};

TEST_P(SignalRun, DuringProgramTheLinkIsClosedOnTheWayOut) {
  start();
  if (HasFatalFailure()) return;
  key("F3", "GET/SAVE CODEPLUG MENU");
  ASSERT_TRUE(m_tmux.sendKeys({"F2"}));
  ASSERT_TRUE(closedAfter(0));
  // A key sent while the decoder still waits would be dropped as type-ahead: wait for its
  // message to come and go.
  ASSERT_TRUE(m_tmux.waitForText("Decoding Codeplug Data", kWait)) << m_tmux.lastCapture();
  ASSERT_TRUE(m_tmux.waitFor([](const std::vector<std::string>& rows) {
    bool decoding = false, menu = false;
    for (const std::string& r : rows) {
      decoding |= r.find("Decoding Codeplug Data") != std::string::npos;
      menu |= r.find("Select Function Key F1 - F10.") != std::string::npos;
    }
    return menu && !decoding;
  }, kWait)) << m_tmux.lastCapture();
  ASSERT_TRUE(m_tmux.waitForText("Model: ZD418-SMALL", kWait)) << m_tmux.lastCapture();
  const std::size_t before = transcript().size();
  key("F8", "Press F8 AGAIN To Program Radio.");
  key("F8", "Press F2 to Complete Radio");
  const std::optional<int> pane = m_tmux.panePid();
  ASSERT_TRUE(pane);
  const std::optional<int> program = programBelow(*pane);
  ASSERT_TRUE(program);
  ASSERT_EQ(kill(*program, GetParam()), 0);
  ASSERT_TRUE(m_tmux.waitForExit(kWait)) << m_tmux.lastCapture();
  EXPECT_TRUE(closedAfter(before));
  const std::vector<Logged> t = transcript();
  bool body = false;
  for (std::size_t i = before; i < t.size(); ++i) {
    body |= t[i].op == "59";
    EXPECT_FALSE(t[i].op == "59" && t[i].address == "B600") << "the header block was written";
  }
  EXPECT_TRUE(body);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalRun, ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT),
                         [](const auto& info) {
                           switch (info.param) {
                             case SIGINT: return std::string("INT");
                             case SIGTERM: return std::string("TERM");
                             case SIGHUP: return std::string("HUP");
                             default: return std::string("QUIT");
                           }
                         });

}  // namespace
}  // namespace zd418::test
