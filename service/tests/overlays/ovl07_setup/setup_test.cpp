// The SETUP group on the headless terminal: PC CONFIG's fields, save, reset and leaving with
// unsaved values; COLOR CONFIG's live colours; COMM TEST without a radio.
#include "service/overlays/ovl07_setup/entry.h"
#include "service/overlays/ovl07_setup/screens.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "service/keyboard/keycode.h"
#include "service/pc/platform.h"
#include "service/state/config.h"
#include "service/state/shared.h"
#include "service/tests/support/host_files.h"
#include "service/tests/support/ui_support.h"
#include "service/ui/keybar.h"

using namespace zd418::ovl07;

namespace zd418 {
namespace {

namespace fs = std::filesystem;

const KeyWord kUp = extendedKey(scan::kUp), kF2 = functionKey(2), kF10 = functionKey(10);

class SetupGroup : public test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    m_dir = fs::temp_directory_path() / ("zd418-setup-" + std::to_string(::getpid()));
    fs::remove_all(m_dir);
    fs::create_directories(m_dir / "BACK");
    m_cwd = fs::current_path();
    fs::current_path(m_dir);  // ZD418.CFG is written to the current folder
    platform().drives.setDrive('C', m_dir.string(), true);
    colorinit(0);
    config().cfglanguage = 1;
    keybarinit();
  }
  void TearDown() override {
    fs::current_path(m_cwd);
    fs::remove_all(m_dir);
    UiTest::TearDown();
  }
  std::string cfgBytes() { return test::readFile(m_dir / "ZD418.CFG"); }
  fs::path m_dir, m_cwd;
};

TEST_F(SetupGroup, PcConfigTakesEveryFieldAndSaves) {
  keys({functionKey(3)});
  text("C:\\ARCH");
  keys({kKeyEnter});
  text("C:\\BACK");
  keys({kKeyEnter, kUp, kKeyEnter, kUp, kUp, functionKey(8), kF10, kF10});
  setupentry(3);
  EXPECT_TRUE(shown("CONFIGURE COMPUTER"));
  EXPECT_TRUE(shown("Saved"));
  EXPECT_TRUE(shown("French"));
  std::string cfg = cfgBytes();
  ASSERT_EQ(cfg.size(), kCfgSize);
  EXPECT_EQ(cfg[208], 2);  // COM2
  EXPECT_EQ(cfg[212], 3);  // French
  EXPECT_EQ(cfg.substr(76, 8), "\x07" "C:\\ARCH");
  EXPECT_EQ(cfg.substr(142, 8), "\x07" "C:\\BACK");
  EXPECT_EQ(shared().keycode, kCodeNone);  // back at the main menu's level
  EXPECT_EQ(m_term.keysLeft(), 0u);
}

// Fields drawn as being edited (black on light grey) in the work area of a frame: runs of
// such cells on a row.
int editedFields(const Video& v) {
  int runs = 0;
  for (int r = 6; r <= 20; ++r)
    for (int c = 1; c <= 78; ++c)
      runs += v.at(r, c).attr == 0x70 && v.at(r, c - 1).attr != 0x70;
  return runs;
}

TEST_F(SetupGroup, PathsTypedThenF8FromTheArchiveFieldAreSaved) {
  keys({functionKey(3)});
  text("C:\\ARCH");
  keys({functionKey(8), kF10, kF10});
  setupentry(3);
  EXPECT_TRUE(shown("Saved"));
  EXPECT_EQ(cfgBytes().substr(76, 8), "\x07" "C:\\ARCH");
  EXPECT_EQ(m_term.keysLeft(), 0u);
}

