// Stepping with limits and wrap, lists of allowed texts, text services, codes and signalling
// names, accessory defaults.
#include "service/forms/editsvc.h"

#include <gtest/gtest.h>

#include <vector>

#include "service/codeplug/workmodel.h"
#include "service/keyboard/keycode.h"
#include "service/program/context.h"
#include "service/state/shared.h"
#include "service/tests/support/ui_support.h"
#include "service/ui/uistate.h"

namespace zd418 {
namespace {

using test::UiTest;

// Exercises the form editing services on number stepping, lists of allowed texts, text and code
// conversion, signalling names and accessory defaults. Number stepping gets its key as an argument
// and changes the value in place, while list stepping reads the key from the shared state and
// rewrites the text of the field. Results that are not returned are read back from the beep
// counter of the terminal, the last message number in the UI state, or the codeplug model. Tests
// that touch the model need its memory allocated first, which their fixture does after a context
// reset.
class Stepping : public UiTest {};

// The fast keys are expected to move about a tenth of the range in whole steps. Over 0-255 by 1
// that is 25. Over 0-100 by 3 it is 12, the first multiple of 3 not below 10. Over 0-5 a tenth is
// less than one step, so a single step is taken and 2 becomes 3.
TEST_F(Stepping, StepshowLimitsWrapAndFastKeys) {
  struct Case {
    const char* name;
    std::uint8_t key;
    int lower, upper, step;
    bool wrap, messages;
    int from, to;
    std::size_t beeps;
    int msg;  // status message shown last (-9999: none)
  } cases[] = {
      {"up by the step", kCodeUp, 0, 10, 2, false, true, 4, 6, 0, 0},
      {"up to upper exactly", kCodeUp, 0, 10, 2, false, true, 8, 10, 0, 0},
      {"up past upper clamps", kCodeUp, 0, 10, 2, false, true, 9, 10, 1, 13},
      {"up past upper wraps silently", kCodeUp, 0, 10, 2, true, true, 9, 0, 0, -9999},
      {"down by the step", kCodeDown, 3, 10, 1, false, true, 5, 4, 0, 0},
      {"down past lower clamps", kCodeDown, 3, 10, 2, false, true, 4, 3, 1, 12},
      {"down past lower wraps", kCodeDown, 3, 10, 2, true, false, 4, 10, 0, -9999},
      {"clamp without messages still beeps", kCodeUp, 0, 10, 1, false, false, 10, 10, 1, -9999},
      {"fast up over 0-255", kCodeEight, 0, 255, 1, false, false, 0, 25, 0, -9999},
      {"fast down over 0-255", kCodeTwo, 0, 255, 1, false, false, 100, 75, 0, -9999},
      {"fast up over 0-100 by 3", kCodeEight, 0, 100, 3, false, false, 0, 12, 0, -9999},
      {"fast step over a small range", kCodeEight, 0, 5, 1, false, false, 2, 3, 0, -9999},
      {"a step of 0 counts as 1", kCodeUp, 0, 5, 0, false, false, 2, 3, 0, -9999},
      {"other keys change nothing", kCodeEnter, 0, 10, 1, false, true, 10, 10, 0, -9999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows that expect -9999 follow rows that left 12 or 13 behind, so the last message number has
    // to be back at its no-message value before each row.
    freshCase();
    // Taken after the reset and compared as a difference, so the check does not depend on where
    // the beep counter starts.
    std::size_t before = m_term.beeps();
    std::uint16_t v = static_cast<std::uint16_t>(c.from);
    stepshow(c.key, c.lower, c.upper, c.step, c.wrap, c.messages, v);
    EXPECT_EQ(v, c.to);
    EXPECT_EQ(m_term.beeps() - before, c.beeps);
    // With messages on, a step that stays within the limits shows message 0, and a clamp shows 13
    // at the upper or 12 at the lower limit. A wrap shows none, even with messages on.
    EXPECT_EQ(uistate().lastmsg, c.msg);
  }
}

// Both calls start on the limit itself, so the value cannot move and the clamp has to report it.
// The texts are looked for on the screen, which ties the message numbers of the table above to
// their wording.
TEST_F(Stepping, ClampShowsTheLimitMessage) {
  std::uint16_t v = 10;
  stepshow(kCodeUp, 0, 10, 1, false, true, v);
  EXPECT_NE(screen().find("Adjustment At MAXIMUM Value."), std::string::npos);
  // The assignment yields v itself, so the service still gets a reference to the variable, now set
  // to the lower limit 5.
  stepdown(kCodeDown, 5, 10, v = 5);
  EXPECT_NE(screen().find("Adjustment At MINIMUM Value."), std::string::npos);
}

// The key decides the direction in both services and the names do not: stepup also steps down and
// stepdown also steps up. They differ at the limits, where the first wraps and the second clamps
// with a beep.
TEST_F(Stepping, StepupWrapsAndStepdownClamps) {
  std::uint16_t v = 9;
  stepup(kCodeUp, 1, 9, v);
  EXPECT_EQ(v, 1);
  stepup(kCodeDown, 1, 9, v);
  EXPECT_EQ(v, 9);
  std::size_t before = m_term.beeps();
  // Going up from 9 would pass the upper limit, so the value stays 9 and one beep is added.
  stepdown(kCodeUp, 1, 9, v);
  EXPECT_EQ(v, 9);
  EXPECT_EQ(m_term.beeps() - before, 1u);
}

// Steps by 2 within 1-11. From 9 the step lands on 11 and is kept, but from 11 it would give 13
// and goes to 1. Down from 1 goes to 11. The last row starts at 12, already above the range, and
// also comes back to 1.
TEST(StepWrap, GrowsShrinksAndWraps) {
  struct Case {
    int from;
    bool up;
    int to;
  } cases[] = {{3, true, 5}, {9, true, 11}, {11, true, 1}, {3, false, 1}, {1, false, 11}, {12, true, 1}};
  for (const Case& c : cases) {
    std::uint16_t w = static_cast<std::uint16_t>(c.from);
    stepwrap(w, c.up, 1, 11, 2);
    EXPECT_EQ(w, c.to) << c.from << (c.up ? " up" : " down");
  }
}

// Gives the model tests five modes with no terminal behind them. Later tests use it just for the
// allocated model, not for stepping.
class ModeStepping : public ::testing::Test {
 protected:
  void SetUp() override {
    resetContext();
    // The model's parts are reached through pointers right after this. A fatal failure here leaves
    // SetUp, and the framework then skips the test body, so nothing runs on a model that was not
    // allocated.
    ASSERT_TRUE(memalloc());
    cpmodel().cpmain->modeCount = 5;
  }
  void TearDown() override { resetContext(); }
  // The mode number is used directly as the slot index. Marks add up: a slot already marked stays
  // marked until a test clears it.
  void present(std::initializer_list<int> modes) {
    for (int m : modes) cpmodel().cplists->slots[static_cast<std::size_t>(m)].present = 1;
  }
};

// The starting mode need not be present itself: from 4, which is absent, the search goes down past
// 3 to 2. From 5 upwards it passes the mode count, goes on at 1 and stops at 2.
TEST_F(ModeStepping, StepsToTheNextPresentModeWithWrap) {
  present({2, 5});
  struct Case {
    int from;
    bool up;
    int to;
  } cases[] = {{2, true, 5}, {5, true, 2}, {2, false, 5}, {4, false, 2}, {1, true, 2}};
  for (const Case& c : cases) {
    std::uint16_t m = static_cast<std::uint16_t>(c.from);
    bool found = false;
    steptext(c.up, m, found);
    EXPECT_TRUE(found);
    EXPECT_EQ(m, c.to) << c.from;
  }
}

// The search may come back to its starting point and accept it, so a single present mode counts as
// found. With that mode removed the search must still end, and report nothing.
TEST_F(ModeStepping, OnlyModeComesBackToItselfAndNoneIsNotFound) {
  present({3});
  std::uint16_t m = 3;
  bool found = false;
  steptext(true, m, found);
  EXPECT_TRUE(found);
  EXPECT_EQ(m, 3);
  cpmodel().cplists->slots[3].present = 0;
  steptext(true, m, found);
  // The flag is still true from the call before, so this also proves that the service writes it
  // when nothing is found.
  EXPECT_FALSE(found);
  // With a count of 0 there is nothing to search, and the mode passed in must stay as it was.
  cpmodel().cpmain->modeCount = 0;
  m = 1;
  steptext(true, m, found);
  EXPECT_FALSE(found);
  EXPECT_EQ(m, 1);
}

// The value is multiplied by the scale before formatting, so 146520 with 0.001 reads 146.520. A
// width of 0 adds no padding. In the width 10 row the padded text would be four blanks and 12.000,
// and the cut to 8 characters drops the last two zeros.
TEST(StepField, FormatsJustifiesAndLimits) {
  struct Case {
    double scale;
    const char* format;
    int width;
    bool right;
    double value;
    const char* text;
  } cases[] = {
      {1.0, "%.1f", 6, true, 2.5, "   2.5"},
      {1.0, "%.1f", 6, false, 2.5, "2.5   "},
      {0.001, "%.3f", 0, false, 146520.0, "146.520"},
      {1.0, "%.3f", 10, true, 12.0, "    12.0"},  // only 8 characters kept
      {1.0, "%d", 4, true, 3.0, ""},             // not a floating conversion
      {1.0, "%f%f", 4, true, 3.0, ""},
      {1.0, "%s", 4, true, 3.0, ""},
      {1.0, "no conversion", 4, true, 3.0, ""},
  };
  for (const Case& c : cases) {
    // Starts with old text so that a refused format is seen to empty the destination instead of
    // leaving it.
    std::string dest = "old";
    stepfield(c.scale, c.format, c.width, c.right, c.value, dest);
    EXPECT_EQ(dest, c.text) << c.format << " " << c.value;
  }
}

// The last entry lies outside the 0-3 range the form below sets, so a step that ignored the range
// of the field would reach it.
const std::vector<std::string> kAllowed = {"Off   ", "Short ", "Medium", "Long  ", "Other"};

class ListStepping : public UiTest {
 protected:
  // Two fields are built because the service counts fields from 1: field 2 in the calls is f[1]
  // here. The list range, in contrast, counts from 0, so 0 to 3 covers "Off" to "Long".
  std::vector<Field> form() {
    std::vector<Field> f(2);
    f[1].value = "Short ";
    setlistrange(f[1], 0, 3);
    return f;
  }
};

// Wrapping happens at the ends of the field's range, not of the list: up from "Long" gives "Off"
// and skips "Other". The last row shows that a text without its padding is still recognised, and
// that the 2 key steps down like the down key.
TEST_F(ListStepping, StepsThroughTheFieldsRangeWithWrap) {
  struct Case {
    const char* from;
    std::uint8_t key;
    const char* to;
  } cases[] = {{"Short ", kCodeUp, "Medium"}, {"Long  ", kCodeUp, "Off   "},
               {"Off   ", kCodeDown, "Long  "}, {"Off", kCodeTwo, "Long  "}};
  for (const Case& c : cases) {
    std::vector<Field> f = form();
    f[1].value = c.from;
    // The key is not an argument here, so it has to be in the shared state before the call.
    shared().keycode = c.key;
    bool found = false;
    std::size_t before = m_term.beeps();
    stephelp(f, 2, 5, kAllowed, found);
    EXPECT_TRUE(found) << c.from;
    EXPECT_EQ(f[1].value, c.to) << c.from;
    EXPECT_EQ(m_term.beeps(), before);
  }
}

// The third argument is the number of the message to show when the step is refused, hence 5 and
// then 9. In both cases the field keeps its text.
TEST_F(ListStepping, OtherKeyOrUnknownTextBeepsWithTheMessage) {
  std::vector<Field> f = form();
  shared().keycode = kCodeEnter;
  bool found = false;
  stephelp(f, 2, 5, kAllowed, found);
  EXPECT_EQ(f[1].value, "Short ");
  EXPECT_EQ(uistate().lastmsg, 5);
  EXPECT_EQ(m_term.beeps(), 1u);
  f[1].value = "Other";  // in the list but outside the field's range
  shared().keycode = kCodeUp;
  stephelp(f, 2, 9, kAllowed, found);
  EXPECT_FALSE(found);
  EXPECT_EQ(f[1].value, "Other");
  EXPECT_EQ(uistate().lastmsg, 9);
  // The counter runs on from the first refusal, so 2 means one beep per refused call.
  EXPECT_EQ(m_term.beeps(), 2u);
}

// The limits are list indexes from 0, but the result counts from 1 at the first entry searched,
// with 0 for no match. Searching 1 to 2 for "A-B/A-C" finds index 2 and gives 2, not 3. A match
// replaces the text by the list's own spelling and padding, a miss leaves it alone, and a
// beginning such as "Of" is no match. A last index of 9 on three entries is allowed.
TEST(ListFind, MatchesIgnoringCaseAndBlanks) {
  std::vector<std::string> list = {"Off   ", "Call Alert      ", "A-B/A-C       "};
  struct Case {
    const char* text;
    int first, last;
    int pos;
    const char* after;
  } cases[] = {{"callalert", 0, 2, 2, "Call Alert      "}, {" a-b/a-c", 1, 2, 2, "A-B/A-C       "},
               {"OFF", 0, 2, 1, "Off   "}, {"OFF", 1, 2, 0, "OFF"}, {"Of", 0, 2, 0, "Of"},
               {"off", 0, 9, 1, "Off   "}};
  for (const Case& c : cases) {
    std::string t = c.text;
    EXPECT_EQ(listfind(t, list, c.first, c.last), c.pos) << c.text;
    EXPECT_EQ(t, c.after) << c.text;
  }
}

TEST(TextServices, PaddingAndJustification) {
  std::string d;
  fieldhelp2("Power", 9, d);
  EXPECT_EQ(d, "Power....");
  // A width smaller than the text does not cut it.
  fieldhelp2("Power", 3, d);
  EXPECT_EQ(d, "Power");
  stepclamp("Power", 8, d);
  EXPECT_EQ(d, "Power   ");
  // Even with width 0 the result has an upper bound: 40 characters come back as 31.
  fieldhelp2(std::string(40, 'x'), 0, d);
  EXPECT_EQ(d.size(), 31u);
  // Blanks on both sides are dropped before the text is padded to 6, on the right by the first
  // service and on the left by the second.
  std::string t = "  12 ";
  seqhelp1(t, 6);
  EXPECT_EQ(t, "12    ");
  t = "  12 ";
  verhelp(t, 6);
  EXPECT_EQ(t, "    12");
  stephelp2(0, d);
  EXPECT_EQ(d, "N");
  stephelp2(7, d);
  EXPECT_EQ(d, "Y");
}

// The flag turns the meaning of the set around: true requires characters from it, false forbids
// them. The position counts from 1 and names the first offender, so "08x5y" gives 3 for the x and
// not 5 for the y.
TEST(TextServices, StepbitsReportsTheFirstOffendingCharacter) {
  int pos = 0;
  EXPECT_TRUE(stepbits(true, "0123456789", "0815", pos));
  EXPECT_FALSE(stepbits(true, "0123456789", "08x5y", pos));
  EXPECT_EQ(pos, 3);
  EXPECT_TRUE(stepbits(false, "*#", "12AB", pos));
  EXPECT_FALSE(stepbits(false, "*#", "1#2", pos));
  EXPECT_EQ(pos, 2);
}

// Results are 16-bit signed, so 8000 becomes -0x8000 and FFFF becomes -1. Five digits pass if the
// value fits, as 00001 does and 10000 does not. Lower case is refused, and so are empty and blank
// texts.
TEST(HexTexts, ParseAndFormat) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  } cases[] = {{"1F", true, 0x1F}, {"  7FFF", true, 0x7FFF}, {"8000", true, -0x8000},
               {"FFFF", true, -1}, {"0 1", true, 1}, {"1 0", false, 0}, {"1f", false, 0},
               {"G", false, 0}, {"", false, 0}, {"   ", false, 0}, {"10000", false, 0},
               {"00001", true, 1}, {"ABC  ", true, 0xABC}};
  for (const Case& c : cases) {
    std::int16_t v = 99;
    EXPECT_EQ(hexparse(c.text, v), c.ok) << '"' << c.text << '"';
    // The value is compared for accepted texts alone; what a refused text leaves in it is not laid
    // down here.
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
  std::string d;
  // Larger values lose their upper digits: 0x1AB keeps AB, and 0xBEEF with three digits keeps EEF.
  // Smaller ones get leading zeros.
  hexbyte(0x1AB, d);
  EXPECT_EQ(d, "AB");
  hexword(0x2F, d);
  EXPECT_EQ(d, "002F");
  hexword3(0xBEEF, d);
  EXPECT_EQ(d, "EEF");
}

// The accepted characters are those on the shifted digit keys of a US keyboard, so ! stands for 1
// and * for 8. With the point at 3 there are just seven digits, and a 0 is added to fill nine
// characters. The flag lets the 0 typed at position 8 count as a digit.
TEST(FrequencyText, SeqeditChecksShiftedDigits) {
  struct Case {
    const char* text;
    bool flag;
    bool ok;
    const char* after;
  } cases[] = {
      {"!@#.$%^&*", false, true, "123.45678"},
      {"  !@#.$%^&*", false, true, "123.45678"},  // left-justified first
      {"!@.#$%^&", false, true, "12.345670"},      // point at 3: last becomes 0
      {"!@#.$%^0*", true, true, "123.45608"},      // a typed 0 at 8 taken as the digit
      {"!@#.$%^0*", false, false, "!@#.$%^0*"},
      {"123.45678", false, false, "123.45678"},    // plain digits fail
      {"!@#$.%^&*", false, false, "!@#$.%^&*"},    // point at 5
      {"!@#.$%", false, false, "!@#.$%   "},       // too short: blanks fail
  };
  for (const Case& c : cases) {
    std::string t = c.text;
    EXPECT_EQ(seqedit(t, c.flag), c.ok) << c.text;
    // A refused text keeps its typed characters and is not half converted, though a short one
    // comes back padded to nine.
    EXPECT_EQ(t, c.after) << c.text;
  }
}

// The codes count in base 26 with A as 1 and no zero digit: BA is 2 * 26 + 1 = 53 and ZZ is 26 *
// 26 + 26 = 702, the highest. A single letter stands on the right behind a blank.
TEST(LetterCodes, CodeAndIdAreInverse) {
  struct Case {
    int n;
    const char* code;
  } cases[] = {{1, " A"}, {26, " Z"}, {27, "AA"}, {53, "BA"}, {702, "ZZ"}, {0, "--"}, {-3, "--"},
               {703, "--"}};
  for (const Case& c : cases) {
    std::string d;
    lettercode(c.n, d);
    EXPECT_EQ(d, c.code) << c.n;
    // Numbers outside 1-702 share the code "--", which reads back as 0, so they cannot make the
    // round trip.
    if (c.n >= 1 && c.n <= 702) {
      EXPECT_EQ(trunkid(d), c.n) << c.code;
    }
  }
  EXPECT_EQ(trunkid("--"), 0);
  EXPECT_EQ(trunkid(""), 0);
  // A character that is no letter gives -1, distinct from the 0 that stands for no code.
  EXPECT_EQ(trunkid("A1"), -1);
  EXPECT_EQ(trunkid("ba"), 53);
  EXPECT_EQ(trunkid(" B-"), 2);
  // The second argument is the highest number allowed: AA is 27 and passes, AB is 28 and does not.
  EXPECT_EQ(trunkparse("AA", 27), 27);
  EXPECT_EQ(trunkparse("AB", 27), -1);
  EXPECT_EQ(trunkparse("A?", 100), -1);
}

TEST(SequenceDigits, CodesCharactersAndChecks) {
  // The position in this string is the code, so G is 10 and F is 15. A and E have no code.
  const char* chars = "0123456789GRBCDF";
  for (int code = 0; code < 16; ++code) {
    EXPECT_EQ(trunkhelp2(code), chars[code]);
    EXPECT_EQ(seqdigit(chars[code]), code);
    EXPECT_TRUE(seqdigitok(chars[code]));
  }
  EXPECT_EQ(trunkhelp2(16), '-');
  EXPECT_EQ(trunkhelp2(-1), '-');
  // The dash has the number 16 but is not an acceptable digit, so a result of 0 or more from
  // seqdigit does not mean that seqdigitok agrees.
  EXPECT_EQ(seqdigit('-'), 16);
  EXPECT_EQ(seqdigit('A'), -1);
  EXPECT_FALSE(seqdigitok('-'));
  EXPECT_FALSE(seqdigitok('E'));
}

// The words are changed in place. From the first zero on they are cleared, so 1, 0, 3 counts 1 and
// loses its 3, and a leading zero clears the other two.
TEST(SequenceDigits, Trunkhelp4CountsLeadingNonZeroWords) {
  struct Case {
    std::uint16_t a, b, c;
    int count;
    std::uint16_t a2, b2, c2;
  } cases[] = {{1, 2, 3, 3, 1, 2, 3}, {1, 0, 3, 1, 1, 0, 0}, {0, 2, 3, 0, 0, 0, 0}, {4, 5, 0, 2, 4, 5, 0}};
  for (const Case& c : cases) {
    std::uint16_t a = c.a, b = c.b, w = c.c;
    EXPECT_EQ(trunkhelp4(a, b, w), c.count);
    EXPECT_EQ(a, c.a2);
    EXPECT_EQ(b, c.b2);
    EXPECT_EQ(w, c.c2);
  }
}

// Names are padded to ten characters. The second half goes from a slot number through the first
// byte of that slot's signalling entry to the name.
TEST_F(ModeStepping, SignallingNames) {
  std::string d;
  const char* names[] = {"NONE      ", "VDT-1200  ", "TRIQ      ", "RZII      ", "DTMF      ",
                         "DTMF-PHONE", "SINGLETONE", "QUORIN K  ", "UNKNOWN   "};
  for (int t = 0; t <= 8; ++t) {
    sigtypename(t, d);
    EXPECT_EQ(d, names[t]) << t;
  }
  sigtypename(-1, d);
  EXPECT_EQ(d, "UNKNOWN   ");
  cpmodel().cplists->signalling[4][0] = 0x2E;
  cpmodel().cplists->signalling[5][0] = 0x28;
  cpmodel().cplists->signalling[6][0] = 0x30;
  // Slot 0 gets the same byte as slot 4 to show that it reads NONE whatever is stored there.
  cpmodel().cplists->signalling[0][0] = 0x2E;
  struct Case {
    int slot;
    const char* name;
  } cases[] = {{4, "VDT-1200  "}, {5, "QUORIN K  "}, {6, "UNKNOWN   "}, {0, "NONE      "},
               {32, "UNKNOWN   "}, {-1, "UNKNOWN   "}};
  for (const Case& c : cases) {
    sigtypelist(c.slot, d);
    EXPECT_EQ(d, c.name) << c.slot;
  }
}

// The calls build on each other, since each default changes just part of the pins and leaves the
// rest from the call before. Their order matters to the values expected.
TEST_F(ModeStepping, AccessoryPackageDefaults) {
  CpPins& p = *cpmodel().cppins;
  p.words[2] = 0x1FF;
  accpkgdefault(4);
  // Of the nine bits set beforehand, 0x80 alone is cleared.
  EXPECT_EQ(p.words[2], 0x17F);
  // Pins are numbered from 1, so entry 0 is left out of both copies.
  std::vector<int> flags(p.function.begin() + 1, p.function.end());
  std::vector<int> funcs(p.attribute.begin() + 1, p.attribute.end());
  EXPECT_EQ(flags, (std::vector<int>{0x00, 0x60, 0x80, 0x80, 0x80, 0xC0}));
  EXPECT_EQ(funcs, (std::vector<int>{3, 1, 2, 5, 3, 1}));
  accpkgdefault(21);
  EXPECT_EQ(p.attribute[5], 34);
  EXPECT_EQ(p.function[6], 0x80);
  accpkgdefault(22);  // no such package: unchanged
  EXPECT_EQ(p.attribute[5], 34);
  recdefault(8);
  EXPECT_EQ(p.attribute[1], 8);
  EXPECT_EQ(p.function[3], 0x80);
  EXPECT_EQ(p.attribute[3], 4);
  EXPECT_EQ(p.attribute[4], 9);
  EXPECT_EQ(p.function[5], 0x80);
  EXPECT_EQ(p.attribute[5], 2);
  // Loads package 21 again, because recdefault(8) has put 2 into pin 5. Without this the next
  // check could not tell whether recdefault(7) leaves the 34 alone.
  accpkgdefault(21);
  recdefault(7);
  EXPECT_EQ(p.attribute[5], 34);  // pin 5 only for package 8
  recdefault2();
  EXPECT_EQ(p.attribute[3], 2);
  EXPECT_EQ(p.function[5], 0x40);
  EXPECT_EQ(p.attribute[5], 0);
}

}  // namespace
}  // namespace zd418
