// The field editor (scripted keys: final text, ending key, beeps), form stepping and the
// drawing of forms by layout.
#include "service/forms/editform.h"

#include <gtest/gtest.h>

#include <vector>

#include "service/forms/dispform.h"
#include "service/keyboard/edit_tot.h"
#include "service/keyboard/keycode.h"
#include "service/pc/platform.h"
#include "service/screen/color.h"
#include "service/screen/dwindow.h"
#include "service/screen/window.h"
#include "service/tests/support/ui_support.h"
#include "service/ui/uistate.h"

namespace zd418 {
namespace {

using test::UiTest;

constexpr KeyWord kLeft = extendedKey(scan::kLeft);
constexpr KeyWord kRight = extendedKey(scan::kRight);
constexpr KeyWord kIns = extendedKey(scan::kIns);
constexpr KeyWord kDel = extendedKey(scan::kDel);

struct EditCase {
  const char* name;
  const char* initial;
  int width;
  bool upcase, editable;
  std::vector<KeyWord> keys;
  const char* text;      // final text
  std::uint8_t ending;   // ending key code
  std::size_t beeps;
};

// Makes one key word per character, then appends the ending key. The cast to an unsigned byte
// keeps a character above 127 from being widened as a negative number.
std::vector<KeyWord> typed(const char* s, KeyWord last) {
  std::vector<KeyWord> v;
  for (; *s; ++s) v.push_back(charKey(static_cast<std::uint8_t>(*s)));
  v.push_back(last);
  return v;
}

// The width and the cursor decide the results. Typing abcd into width 3 stores a, b and c; d then
// beeps because the cursor stands past the last cell. Three Rights over AB move the cursor to 2,
// then to 3, one past the text, and the third beeps. Ins on the second character of a full ABCD
// pushes D out and gives A BC.
const std::vector<EditCase>& editCases() {
  static const std::vector<EditCase> cases = {
      {"typing replaces from the start", "ABCDE", 5, false, true, typed("xy", kKeyEnter), "xyCDE",
       kCodeEnter, 0},
      {"short text padded to the width", "AB", 4, false, true, {kKeyEnter}, "AB  ", kCodeEnter, 0},
      {"upper-case flag", "", 3, true, true, typed("ab", kKeyTab), "AB ", kCodeTab, 0},
      {"full field replaces the last then beeps", "", 3, false, true, typed("abcd", kKeyEnter),
       "abc", kCodeEnter, 1},
      {"backspace at the start beeps", "AB", 2, false, true, {kKeyBackspace, kKeyEsc}, "AB",
       kCodeEsc, 1},
      {"backspace deletes before the cursor", "ABC", 3, false, true,
       {kRight, kRight, kKeyBackspace, kKeyEnter}, "AC ", kCodeEnter, 0},
      {"digits are typed into an editable field", "", 2, false, true, typed("82", kKeyEnter), "82",
       kCodeEnter, 0},
      {"8 ends a read-only field", "AB", 2, false, false, {charKey('8')}, "AB", kCodeEight, 0},
      {"2 ends a read-only field", "AB", 2, false, false, {charKey('2')}, "AB", kCodeTwo, 0},
      {"read-only field: arrows and typing beep", "AB", 2, false, false,
       {kLeft, kRight, charKey('x'), kKeyBackspace, kKeyEnter}, "AB", kCodeEnter, 4},
      {"left at the start beeps", "AB", 2, false, true, {kLeft, kKeyEnter}, "AB", kCodeEnter, 1},
      {"right stops one past the text", "AB", 2, false, true, {kRight, kRight, kRight, kKeyEnter},
       "AB", kCodeEnter, 1},
      {"typing one past the end beeps", "AB", 2, false, true, {kRight, kRight, charKey('x'), kKeyEnter},
       "AB", kCodeEnter, 1},
      {"Ins opens a blank at the cursor", "ABC", 4, false, true, {kIns, kKeyEnter}, " ABC",
       kCodeEnter, 0},
      {"Ins drops the last character of a full text", "ABCD", 4, false, true,
       {kRight, kIns, kKeyEnter}, "A BC", kCodeEnter, 0},
      {"Ins at the last position does nothing", "ABCD", 4, false, true,
       {kRight, kRight, kRight, kIns, kKeyEnter}, "ABCD", kCodeEnter, 0},
      {"Del deletes at the cursor", "ABC", 3, false, true, {kDel, kKeyEnter}, "BC ", kCodeEnter, 0},
      {"Del past the width beeps", "ABC", 3, false, true, {kRight, kRight, kRight, kDel, kKeyEnter},
       "ABC", kCodeEnter, 1},
      {"Del in a read-only field beeps", "ABC", 3, false, false, {kDel, kKeyEnter}, "ABC",
       kCodeEnter, 1},
      {"control characters are not typed", "AB", 2, false, true,
       {charKey(0x01), charKey(0x7F), kKeyEnter}, "AB", kCodeEnter, 2},
      {"Shift-Tab ends", "A", 1, false, true, {kKeyShiftTab}, "A", kCodeShiftTab, 0},
      {"F3 ends", "A", 1, false, true, {functionKey(3)}, "A", kCodeF3, 0},
      {"F10 ends", "A", 1, false, true, {functionKey(10)}, "A", kCodeF10, 0},
      {"Home ends", "A", 1, false, true, {extendedKey(scan::kHome)}, "A", kCodeHome, 0},
      {"up ends", "A", 1, false, true, {extendedKey(scan::kUp)}, "A", kCodeUp, 0},
      {"PgDn ends", "A", 1, false, true, {extendedKey(scan::kPgDn)}, "A", kCodePgDn, 0},
      {"Shift-F1 ends", "A", 1, false, true, {shiftFunctionKey(1)}, "A", kCodeShiftF1, 0},
      {"Shift-F10 and End beep", "A", 1, false, true,
       {shiftFunctionKey(10), extendedKey(scan::kEnd), kKeyEnter}, "A", kCodeEnter, 2},
  };
  return cases;
}

class EditField : public UiTest {};

TEST_F(EditField, Scripts) {
  for (const EditCase& c : editCases()) {
    SCOPED_TRACE(c.name);
    // The terminal's beep count runs on from case to case, so each case compares the difference
    // with its own expectation.
    std::size_t beepsBefore = m_term.beeps();
    for (KeyWord k : c.keys) keys({k});
    std::string text = c.initial;
    // No case expects kCodeNone, so a field that returned without setting the key would fail.
    std::uint8_t key = kCodeNone;
    editfield(text, true, c.upcase, c.editable, c.width, 3, 2, key);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(key, c.ending);
    EXPECT_EQ(m_term.beeps() - beepsBefore, c.beeps);
    // A leftover key would mean that the field ended before the intended key, even if text and
    // ending code happened to match.
    EXPECT_EQ(m_term.keysLeft(), 0u);
  }
}

TEST_F(EditField, DrawsOnBlackAndGreyWithTheCursorAtThePosition) {
  selwindow(kWinWork);
  keys({kRight, kKeyEnter});
  std::string text = "AB";
  std::uint8_t key = kCodeNone;
  // Both attributes are read from the screen state, so the checks follow the colours in use.
  // colorhigh comes last because its attribute must be the current one when editfield is called.
  colortext();
  const std::uint8_t normal = screenstate().attr;
  colorhigh();
  const std::uint8_t called = screenstate().attr;
  editfield(text, true, false, true, 4, 3, 2, key);
  // Work area column 3, row 2 is screen column 4, row 8.
  EXPECT_EQ(row(8).substr(3, 4), "AB  ");
  EXPECT_EQ(platform().video.cursorCol, 4);  // 0-based: position 2 of the field
  EXPECT_FALSE(platform().video.cursorVisible());  // hidden again when the field ends
  ASSERT_FALSE(m_term.frames().empty());
  EXPECT_TRUE(m_term.frames().back().cursorVisible());
  // Video cells are addressed by row and column from 0, so this is screen row 8, column 4, the
  // first cell of the field. 0x70 is black on light grey.
  EXPECT_EQ(m_term.frames().back().at(7, 3).attr, 0x70);  // while it waited for a key
  // Once the edit ended, the field stands in the colour it was called in: no field looks
  // as being edited while none is.
  for (int c = 4; c <= 7; ++c) EXPECT_EQ(attr(c, 8), called) << c;
  // The cells keep the colour of the call, but the current attribute goes back to normal text, not
  // to the highlight set before the call.
  EXPECT_EQ(screenstate().attr, normal);
}

TEST_F(EditField, HiddenEntryShowsBlanks) {
  selwindow(kWinWork);
  keys({kKeyEnter});
  std::string text = "SECRET";
  std::uint8_t key = kCodeNone;
  // The second argument is false here, which blanks the display only: the six characters remain in
  // the string.
  editfield(text, false, false, true, 6, 1, 1, key);
  EXPECT_EQ(row(7).substr(1, 6), "      ");
  EXPECT_EQ(text, "SECRET");
}

TEST_F(EditField, ArmedTimeOutEndsTheFieldAndDisarms) {
  settimeout(200);
  setedittimeout(true);
  // The key arrives before the limit and does not restart it: the clock is expected at 2000000,
  // not at 2500000. A limit of 200 thus stands for 2 seconds, or 10000 microseconds a unit.
  keyAt(charKey('x'), 500000);
  std::string text = "AB";
  std::uint8_t key = kCodeNone;
  editfield(text, true, false, true, 2, 1, 1, key);
  EXPECT_EQ(key, kCodeTimeout);
  EXPECT_EQ(text, "xB");
  EXPECT_EQ(m_clock.nowMicros(), 2000000);
  // The arming serves one field only, so a caller must arm again before the next.
  EXPECT_FALSE(edittimeoutarmed());
}

std::vector<Field> formOf(std::initializer_list<std::uint8_t> states) {
  std::vector<Field> f;
  for (std::uint8_t s : states) {
    Field x;
    x.state = s;
    f.push_back(x);
  }
  return f;
}

TEST(FormStepping, NextAndPreviousWrapAndPassOverFieldsNotNormal) {
  std::vector<Field> f = formOf({0, 1, 0, 2, 0});
  // Field numbers count from 1, so states 0, 1, 0, 2, 0 leave fields 1, 3 and 5 reachable. Next
  // from 1 passes over 2 to 3, next from 5 wraps to 1, and previous from 1 wraps to 5.
  struct Step {
    int from;
    bool forward;
    int to;
  } steps[] = {{1, true, 3}, {3, true, 5}, {5, true, 1}, {1, false, 5}, {5, false, 3}, {3, false, 1}};
  for (const Step& s : steps) {
    int i = s.from;
    if (s.forward) listnext(f, i, 5); else listprev(f, i, 5);
    EXPECT_EQ(i, s.to) << s.from << (s.forward ? " next" : " prev");
  }
}

// With no field in state 0 the search must give up after going round, or it would loop forever.
// The index stays at 2, though that field is itself not reachable.
TEST(FormStepping, AFormWithoutAReachableFieldStops) {
  std::vector<Field> f = formOf({1, 2, 1});
  int i = 2;
  listnext(f, i, 3);
  EXPECT_EQ(i, 2);
  listprev(f, i, 3);
  EXPECT_EQ(i, 2);
}

class FormDrawing : public UiTest {};

TEST_F(FormDrawing, LayoutsPlaceTheValue) {
  selwindow(kWinWork);
  std::vector<Field> f(4);
  f[0] = {.label = "Port: ", .col = 2, .row = 1, .value = "COM1"};
  f[1] = {.label = "Language", .col = 30, .row = 1, .value = "EN", .layout = kLayoutBelow};
  // The rule takes the row under the label and the value the row below that. The label is 7 wide
  // and the value 6, and half of each, rounded down, is 3, so the value starts at column 2 + 3 - 3
  // = 2.
  f[2] = {.label = "Colours", .col = 2, .row = 4, .value = "ABCDEF", .layout = kLayoutRule};
  f[3] = {.label = "Hidden", .col = 40, .row = 4, .value = "X", .state = kFieldHidden};
  listshow(f, 1, 4, false);
  // Work area column c, row r is screen column c + 1, row r + 6.
  EXPECT_EQ(row(7).substr(2, 10), "Port: COM1");
  EXPECT_EQ(attr(3, 7), platform().video.at(6, 2).attr);
  EXPECT_NE(attr(3, 7), attr(9, 7));  // label normal, value highlighted
  // The screen column is 30 + 4 + 1 = 35, which is index 34 in the row string.
  EXPECT_EQ(row(8).substr(34, 2), "EN");  // column 30 + 8 div 2
  EXPECT_EQ(row(10).substr(2, 7), "Colours");
  EXPECT_EQ(row(11).substr(2, 7), std::string(7, '\xC4'));
  EXPECT_EQ(row(12).substr(2, 6), "ABCDEF");  // column 2 + 3 - max(1, 3)
  EXPECT_EQ(row(10).find("Hidden"), std::string::npos);
  EXPECT_EQ(valuepos(f[2]).col, 2);

  f[0].value = "COM2";
  f[0].label = "Other ";
  // With the last argument true only the value is redrawn, so the old label stays beside the new
  // value.
  listshow(f, 1, 1, true);
  EXPECT_EQ(row(7).substr(2, 10), "Port: COM2");
}

TEST_F(FormDrawing, FieldhighShowsANewPromptOnceAndEditsACopy) {
  selwindow(kWinWork);
  std::vector<Field> f(1);
  f[0] = {.label = "Name ", .col = 1, .row = 1, .value = "AB", .editable = true, .prompt = 1};
  keys({charKey('z'), kKeyEnter});
  std::string text;
  std::uint8_t key = kCodeNone;
  fieldhigh(f, 1, key, text);
  EXPECT_EQ(text, "zB");
  // The edit lands in text alone, so a caller that wants to keep it must store it in the field.
  EXPECT_EQ(f[0].value, "AB");
  EXPECT_EQ(key, kCodeEnter);
  EXPECT_EQ(uistate().lastprompt, 1);
  EXPECT_EQ(uistate().promptbuf[0], "Select Function Key F1 - F10.");

  // A marker in the buffer shows whether the prompt is written again; the second call finds
  // lastprompt already 1 and leaves the buffer alone.
  uistate().promptbuf[0] = "changed by the screen";
  keys({kKeyEnter});
  fieldhigh(f, 1, key, text);
  EXPECT_EQ(uistate().promptbuf[0], "changed by the screen");  // same prompt: not shown again
}

}  // namespace
}  // namespace zd418