// Enter and Tab go to the next field, Shift-Tab to the one before, Up and Down move from a
// typed field and change a choice field: from Archive, Tab, Shift-Tab, Down and Down reach the
// port, whose Up makes it COM2.
TEST_F(SetupGroup, TabShiftTabAndTheArrowsMoveFromThePathFields) {
  const KeyWord kDown = extendedKey(scan::kDown), kShiftTab = extendedKey(scan::kTab);
  keys({functionKey(3), kKeyTab, kShiftTab, kDown, kDown, kUp, functionKey(8), kF10, kF10});
  setupentry(3);
  std::string cfg = cfgBytes();
  ASSERT_EQ(cfg.size(), kCfgSize);
  EXPECT_EQ(cfg[208], 2);
  EXPECT_EQ(m_term.keysLeft(), 0u);
}

// The screen's function keys act from every field: F8 saves, F9 puts the defaults back, F5
// prints the screen.
TEST_F(SetupGroup, FunctionKeysActFromEveryField) {
  for (int field = 0; field < 4; ++field) {
    SCOPED_TRACE(field);
    for (int key : {5, 8, 9}) {
      SCOPED_TRACE(key);
      freshCase();
      colorinit(0);
      config().cfglanguage = 1;
      keybarinit();
      fs::remove(m_dir / "ZD418.CFG");
      config().setPath(kPathRadio, "C:\\OLD");
      keys({functionKey(3)});
      for (int i = 0; i < field; ++i) keys({kKeyEnter});
      keys({functionKey(key), functionKey(8), kF10, kF10});
      setupentry(3);
      EXPECT_TRUE(shown("Saved"));
      const std::string cfg = cfgBytes();
      ASSERT_EQ(cfg.size(), kCfgSize);
      EXPECT_EQ(cfg[76], key == 9 ? 64 : 6);  // the radio archive's length: reset or kept
      if (key == 5) {
        EXPECT_TRUE(shown("Print")) << "F5";
      }
      EXPECT_EQ(m_term.keysLeft(), 0u);
    }
  }
}

// At most one field looks as being edited at any time: a choice field left after a change
// is drawn as a value again.
TEST_F(SetupGroup, OnlyTheCurrentFieldIsDrawnAsBeingEdited) {
  keys({functionKey(3), kKeyEnter, kKeyEnter, kUp, kKeyTab, kUp, kKeyTab, kKeyTab, kF10, kF2, kF10});
  setupentry(3);
  const std::vector<Video>& frames = m_term.frames();
  int fieldFrames = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (frames[i].at(10, 19).ch == 0xDA) continue;  // a pop-up's answer rows
    EXPECT_LE(editedFields(frames[i]), 1) << "frame " << i;
    fieldFrames += editedFields(frames[i]) == 1;
  }
  EXPECT_GE(fieldFrames, 6);
}

TEST_F(SetupGroup, AMissingBackupFolderIsRefused) {
  keys({functionKey(3), kKeyEnter});
  text("C:\\NONE");
  keys({kKeyEnter, kF10, kF10});
  setupentry(3);
  EXPECT_TRUE(shown("Invalid Path."));
  EXPECT_EQ(config().pathText(kPathBackup), std::string(64, ' '));
  EXPECT_FALSE(fs::exists(m_dir / "ZD418.CFG"));
  EXPECT_GE(m_term.beeps(), 1u);
}

TEST_F(SetupGroup, LeavingWithUnsavedValuesAsksAndTakesThemBack) {
  keys({functionKey(3), kKeyEnter, kKeyEnter, kUp, kF10, kF10, kF10, kF2, kF10});
  setupentry(3);
  EXPECT_TRUE(shown("New Values Have Not Been Saved"));
  EXPECT_EQ(config().cfgport, 1);  // COM2 was not saved: taken back
  EXPECT_FALSE(fs::exists(m_dir / "ZD418.CFG"));
  EXPECT_EQ(m_term.keysLeft(), 0u);
}

