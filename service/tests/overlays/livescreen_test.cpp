// The screen lives while the bus works: every transfer shows "Accessing Serial Bus."
// blinking and its block counter as the blocks go, not only when it next waits for a key or
// a delay. A frame is recorded each time the terminal is brought up to date, so a frame with
// a block counter short of the last block, or with status message 1, can only have been shown
// in the middle of a transfer (nothing of a transfer waits before its close). READ, PROGRAM,
// CLONE, the repeater's read, board replacement and COMM TEST against the bus radio
// simulator; the archive data file transfers on the drive.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "service/archive/arcdata.h"
#include "service/bus/bus.h"
#include "service/bus/radio.h"
#include "service/codeplug/codeplug.h"
#include "service/codeplug/workmodel.h"
#include "service/overlays/ovl01_service/boardsteps.h"
#include "service/overlays/ovl02_getsave/getsave.h"
#include "service/overlays/ovl02_getsave/screens.h"
#include "service/overlays/ovl07_setup/entry.h"
#include "service/overlays/ovl07_setup/screens.h"
#include "service/pc/platform.h"
#include "service/state/config.h"
#include "service/state/shared.h"
#include "service/tests/support/bussim_screen.h"
#include "service/tests/support/codeplug_fixture.h"
#include "service/tests/support/screen_support.h"
#include "service/ui/keybar.h"

namespace zd418 {
namespace {

constexpr const char* kSerial = "4810572931";
constexpr int kMessageRow = 4, kMessageCol = 42;
constexpr const char* kAccessing = "Accessing Serial Bus.";

class LiveScreen : public test::BusScreenTest {
 protected:
  void SetUp() override {
    BusScreenTest::SetUp();
    useFixtureModels();
    if (HasFatalFailure()) return;
    writeImage("radio.bin", test::smallCodeplug(kSerial));
  }
  void startRadio(const std::vector<std::string>& more = {}) { BusScreenTest::startRadio("radio.bin", kSerial, more); }
  // Reads the radio into the working model, as READ CODEPLUG leaves it.
  void holdRadio() {
    ovl02::readcodeplug();
    ASSERT_EQ(shared().cpstate, kCpHeld);
  }
  static bool messageOne(const Video& v) {
    return test::rowBytes(v, kMessageRow).find(kAccessing) != std::string::npos &&
           (v.at(kMessageRow - 1, kMessageCol - 1).attr & 0x80) != 0;
  }
  // Frames from `from` on that show status message 1 blinking.
  std::size_t messageOneFrames(std::size_t from) const {
    std::size_t n = 0;
    for (std::size_t i = from; i < term.frames.size(); ++i) n += messageOne(term.frames[i]);
    return n;
  }
  // The block numbers that frames from `from` on showed after the label ("<label> nn of"),
  // with status message 1 blinking beside them when `bus`.
  std::set<int> counters(std::size_t from, const std::string& label, bool bus) const {
    const std::regex number(label + " +([0-9][0-9]) of");
    std::set<int> out;
    for (std::size_t i = from; i < term.frames.size(); ++i) {
      if (bus && !messageOne(term.frames[i])) continue;
      for (int r = 7; r <= 21; ++r) {
        std::smatch m;
        const std::string row = test::rowBytes(term.frames[i], r);
        if (std::regex_search(row, m, number)) out.insert(std::stoi(m[1]));
      }
    }
    return out;
  }
  // The blocks of a 512-byte transfer are 4: each but the last must have been on the
  // screen while the bus was still busy with the next ones.
  void expectLiveBlocks(std::size_t from, const std::string& label) {
    const std::set<int> seen = counters(from, label, true);
    for (int k : {0, 1, 2, 3}) EXPECT_TRUE(seen.count(k)) << label << " " << k;
  }
};

TEST_F(LiveScreen, ReadShowsMessageOneAndEveryBlockAsItGoes) {
  startRadio();
  holdRadio();
  expectLiveBlocks(0, "Reading Codeplug Block");
}

TEST_F(LiveScreen, ProgramShowsMessageOneAndEveryBlockAsItGoes) {
  startRadio();
  holdRadio();
  const std::size_t from = term.frames.size();
  press({8, 2});  // F8 again, then F2 at the completion pop-up
  ovl02::programcodeplug();
  EXPECT_EQ(count(" 59 13 B600 "), 1u);  // the header block, written last
  expectLiveBlocks(from, "Programming Codeplug Block");
}

TEST_F(LiveScreen, CloneShowsMessageOneAndEveryBlockAsItGoes) {
  startRadio();
  holdRadio();
  const std::size_t from = term.frames.size();
  press({8, 2, 10});  // clone, complete the programming, back to the menu
  ovl02::clonecodeplug();
  expectLiveBlocks(from, "Cloning Codeplug Block");
}

TEST_F(LiveScreen, RepeaterReadShowsBothRadiosBlocksAsTheyGo) {
  startRadio();
  shared().repeatermode = 1;
  press({10, 2, 2});  // a generic repeater; the TRANSMIT radio; the RECEIVER radio
  ovl02::readcodeplug();
  EXPECT_EQ(shared().rptrflags, kRptrBit2);
  expectLiveBlocks(0, "Reading Codeplug Block");
  std::size_t screens = 0;  // the transfer screen of each radio with its first block
  for (const Video& v : term.frames)
    screens += messageOne(v) && test::rowBytes(v, 14).find("Reading Codeplug Block  00 of") != std::string::npos;
  EXPECT_GE(screens, 2u);
}

TEST_F(LiveScreen, BoardReplacementShowsMessageOneWhileItWrites) {
  using namespace ovl01;
  start({"--personality", "blank"});
  std::filesystem::create_directory(tmp.path("RADIO"));
  config().setPath(kPathRadio, "C:\\RADIO");
  Board board;
  board.serial = kSerial;
  ASSERT_TRUE(fromarchive(board, 3));
  ASSERT_TRUE(blankboard(3));
  ASSERT_TRUE(encodenew(board, " zd418-small", 3));
  const std::size_t from = term.frames.size();
  press({2});
  ASSERT_TRUE(programboard(board, 3));
  EXPECT_GE(messageOneFrames(from), 2u);  // before the body's writes and the header's
}

TEST_F(LiveScreen, CommTestShowsMessageOne) {
  startRadio();
  keybarinit();
  press({3});
  term.keys.push_back(kKeyEnter);
  term.keys.push_back(kKeyEnter);
  press({3, 10, 10});  // PC CONFIG, past the folders, COMM TEST, leave both screens
  ovl07::setupentry(3);
  EXPECT_TRUE(shown("Radio Communications OK."));
  EXPECT_GE(messageOneFrames(0), 1u);
}

// A 2560-byte data file goes in 10 blocks; each but the last is shown before the next.
TEST_F(LiveScreen, ArchiveTransfersShowEveryBlockAsItGoes) {
  std::array<std::uint8_t, kCpSizeLarge> image{}, unused{};
  image.fill(0x5A);
  ASSERT_EQ(arcsave(image, unused, "C:\\A4810572.931", kCpSizeLarge), 0);
  std::set<int> seen = counters(0, "Saving Data File Block", false);
  for (int k = 1; k < 10; ++k) EXPECT_TRUE(seen.count(k)) << "save " << k;
  const std::size_t from = term.frames.size();
  ASSERT_EQ(arcget(image, unused, "C:\\A4810572.931"), 0);
  seen = counters(from, "Getting Data File Block", false);
  for (int k = 1; k < 10; ++k) EXPECT_TRUE(seen.count(k)) << "get " << k;
}

}  // namespace
}  // namespace zd418
