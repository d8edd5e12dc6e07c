// CLONE CODEPLUG against the bus radio simulator: the master codeplug goes into a target of
// another serial number (the written header holds the target's serial, everything else is
// the master's); a target swapped after identification is refused with pop-up 67 and
// nothing written; a target of another model is refused with pop-up 69; without a master
// pop-up 11.
#include <gtest/gtest.h>

#include <fstream>

#include "service/bus/bus.h"
#include "service/bus/radio.h"
#include "service/codeplug/codeplug.h"
#include "service/codeplug/cpdecode.h"
#include "service/codeplug/cpencode.h"
#include "service/codeplug/workmodel.h"
#include "service/overlays/ovl02_getsave/getsave.h"
#include "service/state/shared.h"
#include "service/tests/support/bussim_screen.h"

namespace zd418 {
namespace {

constexpr const char* kMasterSerial = "4810572931";
constexpr const char* kTargetSerial = "4810570002";

class Clone : public test::BusScreenTest {
 protected:
  void SetUp() override {
    test::BusScreenTest::SetUp();
    // The master: a new codeplug of the small model with a second mode, held as read.
    holdNewCodeplug(kMasterSerial, "target.bin");
    if (HasFatalFailure()) return;
    cpmodel().cpmain->modes[2] = cpmodel().cpmain->modes[1];
    cpmodel().cpmain->modes[2].txfreq = 141500;
    cpmodel().cpmain->modeCount = cpmodel().cpmain->modeCountCopy = 2;
    shared().cpstate = kCpChanged;
  }
  // The target: the simulator holding the master's codeplug under another serial number.
  void start(std::vector<std::string> args) {
    args.insert(args.begin(), {"--codeplug", tmp.path("target.bin"), "--serial", kTargetSerial});
    test::BusScreenTest::start(args);
  }
  void expectMasterKept() {
    EXPECT_EQ(cpmodel().cpmain->serial, kMasterSerial);
    EXPECT_EQ(radiostate().keptSerial, kMasterSerial);
    EXPECT_EQ(shared().cpstate, kCpChanged);
    EXPECT_EQ(cpmodel().cpmain->modeCount, 2);
  }
};

TEST_F(Clone, TargetGetsTheMasterWithItsOwnSerialNumber) {
  start({});
  press({8, 2, 10});  // clone, complete the programming, back to the menu
  ovl02::clonecodeplug();
  const auto back = readBack(kCpSizeSmall);
  EXPECT_EQ(std::string(back.begin(), back.begin() + 10), kTargetSerial);
  std::uint16_t result = 9;
  cpdecode(back, result);
  ASSERT_EQ(result, 0);
  EXPECT_EQ(cpmodel().cpmain->modeCount, 2);
  EXPECT_EQ(cpmodel().cpmain->modes[2].txfreq, 141500);
  EXPECT_EQ(cpmodel().cpmain->serial, kTargetSerial);
}

TEST_F(Clone, MasterSerialComesBackAfterTheTarget) {
  start({});
  press({8, 2, 10});
  ovl02::clonecodeplug();
  expectMasterKept();
  EXPECT_TRUE(shown("Press F8 To Program TARGET Radio"));
}

TEST_F(Clone, RadioSwappedAfterIdentificationIsRefused) {
  start({"--next-serial", "4810579999"});
  bool swapped = false;
  // Identification and the target check have each read the version, and the target check's
  // link is closed (the screen is also shown in the middle of a connection).
  term.onShow = [&] {
    if (swapped || count(" 79 02 B60D ") < 2) return;
    const std::vector<std::string> t = sim->transcript();
    if (!t.empty() && t.back().find(" 23 ") != std::string::npos) swapped = sim->swap();
  };
  press({8, 2, 10});  // clone, pop-up 67, back to the menu
  ovl02::clonecodeplug();
  EXPECT_TRUE(swapped);
  EXPECT_TRUE(shown("CANNOT Continue Cloning Procedure !!!"));
  EXPECT_EQ(count(" 59 "), 0u);
  expectMasterKept();
}

TEST_F(Clone, AnotherModelIsRefused) {
  start({"--model", "2,16"});
  press({8, 2, 10});  // pop-up 69
  ovl02::clonecodeplug();
  EXPECT_TRUE(shown("Model Number MISMATCH!"));
  EXPECT_EQ(count(" 59 "), 0u);
  expectMasterKept();
}

TEST_F(Clone, NeedsAMaster) {
  shared().cpstate = kCpNone;
  press({2});
  ovl02::clonecodeplug();
  EXPECT_TRUE(shown("Master Codeplug Data"));
}

}  // namespace
}  // namespace zd418