TEST_F(SetupGroup, ASaveThatCannotBeWrittenSaysSoAndKeepsTheEdits) {
  fs::create_directories(m_dir / "ZD418.CFG");  // a name the file cannot replace
  // F8 fails (pop-up 25, F2 closes it); the edit is still unsaved, so F10 asks again and
  // F2 leaves without it.
  keys({functionKey(3), kKeyEnter, kKeyEnter, kUp, functionKey(8), kF2, kF10, kF2, kF10});
  setupentry(3);
  EXPECT_TRUE(shown("New Values Have Not Been Saved"));
  EXPECT_TRUE(fs::is_directory(m_dir / "ZD418.CFG"));
  EXPECT_EQ(config().cfgport, 1);
  EXPECT_EQ(m_term.keysLeft(), 0u);
}

TEST_F(SetupGroup, ResetDefaultPutsTheDefaultsBack) {
  config().setPath(kPathRadio, "C:\\OLD");
  config().cfgport = 2;
  config().cfglanguage = 2;
  keys({functionKey(3), kKeyEnter, kKeyEnter, functionKey(9), functionKey(8), kF10, kF10});
  setupentry(3);
  EXPECT_EQ(config().cfgport, 1);
  EXPECT_EQ(config().cfglanguage, 1);
  EXPECT_EQ(config().pathText(kPathRadio), std::string(64, ' '));
  EXPECT_EQ(cfgBytes().size(), kCfgSize);
}

TEST_F(SetupGroup, CommTestWithoutARadioFails) {
  platform().settings.set("COM1", (m_dir / "no-such-port").string());
  keys({functionKey(3), kKeyEnter, kKeyEnter, functionKey(3)});
  keyAt(kF10, 600000000);  // after the bus's waits, so not taken for type-ahead
  keyAt(kF10, 600010000);
  setupentry(3);
  EXPECT_TRUE(shown("Radio Communications Failed."));
}

TEST_F(SetupGroup, ColourStepsShowAtOnceAndAreTakenBackUnsaved) {
  keys({functionKey(7), kUp, kF10, kF2, kF10});
  setupentry(3);
  // The message area's colour (colour 1, bright white 15) became 16 while the screen ran.
  EXPECT_TRUE(shown("16"));
  EXPECT_EQ(config().color(1), 15);
  keys({functionKey(7), kKeyEnter, kUp, functionKey(8), kF10, kF10});
  setupentry(3);
  EXPECT_EQ(config().color(2), 13);
  EXPECT_EQ(static_cast<unsigned char>(cfgBytes()[3]), 13);
}

TEST_F(SetupGroup, ADamagedConfigurationShowsAndStepsIntoRange) {
  std::array<std::uint8_t, kCfgSize> record{};
  record.fill(0xFF);  // every colour 255, path lengths 255, port, option and language 0xFFFF
  for (std::size_t at : {10u, 76u, 142u})  // the paths' characters blank
    std::fill(record.begin() + static_cast<long>(at) + 1, record.begin() + static_cast<long>(at) + 66, ' ');
  std::ofstream(m_dir / "ZD418.CFG", std::ios::binary)
      .write(reinterpret_cast<const char*>(record.data()), record.size());
  ASSERT_FALSE(cfgread(m_dir.string()));
  keys({functionKey(3), kKeyEnter, kKeyEnter, kUp, kKeyEnter, kUp, functionKey(8), kF10,
        functionKey(7), kUp, kKeyEnter, kUp, functionKey(8), kF10, kF10});
  setupentry(3);
  EXPECT_TRUE(shown("COM1"));               // a port other than 2 is COM1 ...
  EXPECT_EQ(config().cfgport, 2);           // ... and Up makes it COM2
  EXPECT_EQ(config().cfglanguage, 2);       // a damaged language counts as 1, Up gives 2
  EXPECT_EQ(config().color(1), 0);          // 255 steps up into 0-31 at 0
  EXPECT_EQ(config().color(2), 0);
  EXPECT_EQ(config().pathText(kPathRadio).size(), 65u);  // never read past its field
  std::string cfg = cfgBytes();
  ASSERT_EQ(cfg.size(), kCfgSize);
  EXPECT_EQ(cfg[208], 2);
  EXPECT_EQ(cfg[212], 2);
}

}  // namespace
}  // namespace zd418
