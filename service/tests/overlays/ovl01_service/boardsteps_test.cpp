// The board-replacement steps against the bus radio simulator: a blank board programmed
// with a new codeplug and with the customer's archived one (read back, it decodes and names
// its model), an initialised board refused, a radio swapped before programming refused with
// nothing written, the header block written last, an unknown model number refused, serial
// numbers checked, and the range warning.
#include "service/overlays/ovl01_service/boardsteps.h"

#include "service/keyboard/keycode.h"
#include "service/overlays/ovl01_service/entry.h"
#include "service/overlays/ovl01_service/screens.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "service/archive/arcdata.h"
#include "service/archive/arcindex.h"
#include "service/bus/bus.h"
#include "service/bus/radio.h"
#include "service/codeplug/cpdecode.h"
#include "service/codeplug/cpencode.h"
#include "service/codeplug/workmodel.h"
#include "service/pc/platform.h"
#include "service/state/config.h"
#include "service/state/shared.h"
#include "service/tests/support/bussim_process.h"
#include "service/tests/support/bussim_screen.h"
#include "service/ui/uistate.h"

using namespace zd418::ovl01;

namespace zd418 {
namespace {

constexpr const char* kSerial = "4810572931";

class BoardSteps : public test::BusScreenTest {
 protected:
  void SetUp() override {
    test::BusScreenTest::SetUp();
    std::filesystem::create_directory(tmp.path("RADIO"));
    config().setPath(kPathRadio, "C:\\RADIO");
    board.serial = kSerial;
  }
  // Requests in the transcript whose line starts with the rate and opcode given.
  std::vector<std::string> writes() const {
    std::vector<std::string> w;
    for (const auto& l : sim->transcript())
      if (l.find(" 59 ") != std::string::npos) w.push_back(l);
    return w;
  }
  // The customer's codeplug in the radio archive: a new codeplug of the model with a second
  // mode, saved (scrambled) under the serial number.
  std::array<std::uint8_t, kCpSizeLarge> archive(std::uint8_t code1) {
    radiostate().code1 = code1, radiostate().code2 = 0x10, radiostate().keptSerial = kSerial;
    std::array<std::uint8_t, kCpSizeLarge> image{}, unused{};
    std::int16_t result = 7;
    cpencode(image, result, kEncodeNewBoard);
    EXPECT_EQ(result, 0);
    std::uint16_t decoded = 9;
    std::array<std::uint8_t, kCpSizeLarge> copy = image;
    cpdecode(copy, decoded);  // the working model as a read gives it
    EXPECT_EQ(decoded, 0);
    cpmodel().cpmain->modes[2] = cpmodel().cpmain->modes[1];
    cpmodel().cpmain->modes[2].txfreq = 141500;
    cpmodel().cpmain->modeCount = cpmodel().cpmain->modeCountCopy = 2;
    cpencode(image, result, kEncodeSave);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(arccreate("C:\\RADIO\\ZD418.DBF"), 0);
    int open = 0, last = 0;
    std::string full;
    arcopenlist(open, last, kRadioIndexName, full, "C:\\RADIO");
    ArcEntry e{kSerial, "ZD418", "", "12-22-2026", "CUSTOMER"};
    EXPECT_EQ(arcappend(e, 'A'), 0);
    EXPECT_EQ(arcsave(image, unused, "C:\\RADIO\\" + e.filename, cpsize()), 0);
    *cpmodel().cpmain = CpMain{};
    return image;
  }

