// Pop-up boxes (geometry by height, answer rows and accepted keys by kind, what is restored),
// the error-number pop-up, and the message and prompt areas (repeat, blink, time-out).
#include "service/ui/pop.h"

#include <gtest/gtest.h>

#include <vector>

#include "service/keyboard/keycode.h"
#include "service/screen/dwindow.h"
#include "service/screen/window.h"
#include "service/state/shared.h"
#include "service/tests/support/screen_support.h"
#include "service/tests/support/ui_support.h"
#include "service/ui/mem_warn.h"
#include "service/ui/status.h"
#include "service/ui/uistate.h"

namespace zd418 {
namespace {

using test::rowBytes;
using test::UiTest;

// Checks pop-up boxes, messages and prompts by queueing the answer keys, calling the function
// under test and then looking at what it left. The keys come first because a box waits for an
// accepted key before it returns. By then the screen has been restored, so the box itself is read
// from the terminal's last frame, while row and screen give the restored state. The accepted key
// is found in shared().keycode, and refused ones show up as beeps.
class Popup : public UiTest {
 protected:
  // Fills the work area with dots so that what the box covers and restores can be seen.
  void dotted() {
    // The dots must also reach the cells outside the work area, so the full-screen window is
    // selected for the filling and the work window put back afterwards.
    selwindow(kWinScreen);
    for (int r = 1; r <= 25; ++r) {
      gotoxy(1, r);
      // Row 25 gets one dot fewer, because filling its last cell could scroll the screen.
      writestr(std::string(r == 25 ? 79 : 80, '.'));
    }
    selwindow(kWinWork);
  }
  const Video& boxFrame() const { return m_term.lastFrame(); }
};

struct GeometryCase {
  const char* line3;
  const char* line4;
  int height;
};

TEST_F(Popup, GeometryFollowsTheNumberOfLines) {
  const GeometryCase cases[] = {{"", "", 5}, {"three", "", 6}, {"three", "four", 7}};
  for (const GeometryCase& c : cases) {
    SCOPED_TRACE(c.height);
    dotted();
    keys({functionKey(2)});
    popup("first line", "second", c.line3, c.line4, 0, 3);
    const Video& v = boxFrame();
    // The height counts the rows inside the frame. With the top border in row 11, height 5 puts
    // the bottom border in row 17 and height 7 in row 19.
    int bottom = c.height + 12;
    // at() takes row and column from 0 while rowBytes takes the row from 1. The four codes are the
    // single-line corners of the DOS character set.
    EXPECT_EQ(v.at(10, 19).ch, 0xDA);  // column 20, row 11
    EXPECT_EQ(v.at(10, 60).ch, 0xBF);  // column 61
    EXPECT_EQ(v.at(bottom - 1, 19).ch, 0xC0);
    EXPECT_EQ(v.at(bottom - 1, 60).ch, 0xD9);
    EXPECT_EQ(v.at(bottom, 19).ch, '.');  // below the box
    EXPECT_EQ(v.at(10, 18).ch, '.');      // left of it
    EXPECT_EQ(v.at(10, 61).ch, '.');      // right of it
    // The text is centred in the 40 inside columns: ten characters start at inside column 16,
    // which is offset 15 here.
    EXPECT_EQ(rowBytes(v, 13).substr(20, 40).find("first line"), 15u);  // 21 - 10 div 2
    // Six characters start at inside column 21 - 3 = 18, which is offset 37 of the whole row.
    EXPECT_EQ(rowBytes(v, 14).substr(37, 6), "second");
    // This cell is the first letter of "first line", at offset 20 + 15.
    EXPECT_EQ(v.at(12, 35).attr, 0x4F);  // highlight colour 15 on red
    // Answer rows: the last inside row and the bottom border, from inside column 2.
    EXPECT_EQ(rowBytes(v, bottom - 1).substr(21, 38), "                  F2                  ");
    // The second answer row is written over the bottom border, so the keys and their meanings take
    // no additional row.
    EXPECT_EQ(rowBytes(v, bottom).substr(21, 38), "               CONTINUE               ");
    EXPECT_EQ(v.at(bottom - 1, 21).attr, 0x70);
    if (c.height == 7) {
      EXPECT_NE(rowBytes(v, 16).find("four"), std::string::npos);
    }
  }
}

TEST_F(Popup, RestoresTheScreenAndThePromptLines) {
  dotted();
  uistate().promptbuf = {"Enter the value", "and press Enter"};
  // Number -1 draws the text held in promptbuf instead of a numbered prompt.
  showprompt(-1);
  std::string before = screen();
  keys({functionKey(10)});
  popup("one", "two", "three", "", 1, 3);
  // The box's own prompt is gone from the screen by now; shown finds it among what was displayed
  // earlier.
  EXPECT_TRUE(shown("Press F10 To Abort."));
  // The buffer has to survive as well as the screen, or a later redraw would bring up the wrong
  // prompt.
  EXPECT_EQ(uistate().promptbuf[0], "Enter the value");
  EXPECT_EQ(row(2).substr(41, 15), "Enter the value");
  std::string after = screen();
  // Everything but the message area (blanked) is as before.
  for (int r = 1; r <= 25; ++r) {
    if (r == 4 || r == 5) continue;
    // screen() uses 81 bytes a row, 80 cells and a separator, so row r starts at (r - 1) * 81.
    EXPECT_EQ(after.substr(static_cast<std::size_t>(r - 1) * 81, 80),
              before.substr(static_cast<std::size_t>(r - 1) * 81, 80)) << "row " << r;
  }
  EXPECT_EQ(row(4).substr(41, 38), std::string(38, ' '));
}

struct KindCase {
  int kind;
  std::vector<KeyWord> keys;
  std::uint8_t closedWith;
  // One beep is expected for each refused key before the one that closes the box.
  std::size_t beeps;
  const char* answers;  // the second answer row
  const char* prompt;
};

TEST_F(Popup, AcceptedKeysAndAnswersByKind) {
  // The answer row does not tell the whole rule: kind 4 offers only ABORT but also closes on F2.
  // Kinds 1 and 5 share an answer row and differ in the prompt, and the unusual kind -7 shows the
  // same texts as kind 5.
  const KindCase cases[] = {
      {-1, {functionKey(3), functionKey(10)}, kCodeF10, 1, "   CONTINUE                 QUIT      ",
       "Press F2 To Continue."},
      {-1, {functionKey(2)}, kCodeF2, 0, "   CONTINUE                 QUIT      ",
       "Press F2 To Continue."},
      {0, {functionKey(10), shiftFunctionKey(10), functionKey(2)}, kCodeF2, 2,
       "               CONTINUE               ", "Press F2 To Continue."},
      {1, {shiftFunctionKey(10), functionKey(10)}, kCodeF10, 1,
       "   CONTINUE                ABORT      ", "Press F10 To Abort."},
      {2, {functionKey(2)}, kCodeF2, 0, "     RETRY                 ABORT      ",
       "Press F2 To Retry Or"},
      {3, {functionKey(2), kKeyEnter, functionKey(10)}, kCodeF10, 2,
       "                 ABORT                ", "Press F10 To Abort."},
      {4, {shiftFunctionKey(10)}, kCodeShiftF10, 0, "                 ABORT                ",
       "Press F10 To Abort."},
      {4, {functionKey(2)}, kCodeF2, 0, "                 ABORT                ",
       "Press F10 To Abort."},
      {5, {shiftFunctionKey(10), functionKey(10)}, kCodeF10, 1,
       "   CONTINUE                ABORT      ", "Press F2 To Continue."},
      {-7, {functionKey(2)}, kCodeF2, 0, "   CONTINUE                ABORT      ",
       "Press F2 To Continue."},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.kind);
    // The beep count runs on through the loop, so each case is measured from its own start.
    std::size_t beepsBefore = m_term.beeps();
    for (KeyWord k : c.keys) keys({k});
    popup("line", "", "", "", c.kind, 3);
    EXPECT_EQ(shared().keycode, c.closedWith);
    EXPECT_EQ(m_term.beeps() - beepsBefore, c.beeps);
    // A key left over would mean the box closed too early, and it would spill into the next case.
    EXPECT_EQ(m_term.keysLeft(), 0u);
    // Without a third and fourth line the height is 5, so the second answer row is row 17.
    EXPECT_EQ(rowBytes(boxFrame(), 17).substr(21, 38), c.answers);
    // Result 0 demands that the prompt start at the left edge of its area, not merely occur in it.
    EXPECT_EQ(rowBytes(boxFrame(), 2).substr(41, 38).find(c.prompt), 0u);
    if (c.beeps > 0) {
      EXPECT_TRUE(shown("Key Not Defined.  See Menu Below."));
    }
  }
}

TEST_F(Popup, TablePopupShowsItsLines) {
  keys({functionKey(10)});
  EXPECT_EQ(showpopup(21, 3, 3), kCodeF10);
  EXPECT_EQ(shared().keycode, kCodeF10);
  EXPECT_TRUE(shown("A CodePlug Must Be READ"));
  EXPECT_TRUE(shown("Before CHANGE/VIEW."));
  EXPECT_EQ(popuptext(23)[1], "Press F2 to Continue.");
}

TEST_F(Popup, MemwarnAndMdferror) {
  // memwarn must refuse F10 and close on F2, as the key code checked below shows.
  keys({functionKey(10), functionKey(2)});
  memwarn(3);
  EXPECT_TRUE(shown("There Is Insufficient Memory"));
  EXPECT_EQ(shared().keycode, kCodeF2);
  keys({functionKey(2)});
  // F2 makes the result true, F10 false.
  EXPECT_TRUE(mdferror());
  EXPECT_TRUE(shown("Model Definition File"));
  keys({functionKey(10)});
  EXPECT_FALSE(mdferror());
}

TEST_F(Popup, ErrorNumberTexts) {
  // Neighbouring numbers pin down where a text changes: 12 still reports the bus but 13 an abort,
  // and 71 still reports the code plug but 72 an abort. Number 0 gives the abort text too.
  struct {
    int n;
    const char* line2;
  } cases[] = {{1, "Serial Bus Error"},        {12, "Serial Bus Error"},
               {13, "Operation Was Aborted"},  {15, "Model Numbers Do Not Match"},
               {21, "Radio Not Supported"},    {22, "Blank Board - Not Initialized"},
               {30, "Serial Number Does Not Match Radio"}, {40, "Invalid EEPROM Size Code"},
               {51, "Radio Code Plug Error"},  {59, "Radio Code Plug Error"},
               {71, "Radio Code Plug Error"},  {72, "Operation Was Aborted"},
               {90, "Bad Frequency"},          {91, "Invalid DXQ Code"},
               {92, "Missing Emergency Tx Signaling System"}, {0, "Operation Was Aborted"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    keys({functionKey(2), functionKey(10)});  // kind 3: F2 is refused
    errnum(c.n, 3);
    const Video& v = boxFrame();
    EXPECT_NE(rowBytes(v, 13).find("Error Number " + std::to_string(c.n) + " Has Occurred:"),
              std::string::npos);
    EXPECT_NE(rowBytes(v, 14).find(c.line2), std::string::npos);
    EXPECT_EQ(shared().keycode, kCodeF10);
  }
  keys({functionKey(10)});
  errnum(5, 3);
  EXPECT_NE(rowBytes(boxFrame(), 16).find("Check QVB, power, cables, & connections."),
            std::string::npos);
  std::size_t frames = m_term.frames().size();
  // Number -1 means no error: nothing is drawn, and no key is queued because none is awaited.
  errnum(-1, 3);
  EXPECT_EQ(m_term.frames().size(), frames);
}

using Messages = UiTest;

TEST_F(Messages, SameMessageTwiceIsDrawnOnce) {
  showmsg(false, false, 7);
  EXPECT_EQ(row(4).substr(41, 33), "Key Not Defined.  See Menu Below.");
  selwindow(kWinMessage);
  // Wiping the area by hand makes a redraw visible: the row stays blank only if the repeated call
  // draws nothing.
  clrwin();
  showmsg(false, false, 7);
  EXPECT_EQ(row(4).substr(41, 33), std::string(33, ' '));
  showmsg(false, false, 8);
  EXPECT_EQ(row(5).substr(41, 23), " Performed In Sequence.");
  uistate().msgbuf = {"Own text", ""};
  // With -1 the text comes from msgbuf.
  showmsg(false, false, -1);
  showmsg(false, false, -1);
  EXPECT_EQ(row(4).substr(41, 8), "Own text");
  EXPECT_EQ(screenstate().left, 1);  // back in the work area
  EXPECT_EQ(screenstate().top, 6);
}

TEST_F(Messages, BlinkingAndTimedMessages) {
  showmsg(true, false, 1);
  // 0x9F is 0x80 for blinking, 0x10 for the blue background and 15 for the text.
  EXPECT_EQ(attr(42, 4), 0x9F);  // colour 15 + blink on blue
  std::int64_t before = m_clock.nowMicros();
  showmsg(false, true, 7);
  // The exact two seconds can be expected because they are measured on the fixture's clock.
  EXPECT_EQ(m_clock.nowMicros() - before, 2000000);
  EXPECT_TRUE(shown("Key Not Defined."));
  // A timed message removes itself, so only the earlier frames still hold it.
  EXPECT_EQ(row(4).substr(41, 38), std::string(38, ' '));
}

TEST_F(Messages, PromptsAndTheirBuffers) {
  showprompt(29);
  EXPECT_EQ(row(2).substr(41, 20), "Press F2 To Retry Or");
  EXPECT_EQ(row(3).substr(41, 20), " Press F10 To Abort.");
  // Number 0 blanks the prompt area.
  showprompt(0);
  EXPECT_EQ(row(2).substr(41, 20), std::string(20, ' '));
  std::string a, b;
  getprompt(29, a, b);
  EXPECT_EQ(b, " Press F10 To Abort.");
  getmsg(8, a, b);
  EXPECT_EQ(a, "Replacement Procedures Must Be");
}

}  // namespace
}  // namespace zd418
