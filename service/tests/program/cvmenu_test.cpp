// The change/view menu: the items and key bar for each model and mode, the dispatch of each
// item's key to its function group (or the refusal of an empty item), the overlay check, and
// the ways out with F10 and Esc.
#include "service/program/cvmenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "service/bus/radio.h"
#include "service/codeplug/workmodel.h"
#include "service/keyboard/keycode.h"
#include "service/modelfile/mdf.h"
#include "service/modelfile/model.h"
#include "service/overlays/ovl11_common/frame.h"
#include "service/pc/platform.h"
#include "service/program/mainmenu.h"
#include "service/program/groupcheck.h"
#include "service/state/shared.h"
#include "service/tests/support/mdf_fixture.h"
#include "service/tests/support/screen_support.h"
#include "service/tests/support/temp_drive.h"
#include "service/tests/support/ui_support.h"
#include "service/ui/keybar.h"
#include "service/ui/uistate.h"

namespace zd418 {
namespace {

constexpr std::uint8_t kModelNoModes = 0x30;  // a model without conventional modes
constexpr std::uint8_t kModelPhoneCalls = 0x31;  // phone, signalling and a call list
constexpr std::uint8_t kFamilyCode2 = 0x29;

// The held codeplug and the state the menu reads.
struct Held {
  std::uint8_t repeater = 0;
  std::uint16_t rptrflags = 0;
  // Stored low byte first at the start of the option image by hold(). In the tables below 0x252
  // leads to group 8, and 0x25C and 0x266 lead to group 12.
  std::uint16_t board = 0;
  // The two codes that pick the model from the model file. Most rows change only code1 and keep
  // this code2.
  std::uint8_t code1 = 0x01, code2 = 0x10;
};

// What the menu started.
struct Calls {
  std::vector<int> groups;  // group numbers, in order
  std::vector<int> bars;    // the bar each was given
  // The counters tell how often an entry ran and the Bar fields hold the bar of the last run, so a
  // Bar field means something only when its counter is not 0.
  int help = 0, helpBar = 0, calllist = 0, calllistBar = 0;
};

class CvMenu : public test::UiTest {
 protected:
  void SetUp() override {
    test::UiTest::SetUp();
    test::MdfFixture f = test::standardModels();
    f.models.push_back({0x10, kModelNoModes, 1, "ZD418-NOMODE", 0, 1, 0, 25, 0x0000});
    f.models.push_back({0x10, kModelPhoneCalls, 2, "ZD418-PHCALL", 1, 1, 32, 40, 0x4C20});
    f.write(m_drive.path("ZD418.MDF"));
    newCase();
  }
  void newCase() {
    mdfclose();
    freshCase();
    platform().drives.setDrive('C', m_drive.folder(), true);
    ASSERT_TRUE(memalloc());
  }
  void hold(const Held& h) {
    shared().cpstate = kCpHeld;
    shared().repeatermode = h.repeater;
    shared().rptrflags = h.rptrflags;
    (*cpmodel().optimage)[0] = static_cast<std::uint8_t>(h.board & 0xFF);
    (*cpmodel().optimage)[1] = static_cast<std::uint8_t>(h.board >> 8);
    radiostate().code1 = h.code1;
    radiostate().code2 = h.code2;
  }
  // Registers recording entries for the groups; group 10 gets its call-list entry too.
  void bind(Calls& calls, const std::vector<int>& groups) {
    for (auto& entry : grouptable().entries) entry = nullptr;  // only the groups named are built
    for (int n : groups)
      registergroup(n, [&calls, n](int bar) {
        calls.groups.push_back(n);
        calls.bars.push_back(bar);
      });
    grouptable().calllist = [&calls](int bar) {
      ++calls.calllist;
      calls.calllistBar = bar;
    };
    framestate().help = [&calls](int topic, int bar) {
      calls.help += topic == kHelpTopicChangeView;
      calls.helpBar = bar;
    };
  }
  // True when some frame showed item i (1-10) exactly as text, from column 8 of the work area.
  bool itemShown(int i, const std::string& text) const {
    const std::vector<Video>& f = m_term.frames();
    for (std::size_t n = m_firstFrame; n < f.size(); ++n) {
      std::string r = test::rowBytes(f[n], 10 + i).substr(8);
      r.erase(r.find_last_not_of(' ') + 1);
      std::string want = text;
      want.erase(want.find_last_not_of(' ') + 1);
      if (r == want) return true;
    }
    return false;
  }
  // The second row of change/view bar k as loaded.
  static std::string changeViewBarRow(int k) {
    formlines2();
    std::string row = uistate().keylines[static_cast<std::size_t>(k)];
    keybarinit();
    return row;
  }

