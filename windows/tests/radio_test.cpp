// The main window against the radio simulator, in process: a read through the toolbar shows
// the radio's channels and settings, a save writes exactly the signature and the encoded
// image, an open of that file restores it, and a write through the toolbar sends what the
// window holds.
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QProgressBar>
#include <QToolBar>
#include <gtest/gtest.h>

#include "link/decoder.h"
#include "link/encoder.h"
#include "link/imagelayout.h"
#include "link/tests/support/imagefixtures.h"
#include "link/tests/support/simprocess.h"
#include "link/ui/serialcontrol.h"
#include "windows/tests/support/radiohost.h"

namespace q7 {
namespace {

using q7test::FormFixture;
using q7test::com1;
using q7test::radioMemory;
using Bytes = std::vector<std::uint8_t>;

// Runs reads and writes between the main window and a simulator, and checks files and radio memory
// byte by byte. The Radio fixture encodes radioModel into the simulator's memory, so the expected
// values come from the same model through EncodeImage and DecodeImage. Transfers go on after the
// button's trigger returns; a test therefore polls with waitFor, which runs the event loop, before
// it looks at the results. The image starts at radio address 0x10, so an image offset is the
// address less 0x10. The demo test uses a stored memory and RadioHost instead of the fixture.
constexpr std::size_t kMemorySize = 0x410;
constexpr int kTransferMs = 20000;

// Reads two hex digits per byte, so "1AFF" gives 0x1A and 0xFF. A single digit left at the end is
// dropped, and text that is not hex makes std::stoi throw.
Bytes bytesOfImageHex(const std::string& hex) {
  Bytes out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

struct Radio : ::testing::Test {
  std::vector<std::string> simArgs;
  ImageModel radioModel = test::fullModel(0);
  std::unique_ptr<q7test::SimProcess> sim;
  std::unique_ptr<FormFixture> f;
  void SetUp() override {
    radioModel.Form1.Combo1 = radioModel.Form1.BandIndex = 0;  // 400-480MHz, as the channels
    sim = std::make_unique<q7test::SimProcess>(simArgs, radioMemory(radioModel));
    ASSERT_TRUE(sim->running());
    f = std::make_unique<FormFixture>(Bytes{0, 1, 0}, com1(sim->slavePath()));
    f->load();
    ASSERT_TRUE(f->form->MSComm1->isOpen());
  }
  void TearDown() override { f.reset(); }
  Form1& w() { return *f->form; }
  bool finished() { return !w().engine().transferRunning(); }
};

TEST_F(Radio, ReadThroughTheToolbarShowsTheRadiosChannels) {
  // Change the band first, so that the decoded band must switch the list back.
  w().BandIndex() = 5;
  w().Combo1->setListIndex(5);
  w().Buttons[kBtnRead]->trigger();
  EXPECT_FALSE(w().Toolbar1->isEnabled());
  EXPECT_FALSE(w().mnureadFre->isEnabled());
  ASSERT_TRUE(q7test::waitFor([&] { return finished(); }, kTransferMs));
  // The streamed front() is evaluated only when the expectation fails, that is when the list has
  // an entry.
  EXPECT_TRUE(f->msgBox.shown.empty()) << f->msgBox.shown.front().prompt;
  // What the radio holds, as the decoder spreads it over a window.
  ImageModel shown;
  ASSERT_EQ(DecodeImage(EncodeImage(radioModel), shown), DecodeFault::none);
  // Guards the loop below: if decoding had lost the channels, the grid would be compared with
  // empty texts.
  ASSERT_EQ(shown.Form1.Grid1[1][1], radioModel.Form1.Grid1[1][1]);
  for (int row = 1; row <= kChannelCount; ++row) {
    for (int column = 1; column <= 8; ++column) {
      EXPECT_EQ(w().cellText(row, column).toStdString(),
                shown.Form1.Grid1[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)])
          << row << "," << column;
      // cellText counts rows from 1 and the table's items from 0, while columns agree: cell (3, 1)
      // is item(2, 1).
      EXPECT_EQ(w().Grid1->item(row - 1, column)->text(), w().cellText(row, column));
    }
  }
  EXPECT_EQ(w().Combo1->listIndex(), 0);
  EXPECT_EQ(f->state.BandHigh, 480);
  EXPECT_EQ(w().Combo3->listIndex(), 39);
  EXPECT_EQ(w().Combo12->listIndex(), 5);
  EXPECT_TRUE(w().Check3->isChecked());
  // Comparing whole images also covers the settings that have no line of their own above.
  EXPECT_EQ(EncodeImage(f->state.model), EncodeImage(radioModel));
  EXPECT_TRUE(w().Toolbar1->isEnabled());
  EXPECT_TRUE(w().mnureadFre->isEnabled());
}

TEST_F(Radio, SaveWritesTheEncodedImageAndOpenRestoresIt) {
  w().Buttons[kBtnRead]->trigger();
  ASSERT_TRUE(q7test::waitFor([&] { return finished(); }, kTransferMs));
  std::string path = f->folder.file("radio.DAT");
  f->chooser.answers = {path};
  w().Buttons[kBtnSave]->trigger();
  Bytes file = q7test::readBytes(path);
  Bytes expected = {'R', 'J', 'Q', '8', '2'};
  Bytes image = bytesOfImageHex(EncodeImage(f->state.model));
  expected.insert(expected.end(), image.begin(), image.end());
  // Five signature bytes and the 848 bytes of the image (0x350, the radio's 0x10 to 0x35F) make
  // 853.
  EXPECT_EQ(file.size(), 853u);
  EXPECT_EQ(file, expected);
  EXPECT_EQ(w().windowTitle().toStdString(), "5184A-" + path);
  EXPECT_EQ(f->chooser.filters.back(), "5184A(*.DAT)");

  // A second window without a port or earlier edits, so the values found in it can only come from
  // the file.
  FormFixture fresh;
  fresh.load();
  fresh.chooser.answers = {path};
  fresh.form->Buttons[kBtnOpen]->trigger();
  EXPECT_TRUE(fresh.msgBox.shown.empty());
  EXPECT_EQ(EncodeImage(fresh.state.model), EncodeImage(f->state.model));
  EXPECT_EQ(fresh.form->cellText(7, 2), w().cellText(7, 2));
  EXPECT_EQ(fresh.form->Combo9->listIndex(), 9);
  EXPECT_EQ(fresh.form->windowTitle(), "Q7310对讲机编程软件 V1.00") << "opening keeps the caption";
}

TEST_F(Radio, WriteThroughTheToolbarSendsTheWindowsValues) {
  // What the user sets in the window: a channel and two radio-wide settings.
  w().setCellText(3, 1, "455.00000");
  w().setCellText(3, 3, "456.25000");
  w().setCellText(3, 2, "D047N");
  w().Combo9->setListIndex(2);
  w().Check4->setChecked(true);
  w().Frame1->setEnabled(false);  // a locked band frame is enabled by the transfer's start
  w().Buttons[kBtnWrite]->trigger();
  EXPECT_TRUE(w().Frame1->isEnabled());
  ASSERT_TRUE(q7test::waitFor([&] { return finished(); }, kTransferMs));
  EXPECT_TRUE(f->msgBox.shown.empty());
  Bytes memory = sim->stopAndReadMemory();
  ASSERT_GE(memory.size(), kMemorySize);
  Bytes image = bytesOfImageHex(EncodeImage(f->state.model));
  // The address ranges a write covers. Outside them the radio must keep its old bytes: 0x134 is
  // expected from image[0x124], while 0x1C0, where the password block starts, is expected from the
  // memory the simulator began with.
  auto written = [](std::size_t address) {
    return (address >= 0x10 && address < 0x180) || (address >= 0x1B0 && address < 0x1C0) ||
           (address >= 0x300 && address < 0x350);
  };
  for (std::size_t address = 0x10; address < 0x360; ++address) {
    std::uint8_t want = written(address) ? image[address - 0x10] : radioMemory(radioModel)[address];
    ASSERT_EQ(memory[address], want) << std::hex << address;
  }
  EXPECT_EQ(memory[0x10 + 0x124], 2) << "the squelch level chosen in the window";
  EXPECT_EQ(memory[0x10 + 0x128], 1);
  // The frequency is stored as decimal digits, two to a byte, lowest pair first: 455.00000 is 45
  // 50 00 00, which reads 00 00 50 45 in memory.
  EXPECT_EQ((Bytes{memory[0x30], memory[0x31], memory[0x32], memory[0x33]}), (Bytes{0x00, 0x00, 0x50, 0x45}));
}

// A radio slow to answer, so that a transfer is still running when the test looks at it (an
// unpaced simulator can finish a whole read while a loaded machine runs one event round).
struct SlowRadio : Radio {
  SlowRadio() { simArgs = {"--delay", "50"}; }
};

TEST_F(SlowRadio, ClosingDuringATransferEndsAtOnceAndStillSavesTheSettings) {
  w().Buttons[kBtnRead]->trigger();
  ASSERT_TRUE(q7test::waitFor([&] { return w().ProgressBar1->isVisible(); }, kTransferMs));
  w().close();
  EXPECT_TRUE(f->msgBox.shown.empty()) << "no confirmation";
  EXPECT_EQ(q7test::readBytes(f->parameterPath()), (Bytes{0, 1, 0}));
  ASSERT_TRUE(q7test::waitFor([&] {
    for (const q7test::SimMessage& m : sim->messages()) {
      if (m.kind == "END") return true;
    }
    return false;
  }, 5000)) << "the radio is told the transfer ended";
}

// The sample memory of the demo, kept in the repository: a first Read shows its six channels
// and nothing else.
TEST(DemoMemory, AFirstReadShowsItsChannels) {
  Bytes memory = q7test::readBytes(TEST_SOURCE_DIR "/tools/q7sim/demo-memory.bin");
  ASSERT_EQ(memory.size(), 1040u);
  q7test::RadioHost s({}, memory);
  s.w().Buttons[kBtnRead]->trigger();
  ASSERT_TRUE(q7test::waitFor([&] { return s.idle(); }, kTransferMs));
  EXPECT_TRUE(s.f->msgBox.shown.empty());
  const char* receive[] = {"435.00000", "435.05000", "435.10000", "435.15000", "435.20000",
                           "435.25000"};
  // Rows 1 to 6 take receive[0] to receive[5]; from row 7 on the cell must be empty.
  for (int row = 1; row <= kChannelCount; ++row) {
    std::string shown = s.w().cellText(row, 1).toStdString();
    EXPECT_EQ(shown, row <= 6 ? receive[row - 1] : "") << row;
  }
  EXPECT_EQ(s.w().cellText(2, 2), "D023N");
  EXPECT_EQ(s.w().cellText(3, 3), "445.10000");
  EXPECT_EQ(s.w().Combo1->listIndex(), 0) << "400-480MHz";
}

}  // namespace
}  // namespace q7
