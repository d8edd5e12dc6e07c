// The demo runs' folder, start, keys and transcript.
#include "service/tests/tmux/support/demo_run.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace zd418::test {

namespace fs = std::filesystem;

// Drives the demo script in a tmux pane for the test fixture, with the run's files under temporary
// names that carry the process id. SetUp makes the folder first, launch starts the pane in it, and
// see and key hold the test until the pane has caught up. The simulator's log in that folder is
// read afresh on each call, so transcript and closedAfter can be used while the demo runs.
fs::path freshFolder(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("zd418-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Members are initialised in the header's order, so m_check builds its path from name before
// m_name moves the string away.
DemoTest::DemoTest(std::string name, std::chrono::milliseconds wait, Checks checks)
    : m_wait(wait),
      m_check(m_tmux, (fs::temp_directory_path() / ("zd418-" + name + "-" + std::to_string(getpid()) + ".err")).string()),
      m_name(std::move(name)),
      m_checks(checks) {}

void DemoTest::SetUp() { m_dir = freshFolder(m_name); }

// With Checks::None the standard error file is not made here; fs::remove just returns false for a
// missing file.
void DemoTest::TearDown() {
  fs::remove_all(m_dir);
  fs::remove(m_check.stderrFile());
}

void DemoTest::launch(const std::vector<std::string>& env, const std::string& simOptions, const std::string& after) {
  // The paths are quoted, but simOptions and after reach the shell as written, so after must bring
  // its own separator, such as a semicolon.
  const std::string command = std::string("'") + TEST_SOURCE_DIR + "/tools/demo-zd418.sh' '" + TEST_BIN_DIR + "' " +
                              simOptions + after;
  TmuxSession::Options o;
  o.folder = m_dir.string();
  o.env = {"LANG=C.UTF-8", "ZD418_DEMO_DIR=" + demo().string()};
  o.env.insert(o.env.end(), env.begin(), env.end());
  ASSERT_TRUE(m_tmux.start(m_checks == Checks::EachKey ? m_check.command(command) : command, o));
}

void DemoTest::start(const std::vector<std::string>& env, const std::string& simOptions) {
  launch(env, simOptions);
  // A failed ASSERT leaves only the function it stands in, so the caller has to ask before going
  // on.
  if (HasFatalFailure()) return;
  see("Press Any Key To Continue");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(m_tmux.sendKeys({"x"}));
  see("MAIN MENU");
}

void DemoTest::see(const std::string& text) {
  ASSERT_TRUE(m_tmux.waitForText(text, m_wait)) << text << "\n" << m_tmux.lastCapture();
}

void DemoTest::key(const std::string& k, const std::string& text, const ScreenExpect& expect) {
  ASSERT_TRUE(m_tmux.waitForInputWait(m_wait)) << "before " << k << "\n" << m_tmux.lastCapture();
  ASSERT_TRUE(m_tmux.sendKeys({k}));
  ASSERT_TRUE(m_tmux.waitForText(text, m_wait)) << k << " -> " << text << "\n" << m_tmux.lastCapture();
  if (m_checks == Checks::EachKey) {
    EXPECT_EQ(m_check.faults(expect), "") << "after " << k;
  }
}

void DemoTest::type(const std::string& s) {
  for (char c : s) ASSERT_TRUE(m_tmux.sendKeys({c == ' ' ? std::string("Space") : std::string(1, c)}));
}

void DemoTest::quit(const std::string& prompt) {
  key("F10", prompt);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(m_tmux.sendKeys({"F10"}));
  ASSERT_TRUE(m_tmux.waitForExit(m_wait)) << m_tmux.lastCapture();
}

std::vector<Logged> DemoTest::transcript() const {
  std::ifstream in(demo() / "bussim.log");
  std::vector<Logged> out;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string rate;
    Logged l;
    fields >> rate >> l.op >> l.length >> l.address >> l.data;
    // In a request without data the arrow stands fifth, where the data would be.
    if (l.data == "->") l.data.clear();
    out.push_back(l);
  }
  return out;
}

bool DemoTest::closedAfter(std::size_t from, std::chrono::milliseconds deadline) const {
  const auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    const std::vector<Logged> t = transcript();
    // With from = 5 a close logged as the fifth request does not count; a sixth must follow. The
    // size test also keeps back() off an empty transcript.
    if (t.size() > from && t.back().op == "23") return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

}  // namespace zd418::test
