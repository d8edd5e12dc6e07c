// Whole-number entry on the headless terminal: accepted and refused entries with their
// messages, beeps and the field shown again, and the number reader's table.
#include "service/forms/encint.h"

#include <gtest/gtest.h>

#include <vector>

#include "service/keyboard/keycode.h"
#include "service/screen/dwindow.h"
#include "service/ui/uistate.h"
#include "service/tests/support/ui_support.h"

namespace zd418 {
namespace {

using test::UiTest;

// Checks whole-number entry from the number reader up to a form field on the headless terminal.
// The reader turns a text into an optional number, and encint adds the limits, the message, the
// beep and the redrawing of the field. Keystrokes are queued before the call, which then reads
// them up to Enter. Blanks around the digits are accepted, but not between them, and more digits
// than the maximum give no number. As a minus sign is refused too, -1 can stand for no number in
// the tables.
TEST(WholeNumber, ReadsDigitsWithBlanksAround) {
  struct Case {
    const char* text;
    int maxDigits;
    int value;  // -1: no number
  } cases[] = {{"12", 5, 12},   {"  7 ", 5, 7},   {"007", 5, 7},     {"99999", 5, 99999},
               {"123456", 5, -1}, {"1 2", 5, -1}, {"", 5, -1},       {"   ", 5, -1},
               {"-3", 5, -1},   {"1A", 5, -1},    {"100", 2, -1},    {"99", 2, 99}};
  for (const Case& c : cases) {
    std::optional<int> v = wholenumber(c.text, c.maxDigits);
    EXPECT_EQ(v.value_or(-1), c.value) << '"' << c.text << '"';
  }
}

// The width is a minimum: 1234 in three places keeps its four digits and is not cut.
TEST(WholeNumber, RightJustifies) {
  EXPECT_EQ(rightnumber(5, 3), "  5");
  EXPECT_EQ(rightnumber(123, 3), "123");
  EXPECT_EQ(rightnumber(1234, 3), "1234");
}

class EncInt : public UiTest {};

// An accepted entry is written back right-justified, so "1" with two blanks becomes "  1". Enter
// alone leaves the field unchanged, yet still reports the Enter key. A refusal reports no key and
// keeps both the old text and the old number, whether the entry is out of range, not a number or
// blank.
TEST_F(EncInt, TakesNumbersWithinTheLimitsAndRefusesTheRest) {
  struct Case {
    const char* typed;  // typed over the field "  5" (width 3)
    int lower, upper;
    EntryResult result;
    const char* value;
    int number;
    std::uint8_t key;
    std::size_t beeps;
  } cases[] = {
      {" 12", 1, 99, EntryResult::kTaken, " 12", 12, kCodeEnter, 0},
      {"99 ", 1, 99, EntryResult::kTaken, " 99", 99, kCodeEnter, 0},
      {"1  ", 1, 99, EntryResult::kTaken, "  1", 1, kCodeEnter, 0},
      {"0  ", 1, 99, EntryResult::kRefused, "  5", 5, kCodeNone, 1},
      {"100", 1, 99, EntryResult::kRefused, "  5", 5, kCodeNone, 1},
      {"1X ", 1, 99, EntryResult::kRefused, "  5", 5, kCodeNone, 1},
      {"   ", 1, 99, EntryResult::kRefused, "  5", 5, kCodeNone, 1},
      {"", 1, 99, EntryResult::kUnchanged, "  5", 5, kCodeEnter, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    freshCase();
    selwindow(kWinWork);
    std::vector<Field> f(1);
    f[0] = {.label = "Name", .col = 2, .row = 4, .value = "  5", .editable = true, .prompt = 31};
    // The input is queued first, since encint takes its keys while it runs.
    text(c.typed);
    keys({kKeyEnter});
    // Matches the field's starting text, so a refused or unchanged entry must leave 5 here.
    int number = 5;
    std::uint8_t key = 0;
    std::size_t before = m_term.beeps();
    EXPECT_EQ(encint(f, 1, c.lower, c.upper, 20, number, key), c.result);
    EXPECT_EQ(f[0].value, c.value);
    EXPECT_EQ(number, c.number);
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(m_term.beeps() - before, c.beeps);
    // The expected place is worked out from the form: row 4 plus the window's offset of 6, and
    // column 2 plus the four characters of the label. This catches a refused entry that stays on
    // the screen although the field holds the old value.
    EXPECT_EQ(row(4 + 6).substr(2 + 4, 3), c.value);
    // Compares two conditions, so the message must appear on a refusal and must not appear
    // otherwise.
    EXPECT_EQ(uistate().lastmsg == 20, c.result == EntryResult::kRefused);
  }
}

// Tells the two texts apart: the prompt comes from the field's own number 31, the refusal from the
// number 61 passed to the call. Entering 200 with limits 1-16 brings up both.
TEST_F(EncInt, ShowsTheFieldPromptAndTheMessageGiven) {
  selwindow(kWinWork);
  std::vector<Field> f(1);
  f[0] = {.label = "Go To: ", .col = 2, .row = 2, .value = "   ", .editable = true, .prompt = 31};
  text("200");
  keys({kKeyEnter});
  int number = 1;
  std::uint8_t key = 0;
  EXPECT_EQ(encint(f, 1, 1, 16, 61, number, key), EntryResult::kRefused);
  EXPECT_TRUE(shown("Enter MODE #."));
  EXPECT_NE(row(4).find("Not A Valid Mode."), std::string::npos);  // the message area
}

}  // namespace
}  // namespace zd418
