// The screen lives while the bus works, in a real terminal: the demo against a slow radio
// (the bus radio simulator pacing every character at the line rate), zd418 in an 80 x 25 tmux
// pane. During READ and PROGRAM the pane is sampled again and again; a sample counts as taken
// in the middle of the transfer when the simulator's transcript, read just after it, does not
// yet hold the transfer's close command. Those samples must show "Accessing Serial Bus."
// blinking and a block counter that moves.
#include <regex>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "service/tests/tmux/support/demo_run.h"

namespace zd418::test {
namespace {

using namespace std::chrono_literals;

constexpr auto kWait = 20000ms;
constexpr const char* kAccessing = "Accessing Serial Bus.";

std::size_t closes(const std::vector<std::string>& ops, std::size_t from) {
  std::size_t n = 0;
  for (std::size_t i = from; i < ops.size(); ++i) n += ops[i] == "23";
  return n;
}

// True when the SGR sequences written just before position `at` of a capture set blinking
// (parameter 5).
bool blinking(const std::string& screen, std::size_t at) {
  static const std::regex sgr("\x1b\\[([0-9;]*)m$");
  std::string before = screen.substr(0, at);
  std::smatch m;
  while (std::regex_search(before, m, sgr)) {
    std::istringstream params(m[1].str());
    for (std::string p; std::getline(params, p, ';');)
      if (p == "5") return true;
    before.resize(before.size() - static_cast<std::size_t>(m.length(0)));
  }
  return false;
}

// What the samples taken in the middle of a transfer showed.
struct Seen {
  std::size_t samples = 0, withMessage = 0, blinking = 0;
  std::set<int> blocks;
};

// Message 1, always blinking, and at least two block numbers in the middle of the transfer.
void expectLive(const Seen& seen) {
  EXPECT_GT(seen.withMessage, 0u) << seen.samples << " samples";
  EXPECT_EQ(seen.blinking, seen.withMessage);
  EXPECT_GE(seen.blocks.size(), 2u) << seen.samples << " samples";
}

class LiveScreenTmux : public DemoTest {
 protected:
  LiveScreenTmux() : DemoTest("live", kWait, Checks::None) {}
  void SetUp() override {
    DemoTest::SetUp();
    start({}, "--pace");
  }
  // The opcodes of the requests the simulator has logged.
  std::vector<std::string> ops() const {
    std::vector<std::string> out;
    for (const Logged& l : transcript()) out.push_back(l.op);
    return out;
  }
  // Samples the pane until the transcript holds `closesWanted` close commands from line
  // `from` on, or `until` shows; keeps what the samples taken before the last close showed.
  Seen sample(std::size_t from, std::size_t closesWanted, const std::string& label, const std::string& until) {
    const std::regex counter(label + " +([0-9][0-9]) of");
    Seen seen;
    const auto deadline = std::chrono::steady_clock::now() + kWait;
    while (std::chrono::steady_clock::now() < deadline) {
      const std::vector<std::string> rows = m_tmux.captureWithAttributes();
      const std::vector<std::string> logged = ops();
      std::string screen;
      for (const std::string& r : rows) screen += r + "\n";
      if (!until.empty() && screen.find(until) != std::string::npos) break;
      if (closes(logged, from) >= closesWanted) break;
      if (closes(logged, from) + 1 < closesWanted) continue;  // identification still runs
      ++seen.samples;
      std::smatch m;
      if (std::regex_search(screen, m, counter)) seen.blocks.insert(std::stoi(m[1]));
      const std::size_t at = screen.find(kAccessing);
      if (at == std::string::npos) continue;
      ++seen.withMessage;
      if (blinking(screen, at)) ++seen.blinking;
    }
    return seen;
  }
};

TEST_F(LiveScreenTmux, ReadAndProgramShowMessageOneAndAMovingBlockCounter) {
  key("F3", "GET/SAVE CODEPLUG MENU");
  std::size_t from = ops().size();
  ASSERT_TRUE(m_tmux.sendKeys({"F2"}));
  // Identification closes its link first; the read's own close ends the transfer.
  Seen read = sample(from, 2, "Reading Codeplug Block", "");
  expectLive(read);
  ASSERT_TRUE(m_tmux.waitForText("Model: ZD418-SMALL", kWait)) << m_tmux.lastCapture();
  ASSERT_TRUE(m_tmux.waitForText("Select Function Key F1 - F10.", kWait)) << m_tmux.lastCapture();

  key("F8", "Press F8 AGAIN To Program Radio.");
  from = ops().size();
  ASSERT_TRUE(m_tmux.sendKeys({"F8"}));
  // The body's blocks go before the completion pop-up, the only wait of the transfer.
  Seen program = sample(from, 1, "Programming Codeplug Block", "Press F2 to Complete Radio");
  expectLive(program);
  ASSERT_TRUE(m_tmux.waitForText("Press F2 to Complete Radio", kWait)) << m_tmux.lastCapture();
  key("F2", "Select Function Key F1 - F10.");
  EXPECT_EQ(closes(ops(), from), 1u);
}

}  // namespace
}  // namespace zd418::test
