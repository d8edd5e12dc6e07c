// The help viewer: the index and topic lookup, pages and the page counter, dot lines, paging
// with PgUp, PgDn and Home, the section, keyboard and other help, the information page,
// printing a topic, and missing, truncated and corrupt help files.
#include "service/help/help.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "service/bus/radio.h"
#include "service/codeplug/workmodel.h"
#include "service/keyboard/keycode.h"
#include "service/modelfile/model.h"
#include "service/pc/platform.h"
#include "service/print/prntscrn.h"
#include "service/screen/dwindow.h"
#include "service/screen/window.h"
#include "service/state/shared.h"
#include "service/tests/support/print_support.h"
#include "service/tests/support/screen_support.h"
#include "service/tests/support/ui_support.h"
#include "service/ui/keybar.h"
#include "service/ui/uistate.h"

namespace zd418 {
namespace {

using test::FakePrinter;
using test::helpFileText;
using test::HelpTopicText;
using test::numberedLines;

const KeyWord kPgDn = extendedKey(scan::kPgDn), kPgUp = extendedKey(scan::kPgUp);
const KeyWord kHome = extendedKey(scan::kHome), kF10 = functionKey(10);

TEST(HelpFileDecoder, FindsTopicsAndRefusesBrokenIndexes) {
  std::string good = helpFileText({{1000, {"a", "b"}}, {4000, {"c"}, 7}});
  HelpMemorySource src(good);
  // The index is five digits giving its own end, then entries of 13 characters: two topics and a
  // closing one, so 5 + 39 = 44.
  ASSERT_EQ(helpIndexEnd(src), 5 + 3 * 13);
  std::optional<HelpTopic> t = helpFindTopic(src, 44, 4000);
  ASSERT_TRUE(t);
  // The count is the number stored in the entry, not one made by counting lines: this topic has a
  // single line and still reports 7.
  EXPECT_EQ(t->count, 7);
  EXPECT_EQ(good.substr(t->start, t->end - t->start), "c\r\n");
  EXPECT_FALSE(helpFindTopic(src, 44, 1234));
  // A topic ends where the next entry's text starts, so finding one takes two entries. With the
  // index cut to 31, topic 4000 at 18 to 30 is still whole, but the entry that gives its end is
  // not.
  EXPECT_FALSE(helpFindTopic(src, 44 - 13, 4000));  // its closing entry is past the index end

  // The first three fail on the five digits themselves: none, four, and one that is no digit. The
  // last has a readable index end of 31 but a letter inside its entry, so the refusal may come
  // from either function.
  const char* broken[] = {"", "0004", "00x44", "00031000a000000002"};
  for (const char* b : broken) {
    HelpMemorySource s(b);
    std::optional<long long> end = helpIndexEnd(s);
    EXPECT_FALSE(end && helpFindTopic(s, *end, 1000)) << b;
  }
}

TEST(HelpFileDecoder, LinesStopAtTheTopicEndAndAreCutToTheBuffer) {
  std::string text = "first\r\n" + std::string(300, 'x') + "\r\nlast";
  HelpMemorySource src(text);
  HelpLine l = helpReadLine(src, 0, static_cast<long long>(text.size()));
  EXPECT_EQ(l.text, "first");
  EXPECT_TRUE(l.ended);
  l = helpReadLine(src, l.next, static_cast<long long>(text.size()));
  // The text is cut to 255 characters, but next still moves past the whole 300-character line: the
  // following read gives "last" and not the remaining 45 letters.
  EXPECT_EQ(l.text, std::string(255, 'x'));
  l = helpReadLine(src, l.next, static_cast<long long>(text.size()) + 100);  // file ends first
  EXPECT_EQ(l.text, "last");
  // The line ran into the end of the file without a line break, so ended is false and next is the
  // file size, although the topic claims 100 bytes more.
  EXPECT_FALSE(l.ended);
  EXPECT_EQ(l.next, static_cast<long long>(text.size()));
  HelpLine none = helpReadLine(src, l.next, l.next + 50);
  // At the end of the file next does not move. A loop over lines has to take this as its sign to
  // stop, or it would run forever on a topic that claims more than the file holds.
  EXPECT_EQ(none.next, l.next);
}

class Help : public test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    m_dir = std::filesystem::temp_directory_path() / ("zd418-help-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir);
    drive();
  }
  void TearDown() override {
    std::filesystem::remove_all(m_dir);
    UiTest::TearDown();
  }
  // Kept apart from SetUp so that tests which call freshCase() between their rows can put the
  // drive, the printer and the key bar back.
  void drive() {
    platform().drives.setDrive('C', m_dir.string(), true);
    helpstate().besideProgram = (m_dir / "beside").string();  // no copy beside the program
    printstate().printer = &m_printer;
    keybarinit();
  }
  // Binary mode keeps the bytes as they are, since the index holds byte offsets into the text. The
  // temporary stream is closed at the end of the statement, so the file is complete before the
  // viewer opens it.
  void writeHelp(const std::string& bytes) {
    std::ofstream(m_dir / "ZD418.HLP", std::ios::binary) << bytes;
  }
  // Row 7 (the work window's first row) of each frame shown (the screen is shown when the
  // program waits for a key or a delay, and when a print starts).
  std::vector<std::string> firstRows() const {
    std::vector<std::string> out;
    const auto& f = m_term.frames();
    // Starting at m_firstFrame leaves out the frames shown before the current case.
    for (std::size_t i = m_firstFrame; i < f.size(); ++i) {
      std::string r = test::rowBytes(f[i], 7).substr(1, 12);
      // On a blank row nothing is found, and npos + 1 wraps to 0, so the whole string is erased
      // and the row comes back empty.
      r.erase(r.find_last_not_of(' ') + 1);
      out.push_back(r);
    }
    return out;
  }
  std::filesystem::path m_dir;
  FakePrinter m_printer;
};

// A screen page holds 15 lines, but the counter goes by the count less one, rounded up to pages:
// 16 gives 15 / 15 = 1 and no counter at all, 17 gives 2, and 46 gives 45 / 15 = 3.
TEST_F(Help, PageCounterFollowsTheCount) {
  struct Case {
    int count;
    const char* header;
  };
  const Case cases[] = {{16, "             "}, {17, "Page 01 of 02"}, {1, "             "},
                        {46, "Page 01 of 03"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    freshCase();
    drive();
    writeHelp(helpFileText({{1000, numberedLines("line ", c.count)}}));
    keys({kF10});
    EXPECT_EQ(helpview(10, 1000), kHelpLeave);
    EXPECT_EQ(test::rowBytes(m_term.lastFrame(), 4).substr(1, 13), c.header);
    EXPECT_EQ(test::rowBytes(m_term.lastFrame(), 7).substr(1, 7), "line 01");
    EXPECT_EQ(test::rowBytes(m_term.lastFrame(), 2).substr(41, 29), "Use PgUp / PgDn To View Help.");
  }
}

// The dot line closes the first page after three lines, and "four" opens the second. Row 9 is the
// third text row; row 10, where the dot line would stand, must be blank.
TEST_F(Help, DotLineEndsThePageAndIsNeverShown) {
  writeHelp(helpFileText({{1000, {"one", "two", "three", ".page", "four"}, 5}}));
  keys({kPgDn, kF10});
  EXPECT_EQ(helpview(10, 1000), kHelpLeave);
  EXPECT_EQ(firstRows(), (std::vector<std::string>{"one", "four"}));
  EXPECT_FALSE(shown(".page"));
  const Video& first = m_term.frames()[m_firstFrame];
  EXPECT_EQ(test::rowBytes(first, 9).substr(1, 5), "three");
  EXPECT_EQ(test::rowBytes(first, 10).substr(1, 5), "     ");
}

TEST_F(Help, PagingForwardBackAndHome) {
  writeHelp(helpFileText({{1000, numberedLines("line ", 40)}}));
  keys({kPgDn, kPgDn, kPgUp, kPgUp, kPgUp, kPgDn, kHome, kF10});
  EXPECT_EQ(helpview(10, 1000), kHelpLeave);
  // PgUp on the first page stays there.
  EXPECT_EQ(firstRows(), (std::vector<std::string>{"line 01", "line 16", "line 31", "line 16",
                                                   "line 01", "line 01", "line 16", "line 01"}));
  EXPECT_TRUE(shown("Page 03 of 03"));
  // Row 7 holds the first line, so the fifteenth and last of a page is on row 21.
  EXPECT_EQ(test::rowBytes(m_term.lastFrame(), 21).substr(1, 7), "line 15");
}

// Within a page Esc is refused like a letter: the two beeps are one for 'a' and one for Esc, and
// it takes F10 to leave.
TEST_F(Help, CharacterKeysBeepAndWaitAgain) {
  writeHelp(helpFileText({{1000, {"only"}}}));
  keys({charKey('a'), kKeyEsc, kF10});
  EXPECT_EQ(helpview(10, 1000), kHelpLeave);
  EXPECT_EQ(m_term.beeps(), 2u);
}

// The single dots put every line on a page of its own, so p21 is page 21. Pages 1 to 14 have a
// history entry each, and the fifteenth is shared by all pages from 15 on. PgUp from page 21
// therefore goes to the entry before the shared one, p14, and then on to p13.
TEST_F(Help, LongTopicsPageOnPastTheHistory) {
  std::vector<std::string> lines;  // 40 pages of one line each
  for (const std::string& l : numberedLines("p", 40)) {
    lines.push_back(l);
    lines.push_back(".");
  }
  writeHelp(helpFileText({{1000, lines, 99}}));
  for (int i = 0; i < 20; ++i) keys({kPgDn});  // to page 21, beyond the 15 history entries
  keys({kPgUp, kPgUp, kF10});
  EXPECT_EQ(helpview(10, 1000), kHelpLeave);
  std::vector<std::string> expected = numberedLines("p", 21);
  expected.push_back("p14");  // back before the pages the history holds as one
  expected.push_back("p13");
  EXPECT_EQ(firstRows(), expected);
}

// F1 inside the help goes to the section, the topic rounded down to a thousand: 4321 gives 4000
// and 999 gives 0. Opening the help with Shift-F1 starts there directly. F2 shows topic 1300, F9
// shows 1901, and Shift-F1 leads back from the keyboard page to the topic the help was opened for.
TEST_F(Help, ScreenKeysChooseTheNextTopic) {
  struct Case {
    int topic;
    bool shifted;
    std::vector<KeyWord> keys;
    std::vector<std::string> firsts;
  };
  const std::vector<Case> cases = {
      {4321, false, {functionKey(1), kF10}, {"topic 4321", "section 4000"}},
      {4321, true, {kF10}, {"section 4000"}},
      {999, true, {kF10}, {"section 0"}},
      {4321, false, {functionKey(2), shiftFunctionKey(1), kF10}, {"topic 4321", "keyboard", "topic 4321"}},
      {4321, false, {functionKey(9), kF10}, {"topic 4321", "other"}},
      {4321, false, {kPgDn, kF10}, {"topic 4321", "topic 4321"}},  // past the end: again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.topic);
    freshCase();
    drive();
    writeHelp(helpFileText({{0, {"section 0"}},
                            {999, {"topic 999"}},
                            {1300, {"keyboard"}},
                            {1901, {"other"}},
                            {4000, {"section 4000"}},
                            {4321, {"topic 4321", "second line"}}}));
    // helpmenu tells F1 from Shift-F1 by the key code left in shared state, so it has to be set
    // before the call.
    shared().keycode = c.shifted ? kCodeShiftF1 : kCodeF1;
    for (KeyWord k : c.keys) keys({k});
    helpmenu(c.topic, 3);
    std::vector<std::string> rows = firstRows();
    std::vector<std::string> topics;
    // Frames with a blank first row show no topic and are dropped, so that the list holds just the
    // topics in the order they came up.
    for (const std::string& r : rows)
      if (!r.empty()) topics.push_back(r);
    EXPECT_EQ(topics, c.firsts);
    // No key left over proves that each one was taken by the screen it was meant for, and that the
    // help did not leave early.
    EXPECT_EQ(m_term.keysLeft(), 0u);
    EXPECT_EQ(shared().keycode, kCodeNone);
  }
}

TEST_F(Help, HelpScreenShowsItsBarAndPutsTheScreenBack) {
  writeHelp(helpFileText({{1000, {"text"}}}));
  uistate().screentitle = "GET/SAVE";
  selwindow(kWinScreen);
  gotoxy(1, 10);
  // Row 10 lies inside the rows 7 to 21 that the help text uses, so this line survives only if the
  // screen is saved and put back.
  writestr("under the help");
  uistate().promptbuf = {"Old prompt", ""};
  keys({kF10});
  helpmenu(1000, 3);
  // The last recorded frame is the one that waited for F10, so it still shows the help after
  // helpmenu has returned. The row() checks below read the screen as it was put back.
  const Video& waiting = m_term.lastFrame();
  EXPECT_EQ(test::rowBytes(waiting, 24).substr(0, 15), "MORE   KEYBOARD");
  EXPECT_EQ(test::rowBytes(waiting, 5).substr(1, 14), "GET/SAVE:HELP ");
  EXPECT_EQ(row(10).substr(0, 14), "under the help");
  EXPECT_EQ(row(2).substr(41, 10), "Old prompt");
  EXPECT_EQ(uistate().screentitle, "GET/SAVE");
  EXPECT_NE(uistate().keylines[10].substr(0, 4), "MORE");
}

// Two ways to have no help. With an unreadable index the viewer leaves at once, which is why no
// key is queued and the key code ends as none. With a good index that lacks the topic it beeps and
// waits, and Esc there is passed on to the caller as a leave.
TEST_F(Help, EscLeavesToTheMainMenu) {
  writeHelp("garbage");  // the index cannot be read: leaves at once
  shared().keycode = kCodeF1;
  helpmenu(1000, 3);
  EXPECT_TRUE(shown("No HELP Available."));
  EXPECT_EQ(shared().keycode, kCodeNone);

  freshCase();
  drive();
  writeHelp(helpFileText({{2000, {"other topic"}}}));  // topic 1000 missing: beep and a key
  keys({kKeyEsc});
  helpmenu(1000, 3);
  EXPECT_TRUE(shown("No HELP Available."));
  EXPECT_EQ(m_term.beeps(), 1u);
  EXPECT_EQ(shared().keycode, kCodeLeave);
  EXPECT_TRUE(shared().escflag);
}

// No help file is written, and none lies beside the program. F2 looks again and brings the box
// back; F10 gives up, so the box is waited on twice.
TEST_F(Help, MissingFileAsksForTheHelpDisk) {
  keys({functionKey(2), kF10});
  helpmenu(1000, 3);
  int boxes = 0;  // frames shown while the box waits for its key
  for (std::size_t i = m_firstFrame; i < m_term.frames().size(); ++i) {
    if (test::rowBytes(m_term.frames()[i], 13).find("Help File Cannot Be Found") != std::string::npos)
      ++boxes;
  }
  EXPECT_EQ(boxes, 2);  // asked again after F2, left after F10
  EXPECT_EQ(m_term.keysLeft(), 0u);
}

TEST_F(Help, TheCopyBesideTheProgramServesWhenTheFolderHasNone) {
  std::filesystem::create_directories(m_dir / "beside");
  std::ofstream(m_dir / "beside" / "ZD418.HLP", std::ios::binary)
      << helpFileText({{1000, {"beside the program"}}});
  keys({kF10});
  EXPECT_EQ(helpview(10, 1000), kHelpLeave);
  EXPECT_EQ(test::rowBytes(m_term.lastFrame(), 7).substr(1, 18), "beside the program");
  // The second view in the same test shows that the search starts anew each time: a copy that
  // turns up in the current folder is taken before the one beside the program.
  writeHelp(helpFileText({{1000, {"current folder"}}}));  // the current folder's copy first
  keys({kF10});
  EXPECT_EQ(helpview(10, 1000), kHelpLeave);
  EXPECT_EQ(test::rowBytes(m_term.lastFrame(), 7).substr(1, 14), "current folder");
}

// A named pipe where the help file should be is no help file: F1 neither waits on it nor
// reads it, and the copy beside the program serves.
TEST_F(Help, ANamedPipeInPlaceOfTheHelpFileIsPassedOver) {
  std::filesystem::create_directories(m_dir / "beside");
  std::ofstream(m_dir / "beside" / "ZD418.HLP", std::ios::binary)
      << helpFileText({{1000, {"beside the program"}}});
  // Opening a pipe for reading normally blocks until something opens it for writing, and nothing
  // does here. A viewer that simply opened the name would hang the test instead of failing it.
  ASSERT_EQ(mkfifo((m_dir / "ZD418.HLP").c_str(), 0644), 0);
  keys({kF10});
  EXPECT_EQ(helpview(10, 1000), kHelpLeave);
  EXPECT_EQ(test::rowBytes(m_term.lastFrame(), 7).substr(1, 18), "beside the program");
}

TEST_F(Help, CorruptFilesSayNoHelp) {
  std::string good = helpFileText({{1000, numberedLines("l", 20)}});
  // With one topic the index ends at 5 + 2 * 13 = 31: the topic's entry takes bytes 5 to 17 and
  // the closing one 18 to 30. A cut at 20 or an index end of 25 therefore falls inside the closing
  // entry, and an end of 18 leaves it out altogether.
  const std::vector<std::string> files = {
      "",                                   // empty
      good.substr(0, 3),                    // index end cut
      good.substr(0, 20),                   // entry cut
      "00025" + good.substr(5),             // the index ends inside the closing entry
      good.substr(0, 5) + "10x0" + good.substr(9),  // digits broken
      "00018" + good.substr(5),             // the index ends before the closing entry
  };
  for (const std::string& f : files) {
    SCOPED_TRACE(f.size());
    freshCase();
    drive();
    writeHelp(f);
    keys({kF10});
    helpmenu(1000, 3);
    EXPECT_TRUE(shown("No HELP Available."));
    // In the last three files the topic text itself is complete, but without a sound index none of
    // it may be shown.
    EXPECT_FALSE(shown("l01"));
  }
}

TEST_F(Help, TruncatedTopicTextShowsWhatThereIs) {
  std::string good = helpFileText({{1000, numberedLines("l", 20)}});
  // Each line is "l", two digits and a line break, 5 bytes in all, so cutting 30 bytes takes away
  // exactly six lines. The index is left as it was and still points past the new end of the file.
  writeHelp(good.substr(0, good.size() - 30));  // lines 15-20 are missing
  keys({kPgDn});
  EXPECT_EQ(helpview(10, 1000), kHelpAgain);
  EXPECT_EQ(firstRows(), std::vector<std::string>{"l01"});
  // The fourteenth line stands on row 7 + 13 = 20.
  EXPECT_EQ(test::rowBytes(m_term.lastFrame(), 20).substr(1, 3), "l14");
  EXPECT_FALSE(shown("l15"));
  EXPECT_EQ(m_term.keysLeft(), 0u);
}

// The page is the text of topic 1901 with current values written over it, so the values are set in
// the model, radio, codeplug and shared state first. The help value 7 appears with three digits,
// as 007.
TEST_F(Help, InformationPageShowsTheCodeplugValues) {
  writeHelp(helpFileText({{1000, {"text"}}, {1901, numberedLines("info ", 3)}}));
  modelstate().modeltext = "D43KXA7JA5AK";
  modelstate().uhf = 1;
  radiostate().keptSerial = "123ABC4567";
  cpmodel().versionText = "003";
  cpmodel().helpValue = 7;
  shared().versionstr = "R05.00.00";
  shared().datestr = "01-OCT-94";
  keys({functionKey(9), kF10});
  helpmenu(1000, 3);
  EXPECT_TRUE(shown("Panel #........007"));
  const Video& v = m_term.lastFrame();
  EXPECT_EQ(test::rowBytes(v, 9).substr(60, 12), "D43KXA7JA5AK");
  EXPECT_EQ(test::rowBytes(v, 10).substr(60, 10), "123ABC4567");
  EXPECT_EQ(test::rowBytes(v, 11).substr(22, 5), "zxzxz");
  // Just the first five characters are compared here and for the date below, which is enough to
  // show that the right value stands in the right place.
  EXPECT_EQ(test::rowBytes(v, 12).substr(22, 5), "R05.0");
  EXPECT_EQ(test::rowBytes(v, 13).substr(22, 5), "01-OC");
  EXPECT_EQ(test::rowBytes(v, 13).substr(60, 3), "UHF");
}

TEST_F(Help, PrintingATopicOf46Lines) {
  writeHelp(helpFileText({{1000, numberedLines("line ", 46)}}));
  keys({functionKey(5), kF10});
  helpmenu(1000, 3);
  const std::string& out = m_printer.sent;
  auto countOf = [&](const std::string& s) {
    int n = 0;
    // The search goes on one character after each hit, and npos ends it.
    for (std::size_t at = out.find(s); at != std::string::npos; at = out.find(s, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(countOf("SCREEN PRINT UTILITY"), 2);
  EXPECT_EQ(countOf("\x0C"), 2);
  for (const char* l : {"line 01", "line 15", "line 17", "line 45", "line 46"})
    EXPECT_EQ(countOf(l), 1) << l;
  EXPECT_EQ(countOf("line 16"), 0);  // the first line of a later screen page is blanked
  EXPECT_LT(out.find("line 45"), out.find("\x0C"));
  EXPECT_LT(out.find("\x0C"), out.find("line 46"));
  EXPECT_EQ(m_printer.closes, 4);  // one print run for each screen page
  EXPECT_EQ(printstate().abort, 0);
  EXPECT_EQ(m_term.keysLeft(), 0u);
}

// Printing starts over from page 1 whatever page is on the screen, and after the failure the
// viewer stays on that page. F10 is then still needed to leave.
TEST_F(Help, PrintAbortedRewindsToPageOne) {
  writeHelp(helpFileText({{1000, numberedLines("line ", 30)}}));
  m_printer.failAtByte = 0;  // out of paper at once
  keys({kPgDn, functionKey(5), kF10});
  helpview(10, 1000);
  EXPECT_TRUE(shown("Printer Out of Paper. Print Aborted."));
  // Page 2, then page 1 printed (the print fails at once), then page 1 again.
  EXPECT_EQ(firstRows(), (std::vector<std::string>{"line 01", "line 16", "line 01", "line 01"}));
  EXPECT_EQ(m_printer.sent, "");
  // The printing flag must be cleared on the failed path as well, not just after a print that ran
  // to its end.
  EXPECT_FALSE(helpstate().printing);
}

}  // namespace
}  // namespace zd418
