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
#include "service/overlays/ovl02_getsave/entry.h"
#include "service/overlays/ovl02_getsave/screens.h"
#include "service/overlays/ovl02_getsave/getsave.h"
#include "service/overlays/ovl11_common/frame.h"
#include "service/state/shared.h"
#include "service/tests/support/bussim_screen.h"
#include "service/tests/support/screen_support.h"
#include "service/ui/keybar.h"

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
  void start(const std::vector<std::string>& more) { startRadio("target.bin", kTargetSerial, more); }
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

// CLONE through the GET/SAVE menu is a screen of its own: its title path, its bar (F1, F8 and
// F10, the keys that act), its help topic, a word on how the target ended; other keys are
// not defined there.
TEST_F(Clone, HasAScreenOfItsOwn) {
  start({});
  std::vector<int> topics;
  framestate().help = [&topics](int topic, int) { topics.push_back(topic); };
  press({5, 1, 5, 8, 2, 10, 10});  // CLONE; help; F5; a target; complete; leave; leave
  ovl02::getsaveentry(3);
  EXPECT_TRUE(term.keys.empty());
  EXPECT_EQ(topics, std::vector<int>{3500});
  EXPECT_TRUE(shown("Key Not Defined."));
  EXPECT_TRUE(shown("Target Radio Programmed OK."));
  EXPECT_TRUE(shown("Master Serial Number : " + std::string(kMasterSerial)));
  const auto [first, second] = keybarrows("1 HELP|8 PROGRAM TARGET|10 EXIT");
  int screens = 0;
  for (const Video& v : term.frames) {
    if (test::rowBytes(v, 5).find("GET/SAVE:CLONE") == std::string::npos) continue;
    ++screens;
    EXPECT_EQ(test::rowBytes(v, 24), first);
    EXPECT_EQ(test::rowBytes(v, 25).substr(0, 79), second.substr(0, 79));
  }
  EXPECT_GT(screens, 0);
  const auto back = readBack(kCpSizeSmall);
  EXPECT_EQ(std::string(back.begin(), back.begin() + 10), kTargetSerial);
}

// In repeater mode the menu's CLONE says that the mode does not allow it.
TEST_F(Clone, RepeaterModeDoesNotAllowIt) {
  start({});
  shared().repeatermode = 1;
  shared().rptrflags = kRptrBit2;
  press({5, 2, 10});
  ovl02::getsaveentry(3);
  EXPECT_TRUE(term.keys.empty());
  EXPECT_TRUE(shown("In REPEATER Mode."));
  EXPECT_FALSE(shown("For This Model."));
  EXPECT_EQ(count(" 59 "), 0u);
}

TEST_F(Clone, NeedsAMaster) {
  shared().cpstate = kCpNone;
  press({2});
  ovl02::clonecodeplug();
  EXPECT_TRUE(shown("Master Codeplug Data"));
}

}  // namespace
}  // namespace zd418
