// Reads and writes from start to end over a pseudo-terminal with the radio simulator: what
// the radio was asked, what the tool decoded, what the radio's memory holds afterwards, and
// how a silent or misbehaving radio ends in the watchdog.
#include "link/serialport.h"
#include "link/tests/support/fakehost.h"
#include "link/tests/support/imagefixtures.h"
#include "link/tests/support/portpump.h"
#include "link/tests/support/simprocess.h"
#include "link/transfer.h"

#include <gtest/gtest.h>

namespace q7 {
namespace {

using namespace std::chrono_literals;
using q7test::Bytes;
using q7::test::hexOf;
using q7test::SimProcess;

// The memory is declared before the simulator because the constructor hands it over, and members
// are built in this order. It also stays as the reference copy the tests compare with.
struct Link {
  Bytes memory = q7test::patternMemory();
  SimProcess sim;
  SerialPort port;
  q7test::FakeHost host;
  TransferEngine engine{host};
  q7test::PortPump pump{port, engine};

  explicit Link(std::vector<std::string> args) : sim(std::move(args), memory) {
    EXPECT_TRUE(sim.running());
    EXPECT_FALSE(port.open(sim.slavePath()));
    host.image = q7test::patternImageHex();
    // Set after the port is open, so a test must start its transfer only once the link is built.
    // The lambda holds this, so a Link must stay where it was made.
    host.onWrite = [this](const Bytes& b) { EXPECT_FALSE(port.write(b)); };
  }
  bool ended() const { return !host.sent.empty() && host.sent.back() == Bytes{0x45}; }
  bool simSaw(const std::string& kind) const {
    for (const auto& m : sim.messages()) {
      if (m.kind == kind) return true;
    }
    return false;
  }
  // The messages of one kind as whole hex strings in the order they arrived, so a comparison
  // covers header, order and count at once.
  std::vector<std::string> recorded(const std::string& kind) const {
    std::vector<std::string> out;
    for (const auto& m : sim.messages()) {
      if (m.kind == kind) out.push_back(m.hex);
    }
    return out;
  }
};

TEST(TransferWithSimulator, ReadFetchesTheWholeMemoryWhateverTheReplyTiming) {
  // The requests and the decoded image must come out the same however the radio's replies are cut
  // up or delayed.
  const std::vector<std::vector<std::string>> variants = {
      {}, {"--split", "3"}, {"--split", "7", "--split-gap", "2"}, {"--delay", "15"}};
  for (const auto& args : variants) {
    Link l(args);
    l.engine.Form1_mnureadFre_Click();
    ASSERT_TRUE(l.pump.until([&] { return l.ended(); }, 20s)) << testing::PrintToString(args);
    // The first wait ends when the tool has sent its last byte. The simulator is another process
    // and may record it later, so its list is complete only after END.
    ASSERT_TRUE(l.pump.until([&] { return l.simSaw("END"); }, 5s));
    std::vector<std::string> expected;
    for (int a = 0x10; a <= 0x3D0; a += 0x40) {
      expected.push_back(hexOf({0x52, static_cast<std::uint8_t>(a >> 8),
                                static_cast<std::uint8_t>(a & 0xFF), 0x40}));
    }
    EXPECT_EQ(l.recorded("READ"), expected);
    EXPECT_EQ(l.sim.messages().back().kind, "END");
    ASSERT_EQ(l.host.decoded.size(), 1u);
    EXPECT_EQ(l.host.decoded[0], hexOf(Bytes(l.memory.begin() + 0x10, l.memory.end())));
  }
}

// The memory starts with a pattern, not zeros, so bytes outside the written ranges must keep their
// own values.
TEST(TransferWithSimulator, WriteStoresTheImageInTheWrittenRangesOnly) {
  for (bool unlocked : {false, true}) {
    Link l({});
    l.host.unlocked = unlocked;
    l.engine.Form1_mnuwriteFre_Click();
    ASSERT_TRUE(l.pump.until([&] { return l.ended(); }, 20s));
    ASSERT_TRUE(l.pump.until([&] { return l.simSaw("END"); }, 5s));
    EXPECT_EQ(l.recorded("WRITE").size(), unlocked ? 30u : 29u);
    Bytes saved = l.sim.stopAndReadMemory();
    ASSERT_EQ(saved.size(), 0x410u);
    auto written = [&](std::size_t a) {
      return (a >= 0x10 && a < 0x180) || (unlocked && a >= 0x180 && a < 0x190) ||
             (a >= 0x1B0 && a < 0x1C0) || (a >= 0x300 && a < 0x350);
    };
    const std::string& image = l.host.image;
    for (std::size_t a = 0; a < saved.size(); ++a) {
      // For 0x1B0 the image digits start at (0x1B0 - 0x10) * 2 = 832. Below 0x10 the subtraction
      // would wrap, but those addresses are not written and take the other branch.
      std::string want = written(a) ? image.substr((a - 0x10) * 2, 2) : hexOf({l.memory[a]});
      ASSERT_EQ(hexOf({saved[a]}), want) << "address " << a;
    }
  }
}

TEST(TransferWithSimulator, SilentRadioEndsInTheCommunicationErrorAfterSixTicks) {
  Link l({"--silent-after", "1"});
  l.host.lang = 0;
  l.engine.Form1_mnureadFre_Click();
  // Two messages are the programming command and the 0x02 that follows its answer; after that the
  // radio says no more.
  ASSERT_TRUE(l.pump.until([&] { return l.host.sent.size() == 2; }, 5s));  // 0x02 answered 0x06
  ASSERT_TRUE(l.pump.until([&] { return l.simSaw("HANDSHAKE"); }, 5s));
  // The ticks are given by hand, so the test needs no real waiting and can stop exactly one short
  // of the limit.
  EXPECT_EQ(l.host.tickWatchdog(l.engine, 5), 5);
  EXPECT_TRUE(l.host.boxes.empty());
  EXPECT_EQ(l.host.tickWatchdog(l.engine, 1), 1);
  ASSERT_EQ(l.host.boxes.size(), 1u);
  EXPECT_EQ(l.host.boxes[0].prompt, TransferTexts::kCommErrorZh);
  EXPECT_TRUE(l.host.controlsEnabled);
  EXPECT_FALSE(l.host.timer1 || l.host.timer2);
  // The tool closes the session even after an error, and a radio that has stopped answering still
  // receives that.
  ASSERT_TRUE(l.pump.until([&] { return l.simSaw("END"); }, 5s));
}

TEST(TransferWithSimulator, MisbehavingRadioStallsUntilTheWatchdog) {
  struct Row {
    const char* name;
    std::vector<std::string> args;
    std::size_t stalledChars;  // what the tool holds when the radio has said its piece
    std::int16_t phase;
  };
  // The held text has two hex digits per byte: 7 bytes give 14, and a full 68-byte block with a
  // wrong address gives 136. The stray byte joins the 0x06 and makes 4. Phase 1 means the
  // handshake never finished; phase 0 means the stall came at the first block.
  const Row rows[] = {
      {"7-byte ident", {"--ident-length", "7"}, 14, 1},
      {"9-byte ident", {"--ident-length", "9"}, 18, 1},
      {"wrong ident", {"--ident-wrong"}, 16, 1},
      {"stray byte", {"--stray-after-ack"}, 4, 1},
      {"wrong address", {"--wrong-address"}, 136, 0},
      {"67-byte block", {"--block-length", "67"}, 134, 0},
      {"69-byte block", {"--block-length", "69"}, 138, 0},
  };
  for (const Row& r : rows) {
    Link l(r.args);
    l.engine.Form1_mnureadFre_Click();
    // Waits for the exact length because refused bytes stay held. Ticking before they have all
    // arrived would test a silent radio instead.
    ASSERT_TRUE(l.pump.until(
        [&] {
          return l.engine.state().RxHex.size() == r.stalledChars &&
                 l.engine.state().HandshakePhase == r.phase;
        },
        5s))
        << r.name << " holds " << l.engine.state().RxHex;
    EXPECT_EQ(l.host.tickWatchdog(l.engine, 6), 6) << r.name;
    EXPECT_EQ(l.host.boxes.size(), 1u) << r.name;
    // A stalled read must not hand a partial image to the decoder.
    EXPECT_TRUE(l.host.decoded.empty()) << r.name;
    ASSERT_TRUE(l.pump.until([&] { return l.simSaw("END"); }, 5s)) << r.name;
  }
}

}  // namespace
}  // namespace q7
