// The transfer engine on the Qt event loop: socket notifier, window timers and MsgBoxEx
// wired to a window stand-in, against the radio simulator.
#include "link/ui/transferlink.h"
#include "link/tests/support/fakehost.h"
#include "link/tests/support/simprocess.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include "link/tests/ui/support/testapp.h"

namespace q7 {
namespace {

using q7test::Bytes;

QApplication& app() { return test::testApp(); }

// The window's part of the host, recorded.
class WindowStandIn : public TransferLink {
 public:
  using TransferLink::TransferLink;
  // One entry per write, so a command and a single-byte reply stay apart and `ended` can look at
  // the last one alone.
  std::vector<Bytes> sent;
  std::vector<std::string> decoded;
  bool controlsEnabled = true;
  bool statusShown = false;
  std::string statusText;

  void writeToPort(std::span<const std::uint8_t> bytes) override {
    sent.emplace_back(bytes.begin(), bytes.end());
    // Recording alone would starve the simulator; the base class puts the bytes on the line.
    TransferLink::writeToPort(bytes);
  }
  int language() override { return 1; }
  bool debugUnlocked() override { return false; }
  std::string encodeImage() override { return q7test::patternImageHex(); }
  void decodeImage(const std::string& hex) override { decoded.push_back(hex); }
  void setTransferControlsEnabled(bool enabled) override { controlsEnabled = enabled; }
  void enableBandFrameAndFocus() override {}
  void setStatusText(const std::string& text) override { statusText = text; }
  void setStatusVisible(bool visible) override { statusShown = visible; }
  // Must return what setStatusVisible last stored, because the blink toggles by inverting this
  // value.
  bool statusVisible() override { return statusShown; }
  void showProgress(int, int, int) override {}
  void setProgressValue(int) override {}
  void hideProgress() override {}
  // True once the last write is the lone byte 0x45. Both a finished read and a watchdog stop end
  // that way, so it does not tell success from failure.
  bool ended() const { return !sent.empty() && sent.back() == Bytes{0x45}; }
};

// Members are destroyed in reverse order: the window goes before the boxes and control it was
// built on, and the simulator goes last.
struct Rig {
  q7test::SimProcess sim;
  ComPortMap map = ComPortMap::empty();
  std::unique_ptr<SerialControl> control;
  ScriptedMsgBox boxes;
  std::unique_ptr<WindowStandIn> window;
  explicit Rig(std::vector<std::string> args) : sim(std::move(args), q7test::patternMemory()) {
    app();
    // The path is known only once the simulator runs, and it must be in the map before the control
    // is made and opened.
    map.set(1, sim.slavePath());
    control = std::make_unique<SerialControl>(map);
    control->setCommPort(1);
    EXPECT_TRUE(control->open());
    window = std::make_unique<WindowStandIn>(*control, boxes);
  }
};

TEST(TransferLinkQt, ReadRunsOnTheEventLoopAndUnlocksAfterTheBlink) {
  Rig s({});
  s.window->engine().Form1_mnureadFre_Click();
  EXPECT_TRUE(s.window->Timer1().isEnabled());
  EXPECT_TRUE(s.window->Timer2().isEnabled());
  QTRY_VERIFY_WITH_TIMEOUT(s.window->ended(), 20000);
  Bytes memory = q7test::patternMemory();
  ASSERT_EQ(s.window->decoded.size(), 1u);
  // The read starts at address 0x0010, so the first 16 bytes of the radio's memory are not in the
  // decoded text.
  EXPECT_EQ(s.window->decoded[0], q7test::hexOf(Bytes(memory.begin() + 0x10, memory.end())));
  EXPECT_FALSE(s.window->Timer1().isEnabled());
  EXPECT_EQ(s.window->statusText, TransferTexts::kReadSuccessEn);
  // The controls come back later than the end byte: ten blink ticks of 200 ms, about two seconds,
  // follow the success.
  QTRY_VERIFY_WITH_TIMEOUT(s.window->controlsEnabled, 10000);
  EXPECT_FALSE(s.window->Timer2().isEnabled());
  EXPECT_FALSE(s.window->statusShown);
  EXPECT_TRUE(s.boxes.shown.empty());
}

TEST(TransferLinkQt, SilentRadioEndsInTheWatchdogMessage) {
  Rig s({"--silent-after", "0"});
  s.window->engine().Form1_mnureadFre_Click();
  // With no replies, the sixth 500 ms watchdog tick raises the message after about three seconds,
  // well within this limit.
  QTRY_VERIFY_WITH_TIMEOUT(!s.boxes.shown.empty(), 15000);
  EXPECT_EQ(s.boxes.shown[0].prompt, TransferTexts::kCommErrorEn);
  EXPECT_EQ(s.boxes.shown[0].title, "5184A");
  EXPECT_EQ(s.boxes.shown[0].icon, MsgBoxIcon::Critical);
  EXPECT_EQ(s.boxes.shown[0].labels[kMsgOk], "OK");
  EXPECT_TRUE(s.window->ended());
  // After a failure there is no blink phase; the controls unlock as soon as the message has been
  // answered.
  EXPECT_TRUE(s.window->controlsEnabled);
  EXPECT_FALSE(s.window->Timer1().isEnabled() || s.window->Timer2().isEnabled());
}

TEST(TransferLinkQt, ClosedPortGivesThePortNotOpenMessage) {
  Rig s({});
  s.control->close();
  s.window->engine().Form1_mnuwriteFre_Click();
  // Checked without waiting, as the message comes straight from the click, before any byte is sent
  // or timer started.
  ASSERT_EQ(s.boxes.shown.size(), 1u);
  EXPECT_EQ(s.boxes.shown[0].prompt, TransferTexts::kPortNotOpenEn);
  EXPECT_EQ(s.boxes.shown[0].icon, MsgBoxIcon::Information);
  EXPECT_TRUE(s.window->sent.empty());
}

}  // namespace
}  // namespace q7
