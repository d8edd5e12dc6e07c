// The generic repeater against the bus radio simulator, two radios on one port (the test
// plugs in the radio each connector pop-up asks for): READ takes the TRANSMIT radio into the
// second copies and the RECEIVER radio into the first; a skipped radio or an option board
// reads nothing; PROGRAM writes each radio its own codeplug, and a skipped radio keeps its own.
#include <gtest/gtest.h>

#include <fstream>

#include "service/bus/bus.h"
#include "service/bus/radio.h"
#include "service/codeplug/codeplug.h"
#include "service/codeplug/cpdecode.h"
#include "service/codeplug/workmodel.h"
#include "service/overlays/ovl02_getsave/getsave.h"
#include "service/overlays/ovl02_getsave/screens.h"
#include "service/state/shared.h"
#include "service/tests/support/bussim_screen.h"
#include "service/tests/support/codeplug_fixture.h"
#include "service/tests/support/screen_support.h"

namespace zd418 {
namespace {

constexpr const char* kTransmitSerial = "4810570001";
constexpr const char* kReceiveSerial = "4810570002";

// The repeater's two radios on one simulator: it starts as the TRANSMIT radio, and the first
// swap brings the RECEIVER radio (whose first receive frequency differs).
class RepeaterSim : public test::BusScreenTest {
 protected:
  void SetUp() override {
    BusScreenTest::SetUp();
    useFixtureModels();
    if (HasFatalFailure()) return;
    shared().repeatermode = 1;
    writeImage("tx.bin", test::smallCodeplug(kTransmitSerial));
    writeImage("rx.bin", test::receiverCodeplug(kReceiveSerial));
    startRadio("tx.bin", kTransmitSerial, {"--next-codeplug", tmp.path("rx.bin"), "--next-serial", kReceiveSerial});
    // The technician moves the cable to the radio each pop-up names.
    term.onShow = [this] {
      if (lastShows("TRANSMIT Radio Connector")) plug(kTransmitSerial);
      if (lastShows("RECEIVER Radio Connector")) plug(kReceiveSerial);
    };
  }
  void plug(const std::string& serial) {
    if (plugged == serial) return;
    ASSERT_TRUE(sim->swap());
    plugged = serial;
  }
  // The codeplug in the radio of this serial number, as the simulator holds it now.
  std::vector<std::uint8_t> readBack(const std::string& serial) {
    plug(serial);
    portslow();
    return BusScreenTest::readBack(kCpSizeSmall);
  }
  void read() {
    press({10, 2, 2});  // a generic repeater; the TRANSMIT radio; the RECEIVER radio
    ovl02::readcodeplug();
    ASSERT_EQ(shared().rptrflags, kRptrBit2);
  }
  static bool same(const std::vector<std::uint8_t>& radio, const std::array<std::uint8_t, 2560>& held) {
    return std::equal(radio.begin(), radio.end(), held.begin());
  }

  std::string plugged = kTransmitSerial;
};

TEST_F(RepeaterSim, ReadTakesTheTransmitterIntoTheSecondCopiesAndTheReceiverIntoTheFirst) {
  read();
  EXPECT_TRUE(shown("press F10 for a Generic Repeater"));
  EXPECT_EQ(shared().cpstate, kCpHeld);
  EXPECT_EQ(cpmodel().cpmain->serial, kReceiveSerial);
  EXPECT_EQ(cpmodel().cpmain2->serial, kTransmitSerial);
  EXPECT_EQ(radiostate().keptSerial, kReceiveSerial);
  EXPECT_NE(cpmodel().cpmain->modes[1].rxfreq, cpmodel().cpmain2->modes[1].rxfreq);
  EXPECT_EQ(count("swap "), 1u);
}

TEST_F(RepeaterSim, ASkippedRadioOrAnOptionBoardReadsNothing) {
  struct Case {
    const char* name;
    std::vector<int> keys;
    const char* shown;
  };
  const Case cases[] = {
      {"transmitter skipped", {10, 10, 2}, "Skipping TRANSMITTER Radio."},
      {"option board, then abort", {2, 10}, "Your option board was not identified."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    term.frames.clear();
    for (int k : c.keys) term.keys.push_back(functionKey(k));
    ovl02::readcodeplug();
    EXPECT_TRUE(shown(c.shown));
    EXPECT_TRUE(term.keys.empty());
    EXPECT_EQ(shared().cpstate, kCpNone);
    EXPECT_EQ(shared().rptrflags, 0);
    EXPECT_EQ(count(" 79 "), 0u);  // no read request reached a radio
  }
  // The receiver skipped after the transmitter was read: still nothing held.
  press({10, 2, 10, 2});
  ovl02::readcodeplug();
  EXPECT_TRUE(shown("Skipping RECEIVER Radio."));
  EXPECT_EQ(shared().cpstate, kCpNone);
  EXPECT_EQ(shared().rptrflags, 0);
}

TEST_F(RepeaterSim, ProgramWritesEachRadioItsOwnCodeplug) {
  read();
  // The transmitter gets the receiver's first receive frequency.
  cpmodel().cpmain2->modes[1].rxfreq = cpmodel().cpmain->modes[1].rxfreq;
  shared().cpstate = kCpChanged;
  term.frames.clear();
  press({8, 2, 2, 2, 2});  // confirm; TRANSMIT radio, its header; RECEIVER radio, its header
  ovl02::programcodeplug();
  EXPECT_TRUE(term.keys.empty());
  EXPECT_EQ(shared().cpstate, kCpHeld);
  EXPECT_EQ(cpmodel().cpmain2->serial, kTransmitSerial);
  const std::vector<std::uint8_t> receiver = readBack(kReceiveSerial), transmitter = readBack(kTransmitSerial);
  EXPECT_TRUE(same(receiver, shared().cpimage));
  EXPECT_TRUE(same(transmitter, shared().cpimage2));
  std::uint16_t result = 9;
  cpdecode(transmitter, result);
  ASSERT_EQ(result, 0);
  EXPECT_EQ(cpmodel().cpmain->serial, kTransmitSerial);
  EXPECT_EQ(cpmodel().cpmain->modes[1].rxfreq, cpmodel().cpmain2->modes[1].rxfreq);
}

TEST_F(RepeaterSim, ASkippedRadioKeepsItsCodeplugAndTheRepeaterStaysChanged) {
  read();
  const std::vector<std::uint8_t> before = readBack(kTransmitSerial);
  cpmodel().cpmain2->modes[1].rxfreq = cpmodel().cpmain->modes[1].rxfreq;
  shared().cpstate = kCpChanged;
  const std::size_t writes = count(" 59 ");
  press({8, 10, 2, 2, 2});  // confirm; skip the TRANSMIT radio; program the RECEIVER radio
  ovl02::programcodeplug();
  EXPECT_TRUE(shown("Skipping TRANSMITTER Radio."));
  EXPECT_EQ(shared().cpstate, kCpChanged);
  EXPECT_GT(count(" 59 "), writes);
  EXPECT_EQ(readBack(kTransmitSerial), before);
}

}  // namespace
}  // namespace zd418
