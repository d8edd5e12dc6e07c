// The function-group frame on the headless terminal: the key-bar rule of the group menus,
// F10, Esc and help through the levels, undefined keys, the header lead, the help-topic
// scheme and the group table with its second entries.
#include "service/overlays/ovl11_common/frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "service/keyboard/getkey.h"
#include "service/keyboard/keycode.h"
#include "service/program/context.h"
#include "service/program/groupcheck.h"
#include "service/state/shared.h"
#include "service/tests/support/ui_support.h"
#include "service/ui/keybar.h"
#include "service/ui/uistate.h"

namespace zd418 {
namespace {

using test::UiTest;

class Frame : public UiTest {
 protected:
  // Help calls as (topic, bar).
  std::vector<std::pair<int, int>> m_help;
  void SetUp() override {
    UiTest::SetUp();
    framestate().help = [this](int topic, int bar) { m_help.emplace_back(topic, bar); };
  }
  // A group menu with a sub-level behind F2 (topic 3200, bar 7).
  GroupMenu menu(KeyBarSet set, int* subRuns = nullptr) {
    GroupMenu m;
    m.titlePart = "GET/SAVE";
    m.menuTitle = "GET/SAVE CODEPLUG MENU";
    m.topic = 3000;
    m.set = set;
    m.bar = [] { return 2; };
    m.items = [] {
      return std::array<std::string, 10>{menuitem(1, "HELP"), menuitem(2, "SUB SCREEN"), "", "", "", "",
                                         "", "", "", menuitem(10, "Return to MAIN Menu")};
    };
    m.keys = {{kCodeF2, [this, subRuns] {
                 if (subRuns) ++*subRuns;
                 Level sub;
                 sub.titlePart = ":SUB";
                 sub.topic = 3200;
                 sub.bar = [] { return 7; };
                 sub.show = [] { getkey(shared().keycode, 7); };
                 runlevel(sub, 2);
                 return Next::Again;
               }}};
    return m;
  }
};

struct BarCase {
  const char* name;
  KeyBarSet set;
  int line;             // a line the set writes
  const char* during;   // text of that line while the group runs
  const char* after;    // text of that line after it returned
};

TEST_F(Frame, EachGroupLoadsItsSetAndReloadsTheMainSetExceptUnderChangeView) {
  const BarCase cases[] = {
      {"get/save set", kSetGetSave, 4, "ENTER", "PRINT"},
      {"file set", kSetFile, 11, "CREATE", "TOGGLE"},
      {"setup set", kSetSetup, 5, "RESET", "EXIT"},
      {"main set", kSetMain, 4, "PRINT", "PRINT"},
      {"inherited change/view set", kSetChangeView, 11, "RADIO", "RADIO"},
  };
  for (const BarCase& c : cases) {
    SCOPED_TRACE(c.name);
    freshCase();
    keybarinit();
    if (c.set == kSetChangeView) formlines2();
    std::string during;
    GroupMenu m = menu(c.set);
    m.keys.push_back({kCodeF3, [&] {
                        during = uistate().keylines[static_cast<std::size_t>(c.line)] +
                                 uistate().keylines[static_cast<std::size_t>(c.line + 31)];
                        return Next::Again;
                      }});
    keys({functionKey(3), functionKey(10)});
    rungroupmenu(m, 3);
    EXPECT_NE(during.find(c.during), std::string::npos) << during;
    std::string after = uistate().keylines[static_cast<std::size_t>(c.line)] +
                        uistate().keylines[static_cast<std::size_t>(c.line + 31)];
    EXPECT_NE(after.find(c.after), std::string::npos) << after;
    EXPECT_EQ(shared().keycode, kCodeNone);
    EXPECT_EQ(m_term.keysLeft(), 0u);
  }
}

struct LevelCase {
  const char* name;
  std::vector<KeyWord> keys;
  int subRuns;
  bool esc;                          // left with Esc
  std::vector<std::pair<int, int>> help;
  int beeps;
};

TEST_F(Frame, F10LeavesOneLevelEscLeavesAllHelpUsesTheLevelsTopic) {
  const LevelCase cases[] = {
      {"F10 in the menu", {functionKey(10)}, 0, false, {}, 0},
      {"F10 below, then F10", {functionKey(2), functionKey(10), functionKey(10)}, 1, false, {}, 0},
      {"Esc below ends the group", {functionKey(2), charKey(27)}, 1, true, {}, 0},
      {"help in the menu and below",
       {functionKey(1), functionKey(2), shiftFunctionKey(1), functionKey(10), functionKey(10)},
       1, false, {{3000, 2}, {3200, 7}}, 0},
      {"undefined keys beep", {functionKey(7), functionKey(2), functionKey(5), functionKey(10), functionKey(10)},
       1, false, {}, 2},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(c.name);
    freshCase();
    framestate().help = [this](int topic, int bar) { m_help.emplace_back(topic, bar); };
    m_help.clear();
    int subRuns = 0;
    std::size_t beeps = m_term.beeps();
    for (KeyWord k : c.keys) keys({k});
    rungroupmenu(menu(kSetGetSave, &subRuns), 3);
    EXPECT_EQ(subRuns, c.subRuns);
    EXPECT_EQ(shared().escflag, c.esc);
    EXPECT_EQ(shared().keycode, c.esc ? kCodeLeave : kCodeNone);
    EXPECT_EQ(m_help, c.help);
    EXPECT_EQ(m_term.beeps() - beeps, static_cast<std::size_t>(c.beeps));
    if (c.beeps) {
      EXPECT_TRUE(shown("Key Not Defined.  See Menu Below."));
    }
    EXPECT_EQ(m_term.keysLeft(), 0u);
    EXPECT_TRUE(shown("GET/SAVE CODEPLUG MENU"));
  }
}

TEST_F(Frame, EscInTheMenuSetsTheEscapeFlag) {
  keys({charKey(27)});
  rungroupmenu(menu(kSetGetSave), 3);
  EXPECT_TRUE(shared().escflag);
  EXPECT_EQ(shared().keycode, kCodeLeave);
}

TEST_F(Frame, TheTitlePathAndTheHeaderLeadFollowTheMode) {
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    freshCase();
    shared().repeatermode = static_cast<std::uint8_t>(mode);
    uistate().headerlead = "stale";
    keys({functionKey(2), functionKey(10), functionKey(10)});
    rungroupmenu(menu(kSetGetSave), 3);
    EXPECT_TRUE(shown("GET/SAVE:SUB"));
    EXPECT_EQ(uistate().headerlead, mode ? "RPTR MODE" : "");
    EXPECT_EQ(row(3).substr(1, 9) == "RPTR MODE", mode == 1) << row(3);
    EXPECT_EQ(uistate().screentitle, "");
  }
}

// A level's screen is drawn on its first pass and again only after an action that asks for
// it; every pass shows and reads a key.
TEST_F(Frame, ALevelDrawsOnItsFirstPassAndAfterARedrawOnly) {
  std::string passes;
  Level level = screenlevel(":SUB", 3200, 7);
  level.draw = [&] { passes += 'D'; };
  level.show = [&] {
    passes += 'S';
    getkey(shared().keycode, 7);
  };
  level.keys = {{kCodeF2, [] { return Next::Again; }}, {kCodeF3, [] { return Next::Redraw; }}};
  keys({functionKey(2), functionKey(3), functionKey(1), functionKey(2), functionKey(3),
        functionKey(10)});
  runlevel(level, 2);
  EXPECT_EQ(passes, "DSSDSSSDS");
  EXPECT_EQ(m_help, (std::vector<std::pair<int, int>>{{3200, 7}}));
  EXPECT_EQ(shared().keycode, kCodeNone);
  EXPECT_EQ(m_term.keysLeft(), 0u);
}

TEST(FrameText, TopicsAndItems) {
  EXPECT_EQ(helptopic(3), 3000);
  EXPECT_EQ(helptopic(3, 7), 3700);
  EXPECT_EQ(helptopic(3, 7, 8), 3780);
  EXPECT_EQ(helptopic(4, 5, 6), 4560);
  EXPECT_EQ(menuitem(2, "READ CODEPLUG"), "F2  - READ CODEPLUG");
  EXPECT_EQ(menuitem(10, "Return to MAIN Menu"), "F10 - Return to MAIN Menu");
}

struct TableCase {
  const char* name;
  int group;
  bool main, second;  // which entries the test puts in
  int code;           // what the overlay check gives
};

TEST_F(Frame, AGroupLoadsOnlyWithEveryEntryOfItsOwn) {
  const TableCase cases[] = {
      {"call list group with both entries", 10, true, true, 0},
      {"call list group without its CALL LIST", 10, true, false, 1},
      {"call list group with CALL LIST alone", 10, false, true, 1},
      {"print group with its archive print", 5, true, true, 0},
      {"print group without it", 5, true, false, 1},
      {"a group of one entry", 8, true, false, 0},
      {"a group not built", 8, false, false, 1},
  };
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.name);
    freshCase();
    GroupTable& t = grouptable();
    t.entries[static_cast<std::size_t>(c.group)] = nullptr;
    t.calllist = nullptr;
    t.archiveprint = nullptr;
    if (c.main) t.entries[static_cast<std::size_t>(c.group)] = [](int) {};
    if (c.second && c.group == 10) t.calllist = [](int) {};
    if (c.second && c.group == 5) t.archiveprint = [](int, int) {};
    if (c.code) keys({functionKey(2)});
    EXPECT_EQ(groupcheck(c.group), c.code);
    EXPECT_EQ(shown("OVERLAY FILE NOT FOUND"), c.code == 1);
    EXPECT_EQ(m_term.keysLeft(), 0u);
  }
}

TEST(FrameTable, AFreshProgramStartsFromTheStaticTable) {
  resetContext();
  grouptable().entries[9] = [](int) {};
  grouptable().calllist = [](int) {};
  resetContext();
  const GroupTable fresh = builtingroups();
  for (int n = 1; n <= kGroupCount; ++n)
    EXPECT_EQ(static_cast<bool>(grouptable().entries[static_cast<std::size_t>(n)]),
              static_cast<bool>(fresh.entries[static_cast<std::size_t>(n)]));
  EXPECT_EQ(static_cast<bool>(grouptable().calllist), static_cast<bool>(fresh.calllist));
  EXPECT_FALSE(groupbuilt(0));
  EXPECT_FALSE(groupbuilt(13));
}

}  // namespace
}  // namespace zd418
