// Function-key bars (layout of the labels under the keys, sets loaded over each other, the
// bar on screen) and the screen title, header line and level conventions.
#include "service/ui/keybar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "service/bus/radio.h"
#include "service/keyboard/getkey.h"
#include "service/keyboard/keycode.h"
#include "service/screen/dwindow.h"
#include "service/screen/window.h"
#include "service/state/shared.h"
#include "service/tests/support/ui_support.h"
#include "service/ui/enter.h"
#include "service/ui/uistate.h"

namespace zd418 {
namespace {

using test::UiTest;

// A label's first word goes to the first row and the rest to the second. Offsets count from 0, so
// CHANGE for key 2 at offset 10 stands in column 11 with ARCHIVE right below it, and ABORT at
// offsets 75 to 79 ends in column 80.
TEST(KeyBarRows, LabelsSitUnderTheirKeys) {
  auto [first, second] = keybarrows("1 HELP|2 CHANGE ARCHIVE|8 PRINT ARCHIVE|10 ABORT");
  EXPECT_EQ(first.size(), 80u);
  EXPECT_EQ(first.substr(0, 17), " HELP     CHANGE ");
  EXPECT_EQ(first.substr(58, 22), " PRINT           ABORT");
  EXPECT_EQ(second.size(), 80u);
  EXPECT_EQ(second.substr(10, 7), "ARCHIVE");
  EXPECT_EQ(second.substr(59, 7), "ARCHIVE");
  auto [only, none] = keybarrows("1 HELP|5 MODE|10 EXIT");
  EXPECT_EQ(only.substr(35, 4), "MODE");
  // When no label has a second word, the second row comes back empty rather than as 80 blanks.
  EXPECT_EQ(none, "");
}

TEST(KeyBarRows, WordsThatDoNotFitMoveLeftAndStayWhole) {
  auto [first, second] = keybarrows("1 HELP|2 SERVICE|3 GET SAVE|4 CHANGE VIEW|5 PRINT|"
                                    "6 FILE MAINT|9 SETUP|10 EXIT TO DOS");
  EXPECT_EQ(first.substr(75, 4), "EXIT");
  // The two rows of one label are placed independently: EXIT starts at offset 75, but six
  // characters from there would end in column 81, so TO DOS starts at 74.
  EXPECT_EQ(second.substr(74, 6), "TO DOS");  // ends in column 80
  auto [r1, r2] = keybarrows("1 HELP|2 GOTO SEQUENCE|3 PREV. SEQUENCE|4 NEXT SEQUENCE|"
                             "5 PRINT SCREEN|6 VIEW ENCODE|7 DELETE SEQUENCE|8 ADD SEQUENCE|10 EXIT");
  // Key 2's word starts at offset 8 here, two to the left of ARCHIVE for the same key in the test
  // above, which leaves one blank between neighbouring eight-letter words.
  EXPECT_EQ(r2.substr(8, 41), "SEQUENCE SEQUENCE SEQUENCE SCREEN  ENCODE");
}

// Every label of every set: its words whole, in order along the row, close to its key.
void expectWhole(const std::string& row, const std::string& words, int key, std::size_t& from) {
  // The search starts where the previous label ended, so a word that several keys share, such as
  // SEQUENCE, has to appear once per key and in key order. A failed ASSERT leaves only this
  // helper, with from unchanged.
  std::size_t at = row.find(words, from);
  ASSERT_NE(at, std::string::npos) << words << " in [" << row << "]";
  EXPECT_TRUE(at == 0 || row[at - 1] == ' ') << words;
  std::size_t end = at + words.size();
  EXPECT_TRUE(end == row.size() || row[end] == ' ') << words;
  EXPECT_LE(end, 80u) << words;
  // The offset found counts from 0 and is made a column by adding 1: a word at offset 10 is
  // compared as column 11. Up to five columns either way pass.
  int shift = keycolumn(key) - static_cast<int>(at + 1);
  EXPECT_LE(std::abs(shift), 5) << words;
  from = end;
}

TEST(KeyBarRows, EverySetKeepsEveryLabelWhole) {
  for (KeyBarSet set : {kSetMain, kSetGetSave, kSetChangeView, kSetFile, kSetSetup, kSetOptionBoard}) {
    for (const BarLabels& b : keybarset(set)) {
      SCOPED_TRACE(b.labels);
      auto [first, second] = keybarrows(b.labels);
      // Each row has its own search position, because a one-word label moves on in the first row
      // only.
      std::size_t from1 = 0, from2 = 0;
      std::string all = b.labels;
      for (std::size_t pos = 0; pos < all.size();) {
        std::size_t bar = all.find('|', pos);
        // The last label has no bar after it, so the end of the text stands in for one; pos then
        // lands one past the end and the loop stops.
        if (bar == std::string::npos) bar = all.size();
        std::string label = all.substr(pos, bar - pos);
        pos = bar + 1;
        std::size_t sp = label.find(' ');
        int key = std::stoi(label.substr(0, sp));
        std::string words = label.substr(sp + 1);
        // Only the first blank splits a label: EXIT TO DOS gives EXIT and TO DOS. Without a blank,
        // split is npos and substr takes the whole text for the first row.
        std::size_t split = words.find(' ');
        expectWhole(first, words.substr(0, split), key, from1);
        if (split != std::string::npos) expectWhole(second, words.substr(split + 1), key, from2);
      }
    }
  }
}

class KeyBar : public UiTest {};

TEST_F(KeyBar, MainBarShowsTheHeaderAndItsLabelsWithoutScrolling) {
  keybarinit();
  keybar(3);
  EXPECT_EQ(row(23), kKeyHeader);
  EXPECT_EQ(row(24).substr(0, 22), " HELP     SERVICE  GET");
  EXPECT_EQ(row(25).substr(74, 6), "TO DOS");
  EXPECT_EQ(ch(80, 25), 'S');
  // A plain write to the bottom-right cell would scroll the screen and push the header into row
  // 22, so this row must still be blank although column 80 of row 25 is filled.
  EXPECT_EQ(row(22), std::string(80, ' '));  // nothing scrolled up
  EXPECT_EQ(attr(1, 23), 0x70);
  EXPECT_EQ(screenstate().left, 1);  // work area selected again
  EXPECT_EQ(screenstate().bottom, 20);
}

TEST_F(KeyBar, ABarASetDoesNotListKeepsTheOneLoadedBefore) {
  keybarinit();
  // These are copies, so they keep the main set's text whatever the next load writes into
  // keylines.
  std::string mainBar5 = uistate().keylines[5];
  std::string mainBar3 = uistate().keylines[3];
  formlines1();  // lists bar 2 but not bar 3 or 5
  EXPECT_EQ(uistate().keylines[3], mainBar3);
  EXPECT_EQ(uistate().keylines[5], mainBar5);
  EXPECT_NE(uistate().keylines[2].find("READ"), std::string::npos);
  keylabels();  // writes bar 12's empty second row
  // The second row of a bar is kept 31 entries after its first, so bar 12 has its second row at 12
  // + 31 = 43.
  EXPECT_EQ(uistate().keylines[43], "");
  EXPECT_NE(uistate().keylines[2].find("GOTO"), std::string::npos);
}

// Whatever set was loaded before, a bar the set loaded last lists shows that set's labels
// and nothing else: a row without words is blank (SETUP's "SCREEN" and "DEFAULT" do not stay
// under the main set's bar 5, the main set's bar 29 "SUMMARY" words not under MODE UTILITY's).
TEST_F(KeyBar, ABarASetListsShowsOnlyThatSetsLabels) {
  const struct {
    KeyBarSet set;
    void (*load)();
  } sets[] = {{kSetMain, keybarinit}, {kSetGetSave, formlines1}, {kSetChangeView, formlines2},
              {kSetFile, formlines3}, {kSetSetup, formlines4}};
  for (const auto& before : sets) {
    for (const auto& after : sets) {
      SCOPED_TRACE(std::to_string(before.set) + " then " + std::to_string(after.set));
      // Loading the main set first gives each of the 25 ordered pairs, a set followed by itself
      // included, the same starting load.
      keybarinit();
      before.load();
      after.load();
      for (const BarLabels& b : keybarset(after.set)) {
        auto [first, second] = keybarrows(b.labels);
        first.resize(std::max<std::size_t>(first.size(), 79), ' ');
        // The stored rows are at least 79 characters long, so an empty second row is expected as
        // 79 blanks, which can cover older words; an 80-character row stays as it is.
        second.resize(std::max<std::size_t>(second.size(), 79), ' ');
        EXPECT_EQ(uistate().keylines[static_cast<std::size_t>(b.bar)], first) << b.bar;
        EXPECT_EQ(uistate().keylines[static_cast<std::size_t>(b.bar + 31)], second) << b.bar;
      }
    }
  }
  // The same rule is checked on the drawn screen for two bars whose second row is blank in the set
  // loaded last.
  formlines4();
  keybarinit();
  keybar(5);
  EXPECT_EQ(row(25).find_first_not_of(' '), std::string::npos) << row(25);
  keybarinit();
  formlines2();
  keybar(29);
  EXPECT_EQ(row(25).find("SUMMARY"), std::string::npos) << row(25);
}

class Screens : public UiTest {};

TEST_F(Screens, TitleShowsItsLast39Characters) {
  uistate().screentitle = "CHANGE/VIEW > RADIO WIDE > SIGNALLING > USER FORMAT";
  titledraw();
  EXPECT_EQ(titletail(uistate().screentitle), "> RADIO WIDE > SIGNALLING > USER FORMAT");
  EXPECT_EQ(row(5).substr(1, 39), "> RADIO WIDE > SIGNALLING > USER FORMAT");
}

TEST_F(Screens, AFullWidthTitleIsNotScrolledAway) {
  std::string title(38, 'T');
  // The differing last letter shows that the corner cell itself was written; had the window
  // scrolled, the T's would turn up in row 4.
  title += 'Z';
  uistate().screentitle = title;
  titledraw();
  EXPECT_EQ(row(5).substr(1, 39), title);
  EXPECT_EQ(row(4).substr(1, 39), std::string(39, ' '));
}

TEST_F(Screens, HeaderLine) {
  uistate().headerlead = "SERVICE";
  uistate().headerModel = "D43KXA7JA5BK";
  modelhdr();
  EXPECT_EQ(row(3).substr(1, 36), "SERVICE        Model: D43KXA7JA5BK  ");
}

// A menu level: enters its screen, reads keys until leaving, then leaves to its caller.
void level(int depth, std::string part, std::vector<std::string>& shownMenus) {
  std::string saved;
  enterscreen(saved, part, 5);
  UiState& ui = uistate();
  while (shared().keycode != kCodeLeave) {
    shownMenus.push_back(ui.screentitle);
    if (depth < 3) {
      level(depth + 1, ">", shownMenus);
      // After Esc below, the code is still "leave", so this level ends without reading a key.
      // After F10 it is "none", and the level goes on to its own getkey without recording its
      // title again.
      if (shared().keycode == kCodeLeave) break;
    }
    getkey(shared().keycode, 7);
    if (shared().keycode == kCodeF10 || shared().keycode == kCodeEsc) leavemenu();
  }
  leavescreen(saved, 3);
}

TEST_F(Screens, EscThreeLevelsDownReturnsWithoutShowingTheMenusBetween) {
  keybarinit();
  std::vector<std::string> shownMenus;
  // One Esc is enough for all three levels: the deepest one reads it, and the two above break out
  // before their getkey.
  keys({kKeyEsc});
  level(1, "A", shownMenus);
  EXPECT_EQ(shownMenus, (std::vector<std::string>{"A", "A>", "A>>"}));
  EXPECT_EQ(shared().keycode, kCodeLeave);
  EXPECT_TRUE(shared().escflag);
  EXPECT_EQ(uistate().screentitle, "");
}

TEST_F(Screens, F10LeavesOneLevel) {
  keybarinit();
  std::vector<std::string> shownMenus;
  keys({functionKey(10), functionKey(10), functionKey(10)});
  level(2, "B", shownMenus);
  // F10 at level 3 brings level 2 back; level 2 reads the next F10 and leaves.
  EXPECT_EQ(shownMenus, (std::vector<std::string>{"B", "B>"}));
  EXPECT_EQ(shared().keycode, kCodeNone);
  // Level 3 and level 2 take one F10 each, so the third key is still queued.
  EXPECT_EQ(m_term.keysLeft(), 1u);
}

TEST_F(Screens, EnterscreenResetsTheScreenState) {
  keybarinit();
  // Stale values are planted first, so that the checks below fail if enterscreen leaves one of
  // them alone.
  shared().escflag = true;
  uistate().msgbuf = {"old", "text"};
  uistate().lastmsg = 7;
  uistate().screentitle = "MAIN";
  std::string saved;
  enterscreen(saved, " > SETUP", 4);
  EXPECT_EQ(saved, "MAIN");
  EXPECT_EQ(uistate().screentitle, "MAIN > SETUP");
  EXPECT_FALSE(shared().escflag);
  EXPECT_EQ(uistate().msgbuf[0], "");
  EXPECT_EQ(uistate().lastmsg, kMessageNone);
  EXPECT_EQ(shared().keycode, kCodeNone);
  EXPECT_EQ(row(5).substr(1, 12), "MAIN > SETUP");
  EXPECT_NE(row(24).find("CHANGE"), std::string::npos);  // bar 4
  leavescreen(saved, 3);
  EXPECT_EQ(uistate().screentitle, "MAIN");
  EXPECT_NE(row(24).find("SERVICE"), std::string::npos);
}

}  // namespace
}  // namespace zd418
