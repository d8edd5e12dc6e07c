// Reads and writes with the image codec and the radio simulator: a read leaves the model
// decoded from the radio's memory; a write of the model puts its encoded image into the
// radio's memory in exactly the blocks a write sends.
#include "link/decoder.h"
#include "link/encoder.h"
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
using q7test::SimProcess;

// The engine's host with the codec on a model in place of the windows.
class CodecHost : public q7test::FakeHost {
 public:
  ImageModel model;
  std::string encodeImage() override { return EncodeImage(model); }
  void decodeImage(const std::string& hex) override {
    // The base class still gets the hex, so its own handling stays in place. A decode fault here
    // is recorded as a failure of the running test, but EXPECT lets the engine's call go on.
    FakeHost::decodeImage(hex);
    EXPECT_EQ(DecodeImage(hex, model), DecodeFault::none);
  }
};

// Takes two digits at a time, so "4142" gives 0x41, 0x42. A last odd digit is dropped, and
// std::stoi throws on a pair that does not begin with a hex digit.
Bytes bytesOf(const std::string& hex) {
  Bytes out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return out;
}

ImageModel radioModel() {
  ImageModel m;
  m.Form1.Grid1[1][1] = "438.12500";
  m.Form1.Grid1[1][2] = "67.0";
  m.Form1.Grid1[1][3] = "438.12500";
  m.Form1.Grid1[1][4] = "D023N";
  m.Form1.Combo9 = 7;
  m.HighPowerLevel = 200;
  m.EmbeddedInfo[1] = "LINE ONE";
  return m;
}

// The order of the members matters: the engine refers to the host, and the pump to the port and
// the engine, so each is built after what it uses and destroyed before it.
struct CodecLink {
  SimProcess sim;
  SerialPort port;
  CodecHost host;
  TransferEngine engine{host};
  q7test::PortPump pump{port, engine};

  explicit CodecLink(const Bytes& memory) : sim({}, memory) {
    EXPECT_TRUE(sim.running());
    EXPECT_FALSE(port.open(sim.slavePath()));
    host.onWrite = [this](const Bytes& b) { EXPECT_FALSE(port.write(b)); };
  }
  // Turns true once the tool has sent its closing byte, which may be before the simulator has
  // taken it in.
  bool ended() const { return !host.sent.empty() && host.sent.back() == Bytes{0x45}; }
};

TEST(TransferCodec, ReadLeavesTheModelDecodedFromTheRadiosMemory) {
  Bytes memory = q7test::patternMemory();
  Bytes image = bytesOf(EncodeImage(radioModel()));
  // Byte 0 of the image belongs at radio address 0x10; the first 16 bytes keep their pattern.
  std::copy(image.begin(), image.end(), memory.begin() + 0x10);
  CodecLink l(memory);
  l.engine.Form1_mnureadFre_Click();
  ASSERT_TRUE(l.pump.until([&] { return l.ended(); }, 20s));
  // The expectation is decoded from all memory above 0x10, not taken from radioModel(), so pattern
  // bytes the copied image left in place count as well.
  ImageModel expected;
  ASSERT_EQ(DecodeImage(test::hexOf(Bytes(memory.begin() + 0x10, memory.end())), expected),
            DecodeFault::none);
  EXPECT_EQ(l.host.model, expected);
  EXPECT_EQ(l.host.model.Form1.Grid1[1][1], "438.12500");
  EXPECT_EQ(l.host.model.EmbeddedInfo[1], "LINE ONE");
}

TEST(TransferCodec, WriteOfTheDefaultModelFillsTheWrittenBlocks) {
  for (int unlocked : {0, 1}) {
    Bytes memory(0x410, 0x00);
    CodecLink l(memory);
    l.host.unlocked = unlocked == 1;
    l.engine.Form1_mnuwriteFre_Click();
    ASSERT_TRUE(l.pump.until([&] { return l.ended(); }, 20s));
    ASSERT_TRUE(l.pump.until(
        [&] { return !l.sim.messages().empty() && l.sim.messages().back().kind == "END"; }, 5s));
    std::size_t writes = 0;
    for (const auto& m : l.sim.messages()) writes += m.kind == "WRITE";
    // 23 blocks of 16 bytes from 0x10 to 0x17F, one at 0x1B0 and five from 0x300 make 29;
    // unlocking adds the one at 0x180.
    EXPECT_EQ(writes, unlocked ? 30u : 29u);
    Bytes image = bytesOf(EncodeImage(ImageModel()));
    Bytes saved = l.sim.stopAndReadMemory();
    ASSERT_EQ(saved.size(), 0x410u);
    auto written = [&](std::size_t a) {
      return (a >= 0x10 && a < 0x180) || (unlocked && a >= 0x180 && a < 0x190) ||
             (a >= 0x1B0 && a < 0x1C0) || (a >= 0x300 && a < 0x350);
    };
    for (std::size_t a = 0; a < saved.size(); ++a) {
      // The index is formed only for written addresses, since a - 0x10 would wrap below 0x10.
      ASSERT_EQ(saved[a], written(a) ? image[a - 0x10] : 0x00) << "address " << a;
    }
  }
}

}  // namespace
}  // namespace q7
