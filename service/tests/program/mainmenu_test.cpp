// The main menu's dispatch over (key, codeplug state), and the whole run of the program:
// start-up without a configuration, title screen, menu, exit confirmation, and the ends
// through a memory failure, a closed terminal, a run-time error and a critical error.
#include "service/program/mainmenu.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "service/keyboard/keycode.h"
#include "service/modelfile/model.h"
#include "service/pc/platform.h"
#include "service/program/exit.h"
#include "service/program/exitrt.h"
#include "service/overlays/ovl11_common/frame.h"
#include "service/overlays/table.h"
#include "service/program/groupcheck.h"
#include "service/state/config.h"
#include "service/state/shared.h"
#include "service/tests/support/ui_support.h"
#include "service/ui/keybar.h"
#include "service/ui/syserror.h"
#include "service/ui/uistate.h"

namespace zd418 {
namespace {

using test::UiTest;

// Records what the menu started.
struct Calls {
  std::vector<int> overlays;  // group numbers, in order
  int help = 0, uartset = 0, bar = 0;
};

// Fixture that puts recorders in the places the menu calls into, so a test can tell from counts
// and group numbers what one dispatch started without running the real groups.
class MainMenu : public UiTest {
 protected:
  // Registers one recorder per listed group. The lambda copies n, because the loop variable is
  // gone when the menu calls it, but keeps a reference to calls, so the caller's Calls object has
  // to live through every dispatch that follows.
  void bind(Calls& calls, std::initializer_list<int> groups) {
    for (int n : groups)
      registergroup(n, [&calls, n](int bar) {
        calls.overlays.push_back(n);
        calls.bar = bar;
      });
    grouptable().archiveprint = [](int, int) {};  // the print group's second entry
    // Adds 1 only when topic and bar both match. A call with another topic adds 0, so the row's
    // expected count of 1 fails instead of passing on a wrong help page.
    framestate().help = [&calls](int topic, int bar) {
      calls.help += topic == kHelpTopicMain && bar == kMainBar;
    };
    programstate().services.uartset = [&calls] { ++calls.uartset; };
  }
};

// One row of the table: the key and state put in, the answers queued for pop-ups, and everything
// expected afterwards. The counts help and uartset are compared as numbers, while cvmenu is only
// compared as shown or not shown.
struct DispatchCase {
  const char* name;
  std::uint8_t key;
  // As the rows use it: 1 is no codeplug, 2 is one held unchanged, 3 is one with changes not yet
  // programmed or saved.
  std::uint8_t cpstate;
  // Has to be the exact number of keys the pop-ups read, since a key left in the queue fails the
  // row.
  std::vector<KeyWord> answers;  // keys for the pop-ups
  const char* popup;             // a line of the pop-up shown, or nullptr
  std::vector<int> overlays;
  int help, cvmenu, uartset;
  bool ends;
  bool undefined;  // message 7 and a beep
};

TEST_F(MainMenu, DispatchByKeyAndCodeplugState) {
  const KeyWord f2 = functionKey(2), f10 = functionKey(10);
  const DispatchCase cases[] = {
      {"F1 help", kCodeF1, 1, {}, nullptr, {}, 1, 0, 0, false, false},
      {"Shift-F1 help", kCodeShiftF1, 3, {}, nullptr, {}, 1, 0, 0, false, false},
      {"F2 without codeplug runs service", kCodeF2, 1, {}, nullptr, {1}, 0, 0, 0, false, false},
      {"F2 with codeplug warns, F2 goes on", kCodeF2, 2, {f2}, "Codeplug Modifications Have NOT Been",
       {1}, 0, 0, 0, false, false},
      {"F2 with changed codeplug, F10 stops", kCodeF2, 3, {f10}, "PROGRAMMED or SAVED", {}, 0, 0, 0,
       false, false},
      {"F3 get/save", kCodeF3, 1, {}, nullptr, {2}, 0, 0, 0, false, false},
      {"F4 without codeplug refused", kCodeF4, 1, {f2, f10}, "Before CHANGE/VIEW.", {}, 0, 0, 0, false,
       false},
      {"F4 with codeplug", kCodeF4, 2, {f10}, "CHANGE/VIEW CODEPLUG MENU", {}, 0, 1, 0, false, false},
      {"F5 print", kCodeF5, 2, {}, nullptr, {5}, 0, 0, 0, false, false},
      {"F6 file", kCodeF6, 1, {}, nullptr, {6}, 0, 0, 0, false, false},
      {"F9 setup, port set again", kCodeF9, 1, {}, nullptr, {7}, 0, 0, 1, false, false},
      {"F10 asks, F10 leaves", kCodeF10, 1, {f10}, "Press F10 to Exit to DOS or", {}, 0, 0, 0, true,
       false},
      {"Esc asks, F2 stays", kCodeEsc, 2, {f2}, "Press F10 to Exit to DOS or", {}, 0, 0, 0, false,
       false},
      {"F10 with changed codeplug warns", kCodeF10, 3, {f10}, "Codeplug Modifications Have NOT Been",
       {}, 0, 0, 0, true, false},
      {"Esc with changed codeplug, F2 stays", kCodeEsc, 3, {f2}, "PROGRAMMED or SAVED", {}, 0, 0, 0,
       false, false},
      {"F7 undefined", kCodeF7, 1, {}, nullptr, {}, 0, 0, 0, false, true},
      {"F8 undefined", kCodeF8, 2, {}, nullptr, {}, 0, 0, 0, false, true},
      {"Enter undefined", kCodeEnter, 1, {}, nullptr, {}, 0, 0, 0, false, true},
      {"Tab undefined", kCodeTab, 1, {}, nullptr, {}, 0, 0, 0, false, true},
      {"digit 8 undefined", kCodeEight, 1, {}, nullptr, {}, 0, 0, 0, false, true},
      {"Shift-F10 undefined", kCodeShiftF10, 1, {}, nullptr, {}, 0, 0, 0, false, true},
  };
  for (const DispatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Runs before anything else in the row, so that recorders, queued keys and shared fields are
    // set on a fresh state and not on what the previous row left behind.
    freshCase();
    Calls calls;
    bind(calls, {1, 2, 5, 6, 7});
    // A non-zero marker. The blockmode check further down can then see whether the dispatch
    // changed it.
    modelstate().blockmode = 1;
    for (KeyWord k : c.answers) keys({k});
    // Taken before the dispatch because the check below uses the difference, which counts only the
    // beeps of this row.
    std::size_t beeps = m_term.beeps();
    shared().keycode = c.key;
    shared().cpstate = c.cpstate;
    EXPECT_EQ(maindispatch(), c.ends);
    // Shows that the pop-ups read all their answers. The refused F4 row queues F2 and then F10,
    // and both have to be gone.
    EXPECT_EQ(m_term.keysLeft(), 0u);
    if (c.popup) {
      EXPECT_TRUE(shown(c.popup));
    }
    EXPECT_EQ(calls.overlays, c.overlays);
    if (!c.overlays.empty()) {
      EXPECT_EQ(calls.bar, kMainBar);
    }
    EXPECT_EQ(calls.help, c.help);
    // Compared in both directions, so a row that expects no CHANGE/VIEW menu fails if its title
    // appears.
    EXPECT_EQ(shown("CHANGE/VIEW CODEPLUG MENU"), c.cvmenu == 1);
    EXPECT_EQ(calls.uartset, c.uartset);
    if (c.cvmenu == 0) {  // the menu selects the held codeplug's model again
      // Only running group 1 brings the marker to 0. F2 in state 2 answered with F2 gives overlays
      // {1} and expects 0; F2 in state 3 answered with F10 gives an empty list and expects the
      // marker 1 untouched.
      EXPECT_EQ(modelstate().blockmode, c.overlays == std::vector<int>{1} ? 0 : 1);
    }
    // A true result and kCodeLeave go together: whoever looks at the key code instead of the
    // return value sees the same end.
    if (c.ends) {
      EXPECT_EQ(shared().keycode, kCodeLeave);
    }
    if (c.undefined) {
      EXPECT_EQ(uistate().msgbuf[0], "Key Not Defined.  See Menu Below.");
      EXPECT_EQ(m_term.beeps() - beeps, 1u);
    } else if (c.key == kCodeF10 || c.key == kCodeEsc) {
      // After a declined exit the key code is that of the answer F2, not kCodeNone, which sets
      // these rows apart from the ordinary ones below.
      EXPECT_EQ(shared().keycode, c.ends ? kCodeLeave : kCodeF2);  // F2: the menu comes back
    } else if (c.key != kCodeF4 || c.cpstate != 1) {
      // Handled keys are cleared. The F4 refused in state 1 is excluded by the condition above, so
      // its key code is not checked here.
      EXPECT_EQ(shared().keycode, kCodeNone);
    }
  }
}

// The null entry has to end in an error pop-up and a normal return to the menu, not in a call
// through an empty function. The queued F2 answers that pop-up.
TEST_F(MainMenu, AGroupNotBuiltIsRefusedAsAMissingOverlay) {
  grouptable().entries[5] = nullptr;  // the print group, as if it were not built
  keys({functionKey(2)});
  shared().keycode = kCodeF5;
  EXPECT_FALSE(maindispatch());
  EXPECT_TRUE(shown("OVERLAY FILE NOT FOUND"));
  EXPECT_TRUE(shown("Error #  1  OverLay #  5"));
  EXPECT_EQ(shared().keycode, kCodeNone);
}

// The six digits after the R are split into pairs, so R123456 becomes R12.34.56. The second string
// checks this with digits that all differ, which would expose a swapped or dropped position.
TEST(Version, BuiltFromThePatchArea) {
  EXPECT_EQ(std::string(kPatchStr).size(), 31u);
  EXPECT_EQ(versionfrom(kPatchStr), "R05.00.00");
  EXPECT_EQ(versionfrom("zxzxzxzxzxzxzxzxz R123456$$$$$$"), "R12.34.56");
}

// Runs the program in a fresh empty folder.
class Program : public UiTest {
 protected:
  // The old folder is stored before the ASSERT, because gtest calls TearDown even after a fatal
  // failure in SetUp, and TearDown goes back to m_old.
  void SetUp() override {
    UiTest::SetUp();
    m_old = std::filesystem::current_path();
    // A writable array and not a pointer to a literal: mkdtemp replaces the X characters in place
    // with the name it created.
    char tmpl[] = "/tmp/zd418-menu-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    m_dir = tmpl;
    std::filesystem::current_path(m_dir);
  }
  // Leaves the folder before deleting it; otherwise the process would stand in a directory that no
  // longer exists and later relative paths would fail.
  void TearDown() override {
    std::filesystem::current_path(m_old);
    std::filesystem::remove_all(m_dir);
    UiTest::TearDown();
  }
  std::filesystem::path m_old, m_dir;
};

// The queued keys are the script of the whole run, in the order the screens ask for them. With no
// ZD418.CFG in the folder the setup menu takes the first F10.
TEST_F(Program, StartsWithoutConfigurationShowsTheTitleAndExits) {
  keys({functionKey(10)});         // leaves the setup menu, which comes first
  keys({charKey('x')});            // title screen
  keys({functionKey(7)});          // undefined in the menu
  keys({kKeyEsc, functionKey(2)}); // exit pop-up, stay
  // The first F10 opens the exit pop-up and the second confirms it.
  keys({functionKey(10), functionKey(10)});
  EXPECT_EQ(mainbody(), kExitOk);
  EXPECT_EQ(m_term.keysLeft(), 0u);
  EXPECT_TRUE(shown("CONFIGURE COMPUTER"));
  EXPECT_TRUE(shown("KESTRAVO Fenlowar"));
  EXPECT_TRUE(shown(std::string(19, ' ') + "Varivuda Vorsel ZD418/WX620/T447/T39/T458"));
  EXPECT_TRUE(shown(std::string(31, ' ') + "VERSION R05.00.00"));
  EXPECT_TRUE(shown("01-OCT-94"));
  EXPECT_TRUE(shown("Press Any Key To Continue"));
  EXPECT_TRUE(shown("MAIN MENU"));
  EXPECT_TRUE(shown("       F10 - EXIT Fenlowar, Return to DOS"));
  EXPECT_TRUE(shown("Select Function Key F1 - F10."));
  EXPECT_TRUE(shown("Key Not Defined.  See Menu Below."));
  EXPECT_TRUE(shown("Press F10 to Exit to DOS or"));
  EXPECT_EQ(config().cfglanguage, 1);
  EXPECT_TRUE(platform().video.cursorVisible());
  EXPECT_TRUE(platform().machine.breakCheck);
  // Leaving the setup menu with F10 gives the run language 1 but writes no file.
  EXPECT_FALSE(std::filesystem::exists(m_dir / "ZD418.CFG"));
}

// Language 2 differs from the 1 a run without a file ends with, so the last check shows that the
// stored configuration was used. The key script starts with the title's key because no setup menu
// comes first.
TEST_F(Program, WithAConfigurationTheSetupGroupDoesNotRun) {
  colordefs();
  cfgdefaults();
  config().cfglanguage = 2;
  ASSERT_EQ(cfgwrite(), 0);
  freshCase();
  keys({charKey('x'), functionKey(10), functionKey(10)});
  EXPECT_EQ(mainbody(), kExitOk);
  EXPECT_FALSE(shown("OVERLAY"));
  EXPECT_EQ(config().cfglanguage, 2);
}

TEST_F(Program, MemoryFailureWarnsAndLeaves) {
  // Returning true refuses the block, here for any size.
  platform().machine.heap.refuse = [](std::size_t) { return true; };
  // F10 is for the setup menu, x for the title and F2 for the memory warning. The run then ends
  // with kExitOk without reaching the main menu.
  keys({functionKey(10), charKey('x'), functionKey(2)});
  EXPECT_EQ(mainbody(), kExitOk);
  EXPECT_TRUE(shown("There Is Insufficient Memory"));
  EXPECT_FALSE(shown("MAIN MENU"));
}

// The script stops after the title, so the menu finds no more input. The serial port and the
// cursor still have to be restored on this way out.
TEST_F(Program, ClosedTerminalLeavesWithNonZeroStatus) {
  bool restored = false;
  programstate().services.uartrest = [&] { restored = true; };
  keys({functionKey(10), charKey('x')});
  EXPECT_EQ(mainbody(), kExitInputEnded);
  EXPECT_TRUE(restored);
  EXPECT_TRUE(platform().video.cursorVisible());
}

// The exception starts inside the group run by F3 and has to be caught by mainbody, which shows
// its text, waits for a key (the q) and returns kRtUnhandled. A counter is used so that restoring
// the port twice would fail too.
TEST_F(Program, UnexpectedErrorShowsTheRunTimeScreen) {
  registergroup(2, [](int) { throw std::runtime_error("list index out of order"); });
  int restored = 0;
  programstate().services.uartrest = [&] { ++restored; };
  keys({functionKey(10), charKey('x'), functionKey(3), charKey('q')});
  EXPECT_EQ(mainbody(), kRtUnhandled);
  EXPECT_EQ(restored, 1);
  EXPECT_TRUE(shown("A Run Time Error Has Occurred"));
  EXPECT_TRUE(shown("list index out of order"));
  EXPECT_TRUE(platform().video.cursorVisible());
}

// The last F10 answers the critical error raised inside group 6. No keys for an exit confirmation
// are queued: the program ends straight from the group, again restoring the port exactly once.
TEST_F(Program, TerminateAnswerEndsTheProgram) {
  registergroup(6, [](int) {
    critop(CritDevice::Disk, [] { return Error::fromErrno(EIO, "read"); });
    crithandler({31, 1, 4, 2});
  });
  int restored = 0;
  programstate().services.uartrest = [&] { ++restored; };
  keys({functionKey(10), charKey('x'), functionKey(6), functionKey(10)});
  EXPECT_EQ(mainbody(), kExitTerminated);
  EXPECT_EQ(restored, 1);
  EXPECT_TRUE(shown("General System Failure"));
}

}  // namespace
}  // namespace zd418