  Board board;
};

TEST_F(BoardSteps, BlankBoardGetsANewCodeplugWithItsHeaderLast) {
  start({"--personality", "blank"});
  ASSERT_TRUE(fromarchive(board, 3));
  EXPECT_FALSE(board.archived);
  ASSERT_TRUE(blankboard(3));
  EXPECT_EQ(shared().keycode, 26);
  ASSERT_TRUE(encodenew(board, " zd418-small", 3));
  EXPECT_EQ(board.size, kCpSizeSmall);
  press({2});  // pop-up 14: complete the programming
  ASSERT_TRUE(programboard(board, 3));
  EXPECT_TRUE(shown("Press F2 to Complete Radio"));
  EXPECT_EQ(shared().cpstate, kCpHeld);
  const auto w = writes();
  ASSERT_FALSE(w.empty());
  EXPECT_NE(w.back().find(" B600 "), std::string::npos) << w.back();  // the header last
  const auto back = readBack(kCpSizeSmall);
  EXPECT_TRUE(std::equal(back.begin(), back.end(), board.image.begin()));
  EXPECT_EQ(std::string(back.begin(), back.begin() + 10), kSerial);
  *cpmodel().cpmain = CpMain{};
  std::uint16_t result = 9;
  cpdecode(back, result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(cpmodel().cpmain->modeltext.substr(0, 11), "ZD418-SMALL");
  EXPECT_EQ(uistate().headerModel.substr(0, 11), "ZD418-SMALL");  // the header line's model
  EXPECT_EQ(cpmodel().cpmain->modeCount, 1);
}

TEST_F(BoardSteps, BlankBoardGetsTheArchivedCodeplug) {
  const auto saved = archive(0x02);
  start({"--personality", "blank"});
  ASSERT_TRUE(fromarchive(board, 3));
  ASSERT_TRUE(board.archived);
  EXPECT_EQ(cpmodel().cpmain->modeCount, 2);
  ASSERT_TRUE(blankboard(3));
  ASSERT_TRUE(encodearchived(board, 3));
  EXPECT_EQ(board.size, kCpSizeLarge);
  press({2});
  ASSERT_TRUE(programboard(board, 3));
  const auto back = readBack(kCpSizeLarge);
  for (std::size_t i = 0; i < kCpSizeLarge; ++i)
    if (i != 0x10 && i != 0x11) {  // the scrambling marker and the header checksum differ
      ASSERT_EQ(back[i], saved[i]) << i;
    }
  std::uint16_t result = 9;
  cpdecode(back, result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(cpmodel().cpmain->modes[2].txfreq, 141500);
  EXPECT_EQ(cpmodel().cpmain->modeltext.substr(0, 11), "ZD418-LARGE");
  EXPECT_EQ(uistate().headerModel.substr(0, 11), "ZD418-LARGE");
}

// An erased board: blank serial number, every other byte 0xFF (its variant byte too). What
// it is programmed with keeps the codeplug's own variant byte: the archived one's, or 0 for a
// new codeplug whose model was typed without the model list.
TEST_F(BoardSteps, AnErasedBoardsVariantByteDoesNotReachTheCodeplug) {
  const std::vector<std::uint8_t> internal(0x200 - 10, 0xFF), external(0x800, 0xFF);
  std::ofstream(tmp.path("internal.bin"), std::ios::binary).write(reinterpret_cast<const char*>(internal.data()), 0x1F6);
  std::ofstream(tmp.path("external.bin"), std::ios::binary).write(reinterpret_cast<const char*>(external.data()), 0x800);
  const std::vector<std::string> erased = {"--personality", "blank", "--load", "0xB60A=" + tmp.path("internal.bin"),
                                           "--load", "0x7800=" + tmp.path("external.bin")};
  for (const bool archived : {false, true}) {  // the archive is made for the second
    SCOPED_TRACE(archived ? "archived codeplug" : "new codeplug");
    uartrest();
    board = Board{};
    board.serial = kSerial;
    std::array<std::uint8_t, kCpSizeLarge> saved{};
    if (archived) saved = archive(0x02);
    start(erased);
    ASSERT_EQ(rdserial(), kBlanks10);
    ASSERT_TRUE(fromarchive(board, 3));
    ASSERT_EQ(board.archived, archived);
    ASSERT_TRUE(blankboard(3));
    ASSERT_TRUE(archived ? encodearchived(board, 3) : encodenew(board, "ZD418-SMALL", 3));
    press({2});
    ASSERT_TRUE(programboard(board, 3));
    const auto back = readBack(board.size);
    EXPECT_EQ(back[0x0E], 0);
    if (!archived) continue;
    for (std::size_t i = 0; i < kCpSizeLarge; ++i)
      if (i != 0x10 && i != 0x11) {  // the scrambling marker and the header checksum
        ASSERT_EQ(back[i], saved[i]) << i;
      }
  }
}

TEST_F(BoardSteps, InitialisedBoardIsRefused) {
  for (const char* personality : {"normal", "keyed"}) {
    SCOPED_TRACE(personality);
    uartrest();
    term.frames.clear();
    start({"--personality", personality});
    press({2});  // pop-up 5
    EXPECT_FALSE(blankboard(3));
    EXPECT_TRUE(shown("!!!! INITIALIZED BOARD !!!!!!."));
    EXPECT_TRUE(writes().empty());
    for (const auto& l : sim->transcript()) EXPECT_EQ(l.find(" 4C "), std::string::npos) << l;
    EXPECT_FALSE(radiostate().keyedByUs);  // the transmitter is never keyed here
  }
}

TEST_F(BoardSteps, RadioSwappedBeforeProgrammingIsRefusedWithNothingWritten) {
  start({"--personality", "blank", "--next-serial", "4810570000", "--next-model", "1,16"});
  ASSERT_TRUE(blankboard(3));
  ASSERT_TRUE(encodenew(board, "ZD418-SMALL", 3));
  ASSERT_TRUE(sim->swap());
  press({2});  // pop-up 5
  EXPECT_FALSE(programboard(board, 3));
  EXPECT_TRUE(shown("!!!! INITIALIZED BOARD !!!!!!."));
  EXPECT_TRUE(writes().empty());
  EXPECT_NE(shared().cpstate, kCpHeld);
}

TEST_F(BoardSteps, RefusedCompletionLeavesTheHeaderUnwritten) {
  start({"--personality", "blank"});
  ASSERT_TRUE(encodenew(board, "ZD418-SMALL", 3));
  press({10, 2});  // pop-up 14 refused, pop-up 45
  EXPECT_FALSE(programboard(board, 3));
  EXPECT_TRUE(shown("Radio Not Programmed"));
  const auto w = writes();
  ASSERT_FALSE(w.empty());
  for (const auto& l : w) EXPECT_EQ(l.find(" B600 "), std::string::npos) << l;
  EXPECT_EQ(rdserial(), kBlanks10);
}

TEST_F(BoardSteps, SilentRadioIsRefusedBeforeAnythingIsWritten) {
  start({"--personality", "blank"});
  ASSERT_TRUE(encodenew(board, "ZD418-SMALL", 3));
  uartrest();
  sim = std::make_unique<test::BusSim>(TEST_BIN_DIR, std::vector<std::string>{"--fault", "drop-reply"});
  platform().settings.set("COM1", sim->path());
  ASSERT_FALSE(uartinit(kSlowBaud, kBusLineControl));
  press({10});  // the error number
  EXPECT_FALSE(programboard(board, 3));
  EXPECT_TRUE(shown("Has Occurred:"));
  EXPECT_TRUE(writes().empty());
}

TEST_F(BoardSteps, UnknownModelNumberIsRefused) {
  press({2});  // pop-up 50
  EXPECT_FALSE(encodenew(board, "ZD999", 3));
  EXPECT_TRUE(shown("Model NOT Supported."));
  press({10});  // a model without a data record: the encoder's result 51
  EXPECT_FALSE(encodenew(board, "ZD418-LOW", 3));
  EXPECT_TRUE(shown("Error Number 51 Has Occurred:"));
}

// The whole sequence through its screen from the BOARD REPLACEMENT menu: a bad serial number
// refused, the serial and the model number typed, F8 twice, the completion confirmed, and
// the menu says the board was programmed.
TEST_F(BoardSteps, LogicBoardScreenProgramsABlankBoard) {
  start({"--personality", "blank"});
  press({2});  // LOGIC OR RF BD
  type("48105-2931");
  type("4810572931");
  type("ZD999");
  press({2});  // pop-up 50: not a model of the file
  type("ZD418-SMALL");
  press({8, 8, 2, 10});  // program, complete, leave the menu
  boardreplacement(6);
  EXPECT_TRUE(shown("Replacement Board Programmed OK."));
  EXPECT_TRUE(shown("Replacement Procedures Must Be"));
  EXPECT_TRUE(shown("Not A Valid Entry."));
  EXPECT_TRUE(shown("S/N Not In Archive."));
  EXPECT_TRUE(shown("Model NOT Supported."));
  EXPECT_TRUE(shown("Press F8 AGAIN To Program Radio."));
  EXPECT_TRUE(term.keys.empty());
  EXPECT_EQ(shared().cpstate, kCpHeld);
  EXPECT_EQ(rdserial(), kSerial);
  EXPECT_EQ(shared().keycode, kCodeNone);
}

TEST(BoardSerial, TypedSerialNumbers) {
  struct Row {
    const char* typed;
    bool ok;
    const char* serial;
  };
  const Row rows[] = {{"4810572931", true, "4810572931"}, {" 48105abc31 ", true, "48105ABC31"},
                      {"481057293", false, ""},          {"48105729311", false, ""},
                      {"4810 72931", false, ""},         {"48105-2931", false, ""},
                      {"", false, ""}};
  for (const Row& r : rows) {
    std::string serial;
    EXPECT_EQ(validserial(r.typed, serial), r.ok) << r.typed;
    EXPECT_EQ(serial, r.serial) << r.typed;
  }
}

TEST_F(BoardSteps, RangeWarningWhenTheBoardsVariantChanges) {
  struct Row {
    std::uint8_t boardVariant, header;
    bool warned;
  };
  for (const Row& r : {Row{1, 0, true}, Row{0, 1, true}, Row{0, 0, false}, Row{3, 1, false},
                       Row{kNoVariant, 0, false}}) {
    term.frames.clear();
    board.boardVariant = r.boardVariant;
    board.image[0x0E] = r.header;
    if (r.warned) press({2});
    rangewarning(board, 3);
    EXPECT_EQ(shown("Due to Frequency Range Changes Made"), r.warned) << int(r.boardVariant);
  }
}

}  // namespace
}  // namespace zd418
