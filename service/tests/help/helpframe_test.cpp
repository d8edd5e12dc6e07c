// F1 on every screen leaves the frame whole: the help screen saves and clears the work window
// only, so the double-line borders, the row-6 separator and the column between the header and
// the message area stay as the banner drew them while help is shown and after it is left.
// Each screen is reached by its keys from its group's entry, F1 opens its help (from a path
// field too), F10 leaves the help and Esc every level. The built help file is used.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "service/codeplug/cpdecode.h"
#include "service/codeplug/workmodel.h"
#include "service/help/help.h"
#include "service/keyboard/bufclear.h"
#include "service/overlays/ovl01_service/entry.h"
#include "service/overlays/ovl01_service/screens.h"
#include "service/overlays/ovl02_getsave/entry.h"
#include "service/overlays/ovl02_getsave/screens.h"
#include "service/overlays/ovl05_print/entry.h"
#include "service/overlays/ovl05_print/screens.h"
#include "service/overlays/ovl06_file/entry.h"
#include "service/overlays/ovl06_file/screens.h"
#include "service/overlays/ovl07_setup/entry.h"
#include "service/overlays/ovl07_setup/screens.h"
#include "service/overlays/table.h"
#include "service/pc/platform.h"
#include "service/program/context.h"
#include "service/program/cvmenu.h"
#include "service/program/wiring.h"
#include "service/screen/outline.h"
#include "service/state/shared.h"
#include "service/tests/support/codeplug_fixture.h"
#include "service/tests/support/screen_support.h"
#include "service/tests/support/temp_drive.h"
#include "service/tests/support/ui_support.h"
#include "service/ui/keybar.h"

