// A radio changed on the cable while pop-up 14 "Press F2 to Complete Radio Programming"
// waits, against the bus radio simulator (test::BusSim, its radio swap): PROGRAM, CLONE,
// board replacement and the repeater's TRANSMIT radio each check the radio on the line again
// before the header block, so the radio swapped in keeps its own header bytes and the user
// is told why nothing more was written.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "service/bus/radio.h"
#include "service/codeplug/codeplug.h"
#include "service/codeplug/workmodel.h"
#include "service/overlays/ovl01_service/boardsteps.h"
#include "service/overlays/ovl02_getsave/getsave.h"
#include "service/overlays/ovl02_getsave/screens.h"
#include "service/state/shared.h"
#include "service/tests/support/bussim_screen.h"
#include "service/tests/support/codeplug_fixture.h"
#include "service/tests/support/screen_support.h"

namespace zd418 {
namespace {

constexpr const char* kFirst = "4810570001";    // the radio that takes the rest of the codeplug
constexpr const char* kSwapped = "4810579999";  // the radio plugged in at pop-up 14

class RadioSwap;

struct SwapCase {
  const char* name;
  std::function<void(RadioSwap&)> run;  // starts the simulator and runs the function
  const char* shown;                    // why the header was not written
};
void PrintTo(const SwapCase& c, std::ostream* os) { *os << c.name; }

class RadioSwap : public test::BusScreenTest, public ::testing::WithParamInterface<SwapCase> {
 public:
  using BusScreenTest::holdNewCodeplug, BusScreenTest::press, BusScreenTest::start;
  using BusScreenTest::sim, BusScreenTest::term, BusScreenTest::tmp;
  using BusScreenTest::lastShows, BusScreenTest::useFixtureModels, BusScreenTest::writeImage;
  // The technician plugs the other radio in the first time pop-up 14 waits.
  void swapAtCompletion() {
    if (!swapped && lastShows("Press F2 to Complete Radio")) swapped = sim->swap();
  }
  // The radio swapped in holds this codeplug file (its header is what must stay).
  void swappedHolds(const std::string& file) {
    std::ifstream in(tmp.path(file), std::ios::binary);
    swappedImage.assign(std::istreambuf_iterator<char>(in), {});
  }
  bool swapped = false;
  std::vector<std::uint8_t> swappedImage;
};

void program(RadioSwap& t) {
  t.holdNewCodeplug(kSwapped, "swapped.bin");
  t.holdNewCodeplug(kFirst, "first.bin");
  t.swappedHolds("swapped.bin");
  t.start({"--codeplug", t.tmp.path("first.bin"), "--serial", kFirst, "--next-codeplug", t.tmp.path("swapped.bin"),
           "--next-serial", kSwapped});
  t.term.onShow = [&t] { t.swapAtCompletion(); };
  t.press({8, 2, 10});  // F8 again; complete; the error number
  ovl02::programcodeplug();
}

void clone(RadioSwap& t) {
  t.holdNewCodeplug(kSwapped, "swapped.bin");
  t.holdNewCodeplug("4810572931", "target.bin");  // the master, also the target's codeplug
  t.swappedHolds("swapped.bin");
  t.start({"--codeplug", t.tmp.path("target.bin"), "--serial", kFirst, "--next-codeplug",
           t.tmp.path("swapped.bin"), "--next-serial", kSwapped});
  t.term.onShow = [&t] { t.swapAtCompletion(); };
  t.press({8, 2, 2, 10});  // clone; complete; pop-up 67; leave
  ovl02::clonecodeplug();
}

void board(RadioSwap& t) {
  t.holdNewCodeplug(kSwapped, "swapped.bin");  // an initialised radio
  t.swappedHolds("swapped.bin");
  t.start({"--personality", "blank", "--next-codeplug", t.tmp.path("swapped.bin"), "--next-serial", kSwapped});
  t.term.onShow = [&t] { t.swapAtCompletion(); };
  ovl01::Board b;
  b.serial = kFirst;
  ASSERT_TRUE(ovl01::blankboard(3));
  ASSERT_TRUE(ovl01::encodenew(b, "ZD418-SMALL", 3));
  t.press({2, 2});  // complete; pop-up 5
  EXPECT_FALSE(ovl01::programboard(b, 3));
}

// The TRANSMIT radio is programmed first; the RECEIVER radio is plugged in at its pop-up 14.
void repeater(RadioSwap& t) {
  t.useFixtureModels();
  if (::testing::Test::HasFatalFailure()) return;
  shared().repeatermode = 1;
  t.writeImage("tx.bin", test::smallCodeplug(kFirst));
  t.writeImage("rx.bin", test::smallCodeplug(kSwapped));
  t.swappedHolds("rx.bin");
  t.start({"--codeplug", t.tmp.path("tx.bin"), "--serial", kFirst, "--next-codeplug", t.tmp.path("rx.bin"),
           "--next-serial", kSwapped});
  std::string plugged = kFirst;
  auto plug = [&t, &plugged](const char* serial) {
    if (plugged != serial && t.sim->swap()) plugged = serial;
  };
  t.term.onShow = [&] {
    if (t.lastShows("TRANSMIT Radio Connector")) plug(kFirst);
    if (t.lastShows("RECEIVER Radio Connector")) plug(kSwapped);
  };
  t.press({10, 2, 2});  // a generic repeater; the TRANSMIT radio; the RECEIVER radio
  ovl02::readcodeplug();
  ASSERT_EQ(shared().rptrflags, kRptrBit2);
  t.term.onShow = [&] {
    if (t.lastShows("TRANSMIT Radio Connector")) plug(kFirst);
    if (!t.swapped && t.lastShows("Press F2 to Complete Radio")) t.swapped = t.sim->swap();
  };
  // F8 again; the TRANSMIT radio; complete; the error number; skip the RECEIVER radio.
  t.press({8, 2, 2, 10, 10, 2});
  ovl02::programcodeplug();
}

TEST_P(RadioSwap, TheRadioSwappedInAtCompletionKeepsItsHeader) {
  GetParam().run(*this);
  term.onShow = nullptr;
  if (HasFatalFailure()) return;
  EXPECT_TRUE(swapped);
  EXPECT_TRUE(term.keys.empty());
  EXPECT_TRUE(shown(GetParam().shown));
  ASSERT_GE(swappedImage.size(), kCpSizeSmall);
  portslow();
  const std::vector<std::uint8_t> back = readBack(kCpSizeSmall);
  EXPECT_EQ(std::string(back.begin(), back.begin() + 10), kSwapped);
  EXPECT_TRUE(std::equal(back.begin(), back.begin() + 0x12, swappedImage.begin()));
}

INSTANTIATE_TEST_SUITE_P(Functions, RadioSwap,
                         ::testing::Values(SwapCase{"program", program, "Serial Number Does Not Match Radio"},
                                           SwapCase{"clone", clone, "CANNOT Continue Cloning Procedure !!!"},
                                           SwapCase{"board", board, "!!!! INITIALIZED BOARD !!!!!!."},
                                           SwapCase{"repeater", repeater, "Serial Number Does Not Match Radio"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zd418
