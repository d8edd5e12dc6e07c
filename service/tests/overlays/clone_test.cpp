// CLONE CODEPLUG against the bus radio simulator: the master codeplug goes into a target of
// another serial number (the written header holds the target's serial, everything else is
// the master's); a target swapped after identification is refused with pop-up 67 and
// nothing written; a target of another model is refused with pop-up 69; without a master
// pop-up 11.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>

#include "service/bus/bus.h"
#include "service/bus/radio.h"
#include "service/codeplug/codeplug.h"
#include "service/codeplug/cpdecode.h"
#include "service/codeplug/cpencode.h"
#include "service/codeplug/workmodel.h"
#include "service/overlays/ovl02_getsave/getsave.h"
#include "service/pc/clock.h"
#include "service/pc/platform.h"
#include "service/pc/settings.h"
#include "service/pc/terminal.h"
#include "service/program/wiring.h"
#include "service/state/config.h"
#include "service/state/shared.h"
#include "service/state/userport.h"
#include "service/tests/support/bussim_process.h"
#include "service/tests/support/mdf_fixture.h"
#include "service/tests/support/screen_support.h"
#include "service/tests/support/temp_drive.h"

namespace zd418 {
namespace {

constexpr const char* kMasterSerial = "4810572931";
constexpr const char* kTargetSerial = "4810570002";

// Keys from a script on the real clock; a hook runs whenever the screen is brought up to
// date (before every wait), where a test can swap the radio.
class ScriptTerminal final : public Terminal {
 public:
  std::deque<KeyWord> keys;
  std::vector<Video> frames;
  std::function<void()> onShow;
  void show(const Video& v) override {
    frames.push_back(v);
    if (onShow) onShow();
  }
  void beep() override {}
  std::optional<KeyWord> readKey(std::int64_t) override {
    if (keys.empty()) return m_ended = true, std::nullopt;
    KeyWord k = keys.front();
    keys.pop_front();
    return k;
  }
  bool keyWaiting() override { return false; }
  bool inputEnded() const override { return m_ended; }

 private:
  bool m_ended = false;
};

class Clone : public ::testing::Test {
 protected:
  void SetUp() override {
    colordefs();
    cfgdefaults();
    test::standardModels().write(tmp.path("ZD418.MDF"));
    platform().clock = &realClock;
    platform().terminal = &term;
    platform().settings.set(kSettingLatency, "200");
    bindscreens();
    // The master: a new codeplug of the small model with a second mode, held as read.
    radiostate().code1 = 0x01, radiostate().code2 = 0x10, radiostate().keptSerial = kMasterSerial;
    std::int16_t result = 7;
    cpencode(master, result, kEncodeNewBoard);
    ASSERT_EQ(result, 0);
    ASSERT_TRUE(ovl02::decodeheld(std::span<const std::uint8_t>(master.data(), kCpSizeSmall)));
    cpmodel().cpmain->modes[2] = cpmodel().cpmain->modes[1];
    cpmodel().cpmain->modes[2].txfreq = 141500;
    cpmodel().cpmain->modeCount = cpmodel().cpmain->modeCountCopy = 2;
    shared().cpstate = kCpChanged;
    std::ofstream(tmp.path("target.bin"), std::ios::binary)
        .write(reinterpret_cast<const char*>(master.data()), kCpSizeSmall);
  }
  void TearDown() override {
    uartrest();
    binduserport(nullptr);
  }
  void start(std::vector<std::string> args) {
    args.insert(args.begin(), {"--codeplug", tmp.path("target.bin"), "--serial", kTargetSerial});
    sim = std::make_unique<test::BusSim>(TEST_BIN_DIR, args);
    ASSERT_FALSE(sim->path().empty());
    platform().settings.set("COM1", sim->path());
    ASSERT_FALSE(uartinit(kSlowBaud, kBusLineControl));
  }
  void press(std::initializer_list<int> fkeys) {
    for (int f : fkeys) term.keys.push_back(functionKey(f));
  }
  bool shown(const std::string& text) const {
    for (const Video& v : term.frames)
      for (int r = 1; r <= 25; ++r)
        if (test::rowBytes(v, r).find(text) != std::string::npos) return true;
    return false;
  }
  std::size_t count(const std::string& part) const {
    std::size_t n = 0;
    for (const auto& l : sim->transcript()) n += l.find(part) != std::string::npos;
    return n;
  }
  std::vector<std::uint8_t> readBack() {
    std::vector<std::uint8_t> image(kCpSizeSmall);
    busopen();
    for (std::size_t at = 0; at < image.size(); at += 128) {
      rdcp(static_cast<std::uint16_t>(at), 128);
      std::copy_n(busstate().busbuf.begin() + 7, 128, image.begin() + static_cast<long>(at));
    }
    busclose();
    return image;
  }
  void expectMasterKept() {
    EXPECT_EQ(cpmodel().cpmain->serial, kMasterSerial);
    EXPECT_EQ(radiostate().keptSerial, kMasterSerial);
    EXPECT_EQ(shared().cpstate, kCpChanged);
    EXPECT_EQ(cpmodel().cpmain->modeCount, 2);
  }

  test::TempDrive tmp;
  SystemClock realClock;
  ScriptTerminal term;
  std::unique_ptr<test::BusSim> sim;
  std::array<std::uint8_t, kCpSizeLarge> master{};
};

TEST_F(Clone, TargetGetsTheMasterWithItsOwnSerialNumber) {
  start({});
  press({8, 2, 10});  // clone, complete the programming, back to the menu
  ovl02::clonecodeplug();
  const auto back = readBack();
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
  term.onShow = [&] {  // identification and the target check have each read the version
    if (!swapped && count(" 79 02 B60D ") >= 2) swapped = sim->swap();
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
