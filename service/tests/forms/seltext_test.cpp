// The up/down choice among texts on the headless terminal: each key's step through the list,
// wrap-around at both ends, keys that end the step without a change, and the redrawn value.
#include "service/forms/seltext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "service/keyboard/keycode.h"
#include "service/screen/dwindow.h"
#include "service/tests/support/ui_support.h"

namespace zd418 {
namespace {

using test::UiTest;

// The texts are blank-padded to the seven characters of the longest, INV.DXQ, so a redraw covers
// the whole of the text before it. Their positions 0 to 3 are the choice numbers in the tests
// below.
const std::vector<std::string> kTypes = {"TXQ    ", "DXQ    ", "CSQ    ", "INV.DXQ"};

class SelText : public UiTest {
 protected:
  // Builds a form of one field. The calls below name it as field 1, counting from 1, while the
  // vector holds it at f[0].
  std::vector<Field> form(const std::string& value) {
    std::vector<Field> f(1);
    f[0] = {.label = "Rx Squelch Type", .col = 2, .row = 4, .value = value, .prompt = 7};
    return f;
  }
};

// Up adds one to the choice and Down takes one away, round the four texts: 3 goes up to 0, and 0
// goes down to 3. A choice outside the list, -1 or 9, enters at the near end: Up gives 0, Down
// gives 3.
TEST_F(SelText, ArrowKeysStepThroughTheTextsWithWrap) {
  struct Case {
    const char* name;
    int start;
    KeyWord key;
    bool changed;
    int choice;
    std::uint8_t code;
  } cases[] = {
      {"up to the next", 0, extendedKey(scan::kUp), true, 1, kCodeUp},
      {"down to the one before", 1, extendedKey(scan::kDown), true, 0, kCodeDown},
      {"up from the last wraps", 3, extendedKey(scan::kUp), true, 0, kCodeUp},
      {"down from the first wraps", 0, extendedKey(scan::kDown), true, 3, kCodeDown},
      {"typed 8 steps up", 2, charKey('8'), true, 3, kCodeEight},
      {"typed 2 steps down", 2, charKey('2'), true, 1, kCodeTwo},
      {"unknown choice, up", -1, extendedKey(scan::kUp), true, 0, kCodeUp},
      {"unknown choice, down", 9, extendedKey(scan::kDown), true, 3, kCodeDown},
      {"Enter ends unchanged", 2, kKeyEnter, false, 2, kCodeEnter},
      {"F10 ends unchanged", 2, functionKey(10), false, 2, kCodeF10},
      {"a letter beeps and the next key counts", 1, charKey('X'), true, 2, kCodeUp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshCase();
    selwindow(kWinWork);
    // The field needs a real text even when the row's choice is out of range, so it falls back to
    // text 0. The choice handed to seltext below keeps the raw -1 or 9.
    int start = c.start >= 0 && c.start < 4 ? c.start : 0;
    std::vector<Field> f = form(kTypes[static_cast<std::size_t>(start)]);
    keys({c.key});
    // A letter does not end the step, so this row needs a second key to return. Up then takes
    // choice 1 to 2, and the code reported is that of the second key.
    if (c.key == charKey('X')) keys({extendedKey(scan::kUp)});
    int choice = c.start;
    std::uint8_t key = kCodeNone;
    EXPECT_EQ(seltext(f, 1, kTypes, choice, key), c.changed);
    // An unchanged step must leave the caller's choice as it was; the key code is reported in
    // either case.
    EXPECT_EQ(choice, c.changed ? c.choice : c.start);
    EXPECT_EQ(key, c.code);
    const std::string& want = kTypes[static_cast<std::size_t>(c.changed ? c.choice : start)];
    EXPECT_EQ(f[0].value, want);
    // Work area row 1 is screen row 7, which makes row 4 screen row 10. The label starts in column
    // 2 and is 15 characters long, so the value begins at 17.
    EXPECT_EQ(row(4 + 6).substr(2 + 15, 7), want);  // work area row 4, after the label
  }
}

// Up goes from the 16-character "American English" to "Spanish", which is padded with nine blanks
// to the same 16. Without them the end of the longer text would stay on the screen.
TEST_F(SelText, ShowsThePromptAndKeepsTheWidth) {
  selwindow(kWinWork);
  std::vector<Field> f = form("American English");
  const std::vector<std::string> langs = {"American English", "Spanish", "French"};
  keys({extendedKey(scan::kUp)});
  int choice = 0;
  std::uint8_t key = 0;
  EXPECT_TRUE(seltext(f, 1, langs, choice, key));
  EXPECT_EQ(f[0].value, "Spanish         ");
  EXPECT_TRUE(shown("Use UP / DOWN Arrows To Select Type."));
}

// No key is queued, so both calls must return before they wait for one. Field 2 does not exist in
// a form of one field, and an empty list offers nothing to step to.
TEST_F(SelText, NoStepWithoutTextsOrField) {
  std::vector<Field> f = form("TXQ    ");
  int choice = 0;
  std::uint8_t key = 0;
  EXPECT_FALSE(seltext(f, 1, {}, choice, key));
  EXPECT_FALSE(seltext(f, 2, kTypes, choice, key));
  EXPECT_EQ(choice, 0);
}

// Trailing blanks do not count, so "CSQ" finds the padded entry 2 and the padded "TXQ" finds 0.
// Leading blanks do count, and an empty text matches nothing: both give -1.
TEST(SelTextFind, FindsTextsWithoutTrailingBlanks) {
  EXPECT_EQ(seltextfind(kTypes, "CSQ"), 2);
  EXPECT_EQ(seltextfind(kTypes, "INV.DXQ"), 3);
  EXPECT_EQ(seltextfind(kTypes, "TXQ    "), 0);
  EXPECT_EQ(seltextfind(kTypes, " TXQ"), -1);
  EXPECT_EQ(seltextfind(kTypes, ""), -1);
}

}  // namespace
}  // namespace zd418
