// An encoded codeplug written into the bus radio simulator with the codeplug writes of the
// command layer and read back: the radio holds the image byte for byte, in both memory
// areas, and the image read back decodes cleanly.
#include <gtest/gtest.h>

#include "service/bus/bus.h"
#include "service/bus/radio.h"
#include "service/codeplug/codeplug.h"
#include "service/codeplug/cpdecode.h"
#include "service/codeplug/cpencode.h"
#include "service/codeplug/workmodel.h"
#include "service/pc/clock.h"
#include "service/pc/platform.h"
#include "service/pc/settings.h"
#include "service/tests/support/bussim_process.h"
#include "service/tests/support/encode_fixture.h"

namespace zd418 {
namespace {

constexpr std::size_t kChunk = 128;

class EncodeBusSim : public test::EncodeTest {
 protected:
  void TearDown() override { uartrest(); }
  SystemClock realClock;
  std::unique_ptr<test::BusSim> sim;
};

TEST_F(EncodeBusSim, EncodedImageWrittenAndReadBack) {
  radiostate().code1 = test::kFullModel, radiostate().code2 = 0x10;
  radiostate().keptSerial = "4810572931";
  const std::vector<std::uint8_t> img = encode(kEncodeNewBoard);
  ASSERT_EQ(result, kCpEncodeOk);
  ASSERT_EQ(img.size(), kCpSizeLarge);

  // The serial link runs on real time, as against a radio.
  platform().clock = &realClock;
  sim = std::make_unique<test::BusSim>(TEST_BIN_DIR, std::vector<std::string>{});
  ASSERT_FALSE(sim->path().empty());
  platform().settings.set("COM1", sim->path());
  // The simulator shares the machine with other tests: allow for late characters, as the
  // program does for USB adaptors.
  platform().settings.set(kSettingLatency, "200");
  ASSERT_FALSE(uartinit(kSlowBaud, kBusLineControl));
  port.answer = [](const test::RecordingPort::Popup& p) -> int {
    ADD_FAILURE() << "pop-up " << p.n;
    return 23;
  };
  busopen();
  ASSERT_EQ(busstate().busstatus, 0);
  for (std::size_t at = 0; at < img.size(); at += kChunk) {
    std::copy_n(img.begin() + static_cast<long>(at), kChunk, busstate().busbuf.begin() + 1);
    wrcp(static_cast<std::uint16_t>(at), kChunk);
    ASSERT_EQ(busstate().busstatus, 0) << at;
  }
  std::vector<std::uint8_t> back(img.size());
  for (std::size_t at = 0; at < img.size(); at += kChunk) {
    rdcp(static_cast<std::uint16_t>(at), kChunk);
    ASSERT_EQ(busstate().busstatus, 0) << at;
    std::copy_n(busstate().busbuf.begin() + 7, kChunk, back.begin() + static_cast<long>(at));
  }
  busclose();
  EXPECT_EQ(back, img) << test::differences(back, img);
  EXPECT_EQ(decode(back), kCpDecodeOk);
  EXPECT_EQ(cpmodel().cpmain->modeCount, 1);
}

}  // namespace
}  // namespace zd418
