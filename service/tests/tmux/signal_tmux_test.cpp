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

#include "service/tests/tmux/support/tmux_session.h"

namespace zd418::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kWait = 20000ms;

// The request lines of the transcript: opcode and address of each.
struct Logged {
  std::string op, address;
};
std::vector<Logged> transcript(const fs::path& p) {
  std::ifstream in(p);
  std::vector<Logged> out;
  for (std::string l; std::getline(in, l);) {
    std::istringstream s(l);
    std::string rate, length;
    Logged r;
    s >> rate >> r.op >> length >> r.address;
    out.push_back(r);
  }
  return out;
}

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

class SignalRun : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() / ("zd418-signal-" + std::to_string(getpid()));
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }
  void key(const std::string& k, const std::string& text) {
    ASSERT_TRUE(m_tmux.sendKeys({k}));
    ASSERT_TRUE(m_tmux.waitForText(text, kWait)) << k << " -> " << text << "\n" << m_tmux.lastCapture();
  }
  // Waits until the transcript has more than n lines and ends with the close command.
  bool closedAfter(std::size_t n) const {
    for (int i = 0; i < 100; ++i) {
      const std::vector<Logged> t = transcript(log());
      if (t.size() > n && t.back().op == "23") return true;
      usleep(100000);
    }
    return false;
  }
  fs::path log() const { return m_dir / "demo" / "bussim.log"; }
  fs::path m_dir;
  TmuxSession m_tmux;
};

TEST_P(SignalRun, DuringProgramTheLinkIsClosedOnTheWayOut) {
  TmuxSession::Options o;
  o.folder = m_dir.string();
  o.env = {"LANG=C.UTF-8", "ZD418_DEMO_DIR=" + (m_dir / "demo").string()};
  ASSERT_TRUE(m_tmux.start(std::string("'") + TEST_SOURCE_DIR + "/tools/demo-zd418.sh' '" + TEST_BIN_DIR + "'", o));
  ASSERT_TRUE(m_tmux.waitForText("Press Any Key To Continue", kWait)) << m_tmux.lastCapture();
  key("x", "MAIN MENU");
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
  const std::size_t before = transcript(log()).size();
  key("F8", "Press F8 AGAIN To Program Radio.");
  key("F8", "Press F2 to Complete Radio");
  const std::optional<int> pane = m_tmux.panePid();
  ASSERT_TRUE(pane);
  const std::optional<int> program = programBelow(*pane);
  ASSERT_TRUE(program);
  ASSERT_EQ(kill(*program, GetParam()), 0);
  ASSERT_TRUE(m_tmux.waitForExit(kWait)) << m_tmux.lastCapture();
  EXPECT_TRUE(closedAfter(before));
  const std::vector<Logged> t = transcript(log());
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
