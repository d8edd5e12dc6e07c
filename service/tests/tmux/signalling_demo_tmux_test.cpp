// The demo's model with signalling, phone memory and a call list (ZD418_DEMO_MODEL=signalling)
// end to end: the codeplug is read from the bus radio simulator, CHANGE/VIEW offers PHONE
// MEMORY, SIGNALLING and CALL LIST, each screen shows the fixture's entries, and the codeplug
// is programmed back with its header block last.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "service/tests/tmux/support/demo_run.h"

namespace zd418::test {
namespace {

using namespace std::chrono_literals;

constexpr auto kWait = 20000ms;

class SignallingDemo : public DemoTest {
 protected:
  SignallingDemo() : DemoTest("sigdemo", kWait, Checks::None) {}
  void SetUp() override {
    DemoTest::SetUp();
    start({"ZD418_DEMO_MODEL=signalling"});
  }
  // The opcode and address of each request the simulator logged.
  std::vector<std::string> requests() const {
    std::vector<std::string> out;
    for (const Logged& l : transcript()) out.push_back(l.op + " " + l.address);
    return out;
  }
};

TEST_F(SignallingDemo, SignallingPhoneMemoryAndCallListCanBeTriedAndProgrammed) {
  key("F3", "GET/SAVE CODEPLUG MENU");
  ASSERT_TRUE(m_tmux.sendKeys({"F2"}));
  // The menu reads its next key once the read has closed its link (identification closes one
  // first) and the menu is drawn again after the decoder's message (a key sent before would be
  // dropped as type-ahead).
  ASSERT_TRUE(m_tmux.waitFor(
      [this](const std::vector<std::string>& rows) {
        std::string all;
        for (const std::string& r : rows) all += r;
        std::size_t closes = 0;
        for (const std::string& q : requests()) closes += q.rfind("23 ", 0) == 0;
        return closes >= 2 && all.find("Model: ZD418-PHCALL") != std::string::npos &&
               all.find("Decoding") == std::string::npos && all.find("Codeplug Block") == std::string::npos &&
               all.find("GET/SAVE CODEPLUG MENU") != std::string::npos;
      },
      kWait))
      << m_tmux.lastCapture();
  key("F10", "MAIN MENU");
  key("F4", "F6  - PHONE MEMORY Configuration");
  ASSERT_TRUE(m_tmux.waitForText("F9  - CALL LIST Configuration", kWait)) << m_tmux.lastCapture();
  key("F6", "Phone Numbers: 2");
  key("F10", "CHANGE/VIEW CODEPLUG MENU");
  key("F7", "SIGNALLING CONFIGURATION MENU");
  key("F7", "1 of 2");
  key("F4", "VDT-1200");
  key("F10", "SIGNALLING CONFIGURATION MENU");
  key("F10", "CHANGE/VIEW CODEPLUG MENU");
  key("F9", "CALL LIST CONFIGURATION");
  ASSERT_TRUE(m_tmux.waitForText("2  VDT-1200", kWait)) << m_tmux.lastCapture();
  key("F10", "CHANGE/VIEW CODEPLUG MENU");
  key("F10", "MAIN MENU");

  key("F3", "GET/SAVE CODEPLUG MENU");
  const std::size_t before = requests().size();
  key("F8", "Press F8 AGAIN To Program Radio.");
  key("F8", "Press F2 to Complete Radio");
  key("F2", "Select Function Key F1 - F10.");
  closedAfter(before, 10000ms);  // the close is logged once its reply has gone
  const std::vector<std::string> r = requests();
  ASSERT_GE(r.size(), before + 3);
  EXPECT_EQ(r.back().substr(0, 2), "23");
  EXPECT_EQ(r[r.size() - 2], "59 B600");  // the header block last
}

}  // namespace
}  // namespace zd418::test
