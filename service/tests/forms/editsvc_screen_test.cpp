// The MIN/MAX bar, numeric entry, the pop-ups and the form services of the configuration
// screens, on the headless terminal with scripted keys.
#include "service/forms/editsvc.h"

#include <gtest/gtest.h>

#include <vector>

#include "service/forms/dispform.h"
#include "service/keyboard/keycode.h"
#include "service/screen/color.h"
#include "service/screen/dwindow.h"
#include "service/screen/window.h"
#include "service/state/shared.h"
#include "service/tests/support/ui_support.h"
#include "service/ui/status.h"
#include "service/ui/uistate.h"

namespace zd418 {
namespace {

using test::UiTest;

constexpr std::uint8_t kScaleLeft = 0xC3, kScaleRight = 0xB4, kMarker = 0xB1;

class ValueBar : public UiTest {
 protected:
  // The colour calls change the current attribute, so it is read and then set back to normal;
  // otherwise whatever a test draws next would be highlighted.
  int highAttr() {
    colorhigh();
    int a = screenstate().attr;
    colortext();
    return a;
  }
};

// The bar runs from column 10 to column 40, a span of 30 steps. The first argument asks for the
// whole scale, and the marker is drawn over it in the highlight colour.
TEST_F(ValueBar, DrawsScaleLimitsAndMarker) {
  valueentry(true, 10, 5, 0, 100, 50);
  EXPECT_EQ(ch(10, 5), kScaleLeft);
  EXPECT_EQ(ch(11, 5), 0xC4);
  EXPECT_EQ(ch(12, 5), 0xC5);
  EXPECT_EQ(ch(40, 5), kScaleRight);
  EXPECT_EQ(ch(25, 5), kMarker);  // 30 x 50 / 100 = 15
  EXPECT_EQ(attr(25, 5), highAttr());
  EXPECT_EQ(row(4).substr(9, 2), " 0");
  EXPECT_EQ(row(4).substr(38, 3), "100");
  EXPECT_EQ(row(6).substr(9, 3), "MIN");
  EXPECT_EQ(row(6).substr(37, 3), "MAX");
}

// The cell the marker leaves must get its own scale character back. Value 80 is column 10 + 24 =
// 34, an even step with 0xC5; value 50 was step 15, an odd one with 0xC4.
TEST_F(ValueBar, MovingTheMarkerRestoresTheScale) {
  valueentry(true, 10, 5, 0, 100, 50);
  valueentry(false, 10, 5, 0, 100, 80);
  EXPECT_EQ(ch(34, 5), kMarker);
  EXPECT_EQ(ch(25, 5), 0xC4);
  valueentry(false, 10, 5, 0, 100, 0);
  EXPECT_EQ(ch(10, 5), kMarker);
  EXPECT_EQ(ch(34, 5), 0xC5);
}

// The position is 30 x (value - lower) / (upper - lower), held between 0 and 30. Value 250 of 0 to
// 100 would be step 75 and stops at column 40; 0 in 20 to 80 would be step -10 and stops at column
// 10. Equal limits have no range to divide by and give column 10.
TEST_F(ValueBar, MarkerStaysOnTheScale) {
  struct Case {
    int lower, upper, value, col;
  } cases[] = {{10, 40, 40, 40}, {10, 40, 10, 10}, {10, 40, 25, 25}, {5, 5, 5, 10},
               {0, 100, 250, 40}, {20, 80, 0, 10}};
  for (const Case& c : cases) {
    freshCase();
    valueentry(true, 10, 5, c.lower, c.upper, c.value);
    EXPECT_EQ(ch(c.col, 5), kMarker) << c.lower << "-" << c.upper << " at " << c.value;
    EXPECT_EQ(ch(41, 5), ' ');
  }
}

// A full draw lays the scale over the old marker, so the marker must be put back even though its
// position has not changed.
TEST_F(ValueBar, RedrawKeepsTheMarkerAtTheSamePosition) {
  valueentry(true, 10, 5, 0, 100, 50);
  valueentry(true, 10, 5, 0, 100, 50);
  EXPECT_EQ(ch(25, 5), kMarker);
  valueentry2(true, 0, 30, 30);
  EXPECT_EQ(ch(55, 6), kMarker);  // column 25 + 30, row 6
}

class ValueEntry : public UiTest {
 protected:
  std::vector<Field> form() {
    std::vector<Field> f(1);
    f[0] = {.label = "Level ", .col = 2, .row = 10, .value = "  5", .editable = true};
    return f;
  }
};

// Typing replaces characters from the left, which is why "50" needs a blank after it to remove the
// old 5. An accepted number is stored right-aligned, as " 50". A rejected one leaves the field and
// the result as they were, with one beep and no key code.
TEST_F(ValueEntry, AcceptsANumberWithinTheLimits) {
  struct Case {
    const char* typed;
    int lower, upper;
    bool valid;
    const char* value;
    int result;
    std::uint8_t key;
    std::size_t beeps;
  } cases[] = {
      {"50 ", 0, 100, true, " 50", 50, kCodeEnter, 0},
      {"100", 0, 100, true, "100", 100, kCodeEnter, 0},
      {"10 ", 10, 100, true, " 10", 10, kCodeEnter, 0},
      {"200", 0, 100, false, "  5", 7, kCodeNone, 1},
      {"4  ", 10, 100, false, "  5", 7, kCodeNone, 1},   // below the lower limit
      {"300", 0, 400, false, "  5", 7, kCodeNone, 1},  // more than a byte holds
      {"55", 0, 100, false, "  5", 7, kCodeNone, 1},   // typed over "  5": 555
      {"x1 ", 0, 100, false, "  5", 7, kCodeNone, 1},
      {"", 0, 100, true, "  5", 7, kCodeEnter, 0},     // unchanged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    freshCase();
    selwindow(kWinWork);  // work area column c, row r is screen column c + 1, row r + 6
    std::vector<Field> f = form();
    text(c.typed);
    keys({kKeyEnter});
    std::uint8_t result = 7, key = 0;
    // Starting from the opposite value shows that the call sets the flag itself.
    bool valid = !c.valid;
    std::size_t before = m_term.beeps();
    // The result starts as 7, a value no accepted row expects, so the rows that still find 7 prove
    // that it was not written.
    valueedit(f, 1, c.lower, c.upper, result, key, valid, 15);
    EXPECT_EQ(valid, c.valid);
    EXPECT_EQ(f[0].value, c.value);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(m_term.beeps() - before, c.beeps);
    EXPECT_EQ(f[0].prompt, 6);
    EXPECT_EQ(row(16).substr(8, 3), c.value);  // the field is drawn again
  }
}

// Value 30 of 0 to 60 is step 15. The bar starts at column 25 and row 15 of the work area; the
// added 1 and 6 turn that into screen positions.
TEST_F(ValueEntry, ShowsTheAdjustPromptAndMovesTheBar) {
  selwindow(kWinWork);
  std::vector<Field> f = form();
  text("30 ");
  keys({kKeyEnter});
  std::uint8_t result = 0, key = 0;
  bool valid = false;
  valueedit(f, 1, 0, 60, result, key, valid, 15);
  EXPECT_TRUE(shown("Use UP / DOWN Arrows To Adjust Value."));
  EXPECT_EQ(ch(25 + 15 + 1, 15 + 6), kMarker);
}

// The pop-ups return nothing; a caller reads the answering key from the shared key code.
TEST_F(ValueEntry, PopupsAnswerWithTheirKey) {
  struct Case {
    void (*show)(int);
    const char* line;
  } cases[] = {{valuepopup, "Time Out Timer Expired."}, {stepwarn, "You Do Not Have Enough Memory"}};
  for (const Case& c : cases) {
    freshCase();
    keys({functionKey(2)});
    c.show(3);
    EXPECT_TRUE(shown(c.line)) << c.line;
    EXPECT_EQ(shared().keycode, kCodeF2);
  }
}

// The second request for 5 is skipped although 7 was shown in between, so the test is against the
// last number given to msgstep, not against lastmsg. After 0 and -1 the remembered number differs,
// and 5 is shown again.
TEST_F(ValueEntry, MsgstepShowsAMessageOnce) {
  msgstep(false, false, 5);
  EXPECT_EQ(uistate().lastmsg, 5);
  showmsg(false, false, 7);  // another message in between
  msgstep(false, false, 5);
  EXPECT_EQ(uistate().lastmsg, 7);
  msgstep(false, false, 0);
  EXPECT_EQ(uistate().lastmsg, 0);
  msgstep(false, false, -1);
  EXPECT_EQ(uistate().lastmsg, -1);
  msgstep(false, false, 5);
  EXPECT_EQ(uistate().lastmsg, 5);
}

class FormServices : public UiTest {
 protected:
  // One field for each layout: value after the label, below it, and below a rule. No window is
  // selected in the drawing tests, so form columns are screen columns, one more than the offset in
  // a row() string.
  std::vector<Field> form() {
    std::vector<Field> f(3);
    f[0] = {.label = "Power", .col = 1, .row = 3, .value = "  12"};
    f[1] = {.label = "Mode", .col = 20, .row = 3, .value = " ON", .layout = kLayoutBelow};
    f[2] = {.label = "Type", .col = 40, .row = 3, .value = "AB", .layout = kLayoutRule};
    return f;
  }
  int normalAttr() {
    colortext();
    return screenstate().attr;
  }
  int highAttr() {
    colorhigh();
    int a = screenstate().attr;
    colortext();
    return a;
  }
};

// The two leading blanks of "  12" become dots after "Power". The value under "Type" is centred by
// halves: 40 + 2 - 1 is column 41, offset 40, below the rule on row 4.
TEST_F(FormServices, SteplistDrawsDotLeadersOfInlineFields) {
  std::vector<Field> f = form();
  steplist(f, 1, 3, false);
  EXPECT_EQ(row(3).substr(0, 9), "Power..12");
  EXPECT_EQ(row(4).substr(21, 3), " ON");  // layout 1 keeps its blanks
  EXPECT_EQ(row(5).substr(40, 2), "AB");
}

// Rows 3 to 5 hold the labels, the rule and the values under them, so they must be empty together.
// The fields are marked hidden, but their values stay in the form.
TEST_F(FormServices, FieldwinErasesEveryLayoutAndHides) {
  std::vector<Field> f = form();
  listshow(f, 1, 3, false);
  fieldwin(f, 1, 3);
  for (int r = 3; r <= 5; ++r) EXPECT_EQ(row(r), std::string(80, ' ')) << r;
  for (const Field& x : f) EXPECT_EQ(x.state, kFieldHidden);
  EXPECT_EQ(f[0].value, "  12");
}

// The state is set by hand after drawing, so the first field is hidden in the form while still on
// the screen; that is what fieldclear has to wipe.
TEST_F(FormServices, FieldclearBlanksOnlyHiddenFields) {
  std::vector<Field> f = form();
  listshow(f, 1, 3, false);
  f[0].state = kFieldHidden;
  fieldclear(f, 1, 3);
  EXPECT_EQ(row(3).substr(0, 9), std::string(9, ' '));
  EXPECT_EQ(row(3).substr(19, 4), "Mode");
  EXPECT_EQ(f[0].label, "Power");
}

// A hidden field is passed over, so its label keeps the normal colour.
TEST_F(FormServices, Fieldhigh2HighlightsShownLabels) {
  std::vector<Field> f = form();
  listshow(f, 1, 3, false);
  f[1].state = kFieldHidden;
  fieldhigh2(f, 1, 3);
  EXPECT_EQ(attr(1, 3), highAttr());
  EXPECT_EQ(attr(20, 3), normalAttr());
  EXPECT_EQ(attr(40, 4), highAttr());  // the rule of a layout-2 field
}

class FieldPage : public FormServices {
 protected:
  std::vector<Field> editForm() {
    std::vector<Field> f(1);
    f[0] = {.label = "Name ", .col = 1, .row = 8, .value = "ABC ", .editable = true};
    return f;
  }
};

// X replaces the first character of "ABC ", and the difference from the stored value makes the
// call return true. Message 5 is put up first to show that the edit clears it.
TEST_F(FieldPage, ReportsAChangedText) {
  std::vector<Field> f = editForm();
  showmsg(false, false, 5);
  text("X");
  keys({kKeyEnter});
  std::string t;
  std::uint8_t key = 0;
  EXPECT_TRUE(fieldpage(f, 1, t, key, false, true));
  EXPECT_EQ(t, "XBC ");
  EXPECT_EQ(key, kCodeEnter);
  EXPECT_EQ(f[0].value, "ABC ");  // the caller checks and stores it
  EXPECT_EQ(uistate().lastmsg, 0);
}

// With the last argument false the edit starts from the caller's text instead of the field's
// value. Enter alone returns "QQQ ", padded to the four characters of the field, and this still
// counts as a change from "ABC ".
TEST_F(FieldPage, EditsARejectedTextAgain) {
  std::vector<Field> f = editForm();
  keys({kKeyEnter});
  std::string t = "QQQ";
  std::uint8_t key = 0;
  EXPECT_TRUE(fieldpage(f, 1, t, key, false, false));
  EXPECT_EQ(t, "QQQ ");
}

// Enter and Tab draw the field again in the normal colour, with the leading blank of " BC " as a
// dot. Up leaves it as the edit drew it, so neither sign may appear.
TEST_F(FieldPage, UnchangedTextRedrawsUnlessStepping) {
  struct Case {
    KeyWord k;
    std::uint8_t code;
    bool redrawn;
  } cases[] = {{kKeyEnter, kCodeEnter, true}, {extendedKey(scan::kUp), kCodeUp, false},
               {kKeyTab, kCodeTab, true}};
  for (const Case& c : cases) {
    freshCase();
    selwindow(kWinWork);
    std::vector<Field> f = editForm();
    f[0].value = " BC ";
    keys({c.k});
    std::string t;
    std::uint8_t key = 0;
    EXPECT_FALSE(fieldpage(f, 1, t, key, true, true));
    EXPECT_EQ(key, c.code);
    EXPECT_EQ(attr(2, 14) == normalAttr(), c.redrawn) << int(c.code);
    EXPECT_EQ(row(14).substr(6, 1) == ".", c.redrawn) << int(c.code);
  }
}

}  // namespace
}  // namespace zd418
