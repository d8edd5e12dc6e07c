// A generic repeater is filed and found by its TRANSMIT radio, against the bus radio
// simulator (test::BusSim) holding that radio: SAVE FILE files the held repeater, and GET
// FILE's browser finds it with F7 GET CURRENT, which reads the radio on the TRANSMIT
// connector; both radios come back from the file as they were held.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "service/archive/arcindex.h"
#include "service/bus/radio.h"
#include "service/codeplug/workmodel.h"
#include "service/overlays/ovl02_getsave/getsave.h"
#include "service/overlays/ovl02_getsave/screens.h"
#include "service/state/config.h"
#include "service/state/shared.h"
#include "service/tests/support/bussim_screen.h"
#include "service/tests/support/codeplug_fixture.h"

namespace zd418 {
namespace {

constexpr const char* kTransmitSerial = "4810570001";
constexpr const char* kReceiveSerial = "4810570002";

class RepeaterFiling : public test::BusScreenTest {
 protected:
  void SetUp() override {
    BusScreenTest::SetUp();
    useFixtureModels();
    if (HasFatalFailure()) return;
    std::filesystem::create_directories(tmp.path("RPTR"));
    config().setPath(kPathRepeater, "C:\\RPTR");
    shared().repeatermode = 1;
    m_transmit = test::smallCodeplug(kTransmitSerial);
    ASSERT_TRUE(ovl02::decodepair(m_transmit, test::receiverCodeplug(kReceiveSerial)));
    writeImage("tx.bin", m_transmit);
    startRadio("tx.bin", kTransmitSerial);  // on the TRANSMIT connector
  }
  std::vector<std::uint8_t> m_transmit;
};

TEST_F(RepeaterFiling, SavedThenFoundByGetCurrentWithTheTransmitRadio) {
  press({2});           // pop-up 4: create the repeater index
  type("TOWER");        // the customer
  press({8, 10});       // save; ABORT BACKUP
  ovl02::savefile();
  ASSERT_TRUE(shown("Archive Updated OK."));
  EXPECT_TRUE(std::filesystem::exists(tmp.path("RPTR/R4810570.001")));
  const CpMain receiver = *cpmodel().cpmain, transmitter = *cpmodel().cpmain2;

  shared().cpstate = kCpNone;
  shared().rptrflags = 0;
  *cpmodel().cpmain = CpMain{};
  *cpmodel().cpmain2 = CpMain{};
  term.frames.clear();
  press({7, 2, 8});  // GET CURRENT; the TRANSMIT radio is connected; GET SELECTED
  ovl02::getfile();
  EXPECT_TRUE(term.keys.empty());
  EXPECT_FALSE(shown("Archive File Not Found."));
  EXPECT_TRUE(shown("TRANSMIT Radio Connector"));
  EXPECT_GE(count(" 79 0B B600 "), 1u);  // the serial number read from the radio
  ASSERT_EQ(shared().cpstate, kCpHeld);
  EXPECT_EQ(shared().rptrflags, kRptrBit2);
  EXPECT_EQ(cpmodel().cpmain->serial, kReceiveSerial);
  EXPECT_EQ(cpmodel().cpmain2->serial, kTransmitSerial);
  EXPECT_EQ(cpmodel().cpmain->modes[1].rxfreq, receiver.modes[1].rxfreq);
  EXPECT_EQ(cpmodel().cpmain2->modes[1].rxfreq, transmitter.modes[1].rxfreq);
  EXPECT_EQ(radiostate().keptSerial, kReceiveSerial);  // the RECEIVER radio is the one shown
}

}  // namespace
}  // namespace zd418