  test::TempDrive m_drive;
};

struct ItemsCase {
  const char* name;
  Held held;
  // The bar number that cvbar() must give for this codeplug.
  int bar;
  const char *f2, *f5, *f6, *f7, *f9;  // item texts after "Fn  - ", "" when empty
};

TEST_F(CvMenu, ItemsAndBarFollowModelAndMode) {
  const char* const rw = "RADIO WIDE Configuration";
  const char* const rwScan = "RADIO WIDE Configuration: Scan Options";
  const char* const rwAcc = "RADIO WIDE Configuration: Scan, Accessory Connector";
  const char* const rwBoard = "RADIO WIDE Configuration: Repeater Option Board";
  const char* const mode = "MODE Configuration: Frequency, Squelch Type and Codes";
  const char* const phone = "PHONE MEMORY Configuration";
  const char* const sig = "SIGNALLING Configuration Menu";
  const char* const call = "CALL LIST Configuration";
  const ItemsCase cases[] = {
      {"small memory", {0, 0, 0, 0x01}, 11, rwScan, mode, "", "", ""},
      {"large memory", {0, 0, 0, 0x02}, 11, rwAcc, mode, "", "", ""},
      {"no conventional modes", {0, 0, 0, kModelNoModes}, 11, rwScan, "", "", "", ""},
      {"signalling", {0, 0, 0, 0x04}, 20, rwAcc, mode, "", sig, ""},
      {"call list", {0, 0, 0, 0x05}, 11, rwAcc, mode, "", "", call},
      {"phone and signalling", {0, 0, 0, 0x06}, 17, rwAcc, mode, phone, sig, ""},
      {"phone, signalling and call list", {0, 0, 0, kModelPhoneCalls}, 16, rwAcc, mode, phone, sig,
       call},
      {"signalling and call list", {0, 0, 0, 0x09}, 15, rwAcc, mode, "", sig, call},
      {"family with signalling", {0, 0, 0, 0x21, kFamilyCode2}, 20, rw, mode, "", sig, ""},
      {"model not in the file", {0, 0, 0, 0x77}, 11, rwScan, mode, "", "", ""},
      {"repeater, no flags, no board", {1, 0, 0, 0x09}, 14, "", "", "", "", ""},
      {"repeater bits 1+0, community board", {1, 3, 0x252, 0x09}, 15, rwBoard, mode, "", sig, call},
      {"repeater bit 1, family, phone base", {1, 2, 0x25C, 0x21, kFamilyCode2}, 12, rwBoard, mode,
       "", "", ""},
      {"repeater bit 1", {1, 2, 0x266, 0x09}, 13, rwBoard, mode, "", sig, call},
      {"repeater bit 1, phone model", {1, 2, 0, 0x06}, 13, "", mode, "", sig, ""},
      {"repeater bit 1, neither signalling nor call list", {1, 2, 0x266, 0x01}, 12, rwBoard, mode, "", "",
       ""},
      {"repeater bits 1+0, neither signalling nor call list", {1, 3, 0x252, 0x01}, 11, rwBoard, mode, "",
       "", ""},
      {"repeater bits 1+0, signalling only", {1, 3, 0x252, 0x04}, 20, rwBoard, mode, "", sig, ""},
      {"repeater bits 2+0", {1, 5, 0x266, 0x09}, 11, rwBoard, mode, "", "", ""},
      {"repeater bit 2, unknown board", {1, 4, 0x1234, 0x09}, 12, "", mode, "", "", ""},
  };
  for (const ItemsCase& c : cases) {
    SCOPED_TRACE(c.name);
    newCase();
    // The flags of another model selected last must not decide bar or items.
    modelstate().feature[kFeatPhone] = modelstate().feature[kFeatSignalling] = 1;
    hold(c.held);
    keys({functionKey(10)});
    cvmenu(kMainBar);
    EXPECT_EQ(m_term.keysLeft(), 0u);
    EXPECT_EQ(cvbar(), c.bar);
    EXPECT_EQ(test::rowBytes(m_term.lastFrame(), 24), changeViewBarRow(c.bar));
    EXPECT_TRUE(shown("CHANGE/VIEW CODEPLUG MENU"));
    const std::pair<int, const char*> items[] = {{1, "HELP"}, {2, c.f2}, {3, ""}, {4, ""},
                                                 {5, c.f5},   {6, c.f6}, {7, c.f7}, {8, ""},
                                                 {9, c.f9}};
    for (const auto& [key, text] : items) {
      std::string head = "F" + std::to_string(key) + "  - ";
      EXPECT_TRUE(itemShown(key, head + text)) << "F" << key;
    }
    EXPECT_TRUE(itemShown(10, "F10 - Return to MAIN Menu"));
    // In radio mode a bar that offers F9 CALL LIST has the menu's call list behind it.
    if (!c.held.repeater && changeViewBarRow(c.bar)[static_cast<std::size_t>(keycolumn(9) - 1)] != ' ') {
      EXPECT_STRNE(c.f9, "");
    }
  }
}

TEST_F(CvMenu, RepeaterWithoutBit1KeepsTheModelSelectedLast) {
  const struct {
    std::uint16_t rptrflags;
    std::uint8_t repeater;
    const char* modeltext;
  } rows[] = {{0, 1, "KEPT"}, {4, 1, "KEPT"}, {2, 1, "ZD418-EXT   "}, {0, 0, "ZD418-EXT   "}};
  for (const auto& r : rows) {
    newCase();
    hold({r.repeater, r.rptrflags, 0, 0x09});
    modelstate().modeltext = "KEPT";
    keys({functionKey(10)});
    cvmenu(kMainBar);
    // The uint8_t is converted to int so that the failure message shows a digit and not a control
    // character.
    EXPECT_EQ(modelstate().modeltext, r.modeltext) << r.rptrflags << " " << int(r.repeater);
  }
}

struct KeyCase {
  const char* name;
  Held held;
  KeyWord key;             // the key chosen in the menu
  std::vector<int> groups;  // groups run
  // One bar for each entry in groups. An option board is given bar 2 of its own label set; the
  // other groups get the bar of the menu.
  std::vector<int> bars;    // and their bars
  int help, calllist;
  bool undefined;          // message 7 and a beep
};

TEST_F(CvMenu, EachKeyStartsItsGroupOrIsRefused) {
  const Held radio{0, 0, 0, 0x09};      // signalling, call list, large memory: bar 15
  const Held phone{0, 0, 0, 0x06};      // phone and signalling: bar 17
  const Held phoneCalls{0, 0, 0, kModelPhoneCalls};  // and a call list: bar 16
  const Held small{0, 0, 0, 0x01};      // nothing: bar 11
  const Held community{1, 2, 0x252, 0x09};  // bar 13
  const Held phoneBase{1, 2, 0x25C, 0x09};
  const Held phoneRemote{1, 2, 0x266, 0x09};
  const Held noBoard{1, 2, 0x0000, 0x09};
  const Held bare{1, 0, 0x252, 0x09};   // bar 14
  const KeyCase cases[] = {
      {"F1 help", radio, functionKey(1), {}, {}, 1, 0, false},
      {"Shift-F1 help", phone, shiftFunctionKey(1), {}, {}, 1, 0, false},
      {"F2 radio wide", small, functionKey(2), {3}, {11}, 0, 0, false},
      {"F2 community board", community, functionKey(2), {8}, {2}, 0, 0, false},
      {"F2 phone base board", phoneBase, functionKey(2), {12}, {2}, 0, 0, false},
      {"F2 phone remote board", phoneRemote, functionKey(2), {12}, {2}, 0, 0, false},
      {"F2 no board", noBoard, functionKey(2), {}, {}, 0, 0, true},
      {"F5 mode", radio, functionKey(5), {4}, {15}, 0, 0, false},
      {"F5 repeater without modes", bare, functionKey(5), {}, {}, 0, 0, true},
      {"F6 phone memory", phone, functionKey(6), {10}, {17}, 0, 0, false},
      {"F6 without phone", radio, functionKey(6), {}, {}, 0, 0, true},
      {"F7 signalling", community, functionKey(7), {9}, {13}, 0, 0, false},
      {"F7 without signalling", small, functionKey(7), {}, {}, 0, 0, true},
      {"F9 call list", radio, functionKey(9), {}, {}, 0, 1, false},
      {"F9 without call list", phone, functionKey(9), {}, {}, 0, 0, true},
      {"F9 call list beside phone memory", phoneCalls, functionKey(9), {}, {}, 0, 1, false},
      {"F3", radio, functionKey(3), {}, {}, 0, 0, true},
      {"F4", radio, functionKey(4), {}, {}, 0, 0, true},
      {"F8", radio, functionKey(8), {}, {}, 0, 0, true},
      {"Enter", radio, kKeyEnter, {}, {}, 0, 0, true},
      {"Shift-F10", radio, shiftFunctionKey(10), {}, {}, 0, 0, true},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    newCase();
    Calls calls;
    bind(calls, {3, 4, 8, 9, 10, 12});
    hold(c.held);
    std::size_t beeps = m_term.beeps();
    keys({c.key, functionKey(10)});
    cvmenu(kMainBar);
    const int k = cvbar();  // the held model is selected now
    EXPECT_EQ(m_term.keysLeft(), 0u);
    EXPECT_EQ(calls.groups, c.groups);
    EXPECT_EQ(calls.bars, c.bars);
    EXPECT_EQ(calls.help, c.help);
    if (c.help) {
      EXPECT_EQ(calls.helpBar, k);
    }
    EXPECT_EQ(calls.calllist, c.calllist);
    if (c.calllist) {
      EXPECT_EQ(calls.calllistBar, k);
    }
    EXPECT_EQ(shown("Key Not Defined.  See Menu Below."), c.undefined);
    EXPECT_EQ(m_term.beeps() - beeps, c.undefined ? 1u : 0u);
    EXPECT_FALSE(shown("OVERLAY"));
  }
}

// With nothing in its place the help key opens the program's help viewer on the menu's topic.
TEST_F(CvMenu, HelpKeyOpensTheHelpViewer) {
  hold({0, 0, 0, 0x01});
  keys({functionKey(1), functionKey(10), functionKey(10)});
  cvmenu(kMainBar);
  EXPECT_EQ(m_term.keysLeft(), 0u);
  EXPECT_TRUE(shown("The configuration screens for the codeplug held; items that do not apply"));
}

TEST_F(CvMenu, AGroupNotBuiltIsRefusedAsAMissingOverlay) {
  const struct {
    const char* name;
    Held held;
    KeyWord key;
    const char* error;
    // Empty unless a row names groups. The last row builds group 8 alone, so a check made for the
    // wrong board would pass and the pop-up would be missing.
    std::vector<int> built = {};
  } rows[] = {
      {"radio wide", {0, 0, 0, 0x09}, functionKey(2), "Error #  1  OverLay #  3"},
      {"mode", {0, 0, 0, 0x09}, functionKey(5), "Error #  1  OverLay #  4"},
      {"phone memory", {0, 0, 0, 0x06}, functionKey(6), "Error #  1  OverLay # 10"},
      {"signalling", {0, 0, 0, 0x09}, functionKey(7), "Error #  1  OverLay #  9"},
      {"call list", {0, 0, 0, 0x09}, functionKey(9), "Error #  1  OverLay # 10"},
      {"community board", {1, 2, 0x252, 0x09}, functionKey(2), "Error #  1  OverLay #  8"},
      // The check is made for the group that would run, not for the community board's.
      {"phone base board", {1, 2, 0x25C, 0x09}, functionKey(2), "Error #  1  OverLay # 12", {8}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    newCase();
    for (GroupEntry& e : grouptable().entries) e = nullptr;  // built groups are unbuilt here
    Calls calls;
    bind(calls, r.built);
    hold(r.held);
    keys({r.key, functionKey(2), functionKey(10)});  // the pop-up takes F2
    cvmenu(kMainBar);
    EXPECT_EQ(m_term.keysLeft(), 0u);
    EXPECT_TRUE(shown("OVERLAY FILE NOT FOUND"));
    EXPECT_TRUE(shown(r.error));
    EXPECT_TRUE(calls.groups.empty());
    EXPECT_EQ(calls.calllist, 0);
    EXPECT_EQ(shared().keycode, kCodeNone);
  }
}

TEST_F(CvMenu, OptionBoardRunsUnderItsLabelsAndTheMenuBarComesBack) {
  hold({1, 2, 0x252, 0x09});
  std::string labelsDuringRun;
  registergroup(8, [&](int bar) {
    labelsDuringRun = uistate().keylines[static_cast<std::size_t>(bar)];
    keybar(bar);
  });
  keys({functionKey(2), functionKey(10)});
  cvmenu(kMainBar);
  EXPECT_NE(labelsDuringRun.find("GOTO"), std::string::npos);
  // The change/view set is loaded again: its bar 2 has no option-board labels.
  EXPECT_EQ(changeViewBarRow(2).find("GOTO"), std::string::npos);
  EXPECT_EQ(test::rowBytes(m_term.lastFrame(), 24), changeViewBarRow(13));
}

TEST_F(CvMenu, ItemsAreWorkedOutAgainAfterEachFunction) {
  hold({1, 0, 0x252, 0x09});  // no modes yet
  registergroup(8, [](int) { shared().rptrflags = kRptrBit2; });
  Calls calls;
  registergroup(4, [&](int bar) { calls.bars.push_back(bar); });
  keys({functionKey(5), functionKey(2), functionKey(5), functionKey(10)});
  cvmenu(kMainBar);
  EXPECT_EQ(m_term.keysLeft(), 0u);
  EXPECT_TRUE(shown("Key Not Defined.  See Menu Below."));
  EXPECT_TRUE(itemShown(5, "F5  - MODE Configuration: Frequency, Squelch Type and Codes"));
  EXPECT_EQ(calls.bars, std::vector<int>{14});  // the bar chosen on entry stays
}

TEST_F(CvMenu, F10LeavesOneLevelAndEscLeavesToTheMainMenu) {
  const struct {
    KeyWord key;
    bool escflag;
    std::uint8_t keycode;
  } rows[] = {{functionKey(10), false, kCodeNone}, {kKeyEsc, true, kCodeLeave}};
  for (const auto& r : rows) {
    newCase();
    hold({0, 0, 0, 0x01});
    uistate().screentitle = "";
    // Set beforehand so that the F10 row shows the clearing. In the Esc row the flag is true at
    // the end because the key sets it again.
    shared().escflag = true;  // cleared on entry
    keys({r.key});
    cvmenu(kMainBar);
    EXPECT_EQ(m_term.keysLeft(), 0u);
    EXPECT_TRUE(shown("CHANGE/VIEW"));
    EXPECT_EQ(shared().escflag, r.escflag);
    EXPECT_EQ(shared().keycode, r.keycode);
    // While the menu runs the title is "CHANGE/VIEW"; on the way out the caller's title, here an
    // empty one, is put back.
    EXPECT_EQ(uistate().screentitle, "");
    // The main set is back, and the caller's bar is shown.
    keybarinit();
    const std::string mainBar = uistate().keylines[kMainBar];
    EXPECT_EQ(test::rowBytes(platform().video, 24), mainBar);
  }
}

TEST_F(CvMenu, EscInsideAFunctionLeavesTheMenuWithoutShowingItAgain) {
  hold({0, 0, 0, 0x09});
  registergroup(9, [](int) {
    shared().escflag = true;
    shared().keycode = kCodeLeave;
  });
  keys({functionKey(7)});
  cvmenu(kMainBar);
  EXPECT_EQ(m_term.keysLeft(), 0u);
  EXPECT_TRUE(shared().escflag);
  EXPECT_EQ(shared().keycode, kCodeLeave);
}

TEST_F(CvMenu, MainMenuF4RunsTheMenuAndComesBack) {
  hold({0, 0, 0, 0x01});
  keys({kKeyEsc});
  shared().keycode = kCodeF4;
  EXPECT_FALSE(maindispatch());
  EXPECT_EQ(m_term.keysLeft(), 0u);
  EXPECT_TRUE(shown("CHANGE/VIEW CODEPLUG MENU"));
  EXPECT_EQ(shared().keycode, kCodeNone);
}

}  // namespace
}  // namespace zd418