namespace zd418 {
namespace {

const KeyWord F1 = functionKey(1), F10 = functionKey(10);
constexpr const char* kHelpPrompt = "Use PgUp / PgDn To View Help.";

struct Screen {
  const char* name;
  std::function<void(int)> entry;
  std::vector<int> keys;  // function keys from the entry to the screen
  bool codeplug;          // the full model's codeplug is held
  const char* title;      // the first line of the screen's help topic
};

class HelpFrame : public test::UiTest {
 protected:
  void start(bool codeplug) {
    m_term.dropKeys();  // what the case before left unread
    freshCase();
    platform().drives.setDrive('C', m_drive.folder(), true);
    helpstate().besideProgram = TEST_BIN_DIR;  // the help file the build makes
    grouptable() = builtingroups();
    keybarinit();
    bindscreens();
    test::codeplugModels().write(m_drive.path("ZD418.MDF"));
    ASSERT_TRUE(memalloc());
    if (codeplug) hold();
    banner();
    m_banner = platform().video;
  }
  // The codeplug of the model with every block, decoded as a read leaves it.
  void hold() {
    const std::vector<std::uint8_t> image = test::buildCodeplug(test::fullPlan());
    std::copy(image.begin(), image.end(), shared().cpimage.begin());
    std::uint16_t result = 9;
    cpdecode(shared().cpimage, result);
    ASSERT_EQ(result, 0);
    shared().cpstate = kCpHeld;
  }
  // The frame's cells as the banner drew them: rows 1 and 22, the separator row 6, the
  // borders of rows 2-21 and the middle column of rows 2-5.
  std::vector<std::string> frameFaults(const Video& v) const {
    std::vector<std::string> out;
    auto check = [&](int row, int col) {
      if (v.at(row - 1, col - 1).ch != m_banner.at(row - 1, col - 1).ch)
        out.push_back("row " + std::to_string(row) + " column " + std::to_string(col));
    };
    for (int col = 1; col <= 80; ++col) check(1, col), check(6, col), check(22, col);
    for (int row = 2; row <= 21; ++row) check(row, 1), check(row, 80);
    for (int row = 2; row <= 5; ++row) check(row, 41);
    return out;
  }
  // Runs the screen: its keys, F1, F10 out of the help, Esc out of every level.
  void run(const Screen& s) {
    for (int k : s.keys) keys({functionKey(k)});
    keys({F1, F10, kKeyEsc, kKeyEsc, kKeyEsc});
    try {
      s.entry(3);
    } catch (const InputEnded&) {
    }
  }
  test::TempDrive m_drive;
  Video m_banner;
};

TEST_F(HelpFrame, F1OnEveryScreenLeavesTheFrameWhole) {
  const Screen screens[] = {
      {"GET/SAVE menu", ovl02::getsaveentry, {}, false, "GET/SAVE CODEPLUG MENU"},
      {"SERVICE menu", ovl01::serviceentry, {}, false, "SERVICE MENU"},
      {"ALIGNMENT", ovl01::serviceentry, {2}, false, "ALIGNMENT"},
      {"BOARD REPLACEMENT", ovl01::serviceentry, {6}, false, "BOARD REPLACEMENT"},
      {"LOGIC OR RF BOARD serial number", ovl01::serviceentry, {6, 2}, false, "LOGIC OR RF BOARD REPLACEMENT"},
      {"PRINT menu", ovl05::printentry, {}, false, "PRINT MENU"},
      {"ARCHIVE FILES print", ovl05::printentry, {6}, false, "ARCHIVE FILES PRINT"},
      {"ARCHIVE FILES path field", ovl05::printentry, {6, 2}, false, "ARCHIVE FILES PRINT"},
      {"FILE menu", ovl06::fileentry, {}, false, "FILE MAINTENANCE MENU"},
      {"CREATE PATH path field", ovl06::fileentry, {4}, false, "CREATE PATH"},
      {"DELETE ARCHIVE", ovl06::fileentry, {6}, false, "DELETE ARCHIVE"},
      {"RESTORE ARCHIVE", ovl06::fileentry, {7}, false, "RESTORE ARCHIVE"},
      {"MDF UPDATE", ovl06::fileentry, {9}, false, "MDF UPDATE"},
      {"SETUP menu", ovl07::setupentry, {}, false, "SETUP MENU"},
      {"PC CONFIG archive path field", ovl07::setupentry, {3}, false, "PC CONFIG"},
      {"COLOR CONFIG", ovl07::setupentry, {7}, false, "COLOR CONFIG"},
      {"CHANGE/VIEW menu", cvmenu, {}, true, "CHANGE/VIEW CODEPLUG MENU"},
      {"RADIO WIDE", cvmenu, {2}, true, "RADIO WIDE CONFIGURATION"},
      {"SCAN OPTIONS", cvmenu, {2, 7}, true, "RADIO-WIDE SCAN OPTIONS"},
      {"ACCESSORY CONNECTOR", cvmenu, {2, 9}, true, "ACCESSORY CONNECTOR CONFIGURATION"},
      {"MODE", cvmenu, {5}, true, "MODE CONFIGURATION"},
      {"SCAN LIST", cvmenu, {5, 6}, true, "SCAN LIST ENTRY"},
      {"MODE UTILITY", cvmenu, {5, 8}, true, "MODE UTILITY"},
      {"PHONE MEMORY", cvmenu, {6}, true, "PHONE MEMORY"},
      {"SIGNALLING menu", cvmenu, {7}, true, "SIGNALLING CONFIGURATION"},
      {"SIGNAL SYSTEM", cvmenu, {7, 7}, true, "SIGNAL SYSTEM CONFIGURATION"},
      {"CALL LIST", cvmenu, {9}, true, "CALL LIST"},
  };
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.name);
    start(s.codeplug);
    if (HasFatalFailure()) return;
    run(s);
    const std::vector<Video>& f = m_term.frames();
    std::size_t helpFrames = 0;
    bool titled = false;  // the screen's own topic was shown
    for (std::size_t i = m_firstFrame; i < f.size(); ++i) {
      if (test::rowBytes(f[i], 2).find(kHelpPrompt) == std::string::npos) continue;
      ++helpFrames;
      const std::string title = std::string(s.title) + " ";
      titled = titled || test::rowBytes(f[i], 7).substr(1, title.size()) == title;
      const std::vector<std::string> faults = frameFaults(f[i]);
      EXPECT_TRUE(faults.empty()) << "in help: " << faults.front() << "\n" << screen();
      if (!faults.empty()) break;
    }
    EXPECT_GT(helpFrames, 0u) << "no help shown\n" << screen();
    EXPECT_TRUE(titled) << "not the topic " << s.title;
    const std::vector<std::string> after = frameFaults(platform().video);
    EXPECT_TRUE(after.empty()) << "after help: " << after.front() << "\n" << screen();
  }
}

}  // namespace
}  // namespace zd418
