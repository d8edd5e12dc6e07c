// Field texts: the bit fields' texts, stepping and setting, the accessory lists and pin
// services, the per-language tables (exact wording, numbering, language fallback), the
// display characters and the level scaling, with entry numbers outside every list.
#include "service/forms/fieldtext.h"

#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "service/program/context.h"
#include "service/state/config.h"

namespace zd418 {
namespace {

using TextOfByte = std::function<int(std::string&, std::uint8_t)>;
using TextOfText = std::function<int(std::string&, std::string_view)>;
using ByteOfText = std::function<std::uint8_t(std::string_view, std::uint8_t)>;
using ListEntry = std::function<int(std::string&, int)>;

// Checks the conversions between stored bytes or entry numbers and the texts shown in form fields.
// Bit fields are tested in three directions: byte to text, text to the next text, and text back to
// byte. List and language texts are fetched by number into a destination string, with the length
// as the result and an empty text for numbers outside the list. The language tests also depend on
// the language number in the configuration, so they reset the context first. Pin functions combine
// both kinds, as a bit of the pin byte selects the list a number or name belongs to.
TEST(FieldText, BitTextsTestOnlyTheirBit) {
  struct Row {
    const char* name;
    TextOfByte fn;
    std::uint8_t byte;
    const char* text;
    int result;
  };
  // The clear rows have the other seven bits set, so a test of the wrong bit would show up.
  const Row rows[] = {
      {"accyn set", accyn, 0x80, "Y", 1},
      {"accyn clear", accyn, 0x7F, "N", 0},
      {"dtmftext set", dtmftext, 0x40, "DTMF", 1},
      {"dtmftext clear", dtmftext, 0xBF, "None", 0},
      {"leveltext set", leveltext, 0x40, "High", 1},
      {"leveltext clear", leveltext, 0xBF, "Low", 0},
      {"yesno5text set", yesno5text, 0x20, "Yes", 1},
      {"yesno5text clear", yesno5text, 0xDF, "No", 0},
  };
  for (const Row& r : rows) {
    // The old content must be replaced completely; a service that appended or left it alone would
    // fail.
    std::string dest = "previous text";
    EXPECT_EQ(r.fn(dest, r.byte), r.result) << r.name;
    EXPECT_EQ(dest, r.text) << r.name;
  }
}

// A text that is neither value also leads to a fixed one: None for DTMF, Low for the level, No for
// yes/no. Trailing blanks are ignored, but a leading blank or another case makes the text unknown.
// The result is 1 just for the step from None to DTMF.
TEST(FieldText, NextValueStepsTwoValuedFields) {
  struct Row {
    const char* name;
    TextOfText fn;
    const char* text;
    const char* next;
    int result;
  };
  const Row rows[] = {
      {"dtmf from DTMF", dtmfparse, "DTMF", "None", 0},
      {"dtmf from None", dtmfparse, "None", "DTMF", 1},
      {"dtmf from other", dtmfparse, "Tone", "None", 0},
      {"dtmf trailing blanks", dtmfparse, "None  ", "DTMF", 1},
      {"dtmf leading blank", dtmfparse, " None", "None", 0},
      {"level from Low", levelparse, "Low", "High", 0},
      {"level from High", levelparse, "High", "Low", 0},
      {"level from empty", levelparse, "", "Low", 0},
      {"level trailing blank", levelparse, "Low ", "High", 0},
      {"yesno from No", yesno5parse, "No", "Yes", 0},
      {"yesno from Yes", yesno5parse, "Yes", "No", 0},
      {"yesno case counts", yesno5parse, "no", "No", 0},
  };
  for (const Row& r : rows) {
    std::string dest = "previous text";
    EXPECT_EQ(r.fn(dest, r.text), r.result) << r.name;
    EXPECT_EQ(dest, r.next) << r.name;
  }
}

// Two setters return their bit alone, while the others get the old byte and keep its remaining
// bits: Yes on 0x81 gives 0xA1. Unknown texts fall to different sides, as dtmfset sets its bit for
// anything here but None and levelset clears its bit for anything here but High.
TEST(FieldText, TextsTurnBackIntoBits) {
  struct Row {
    const char* name;
    ByteOfText fn;
    const char* text;
    std::uint8_t byte;
    std::uint8_t result;
  };
  // These two wrappers drop the byte argument, so the one-argument setters fit the same table type
  // as the rest.
  auto accynOnly = [](std::string_view t, std::uint8_t) { return accynset(t); };
  auto dtmfOnly = [](std::string_view t, std::uint8_t) { return dtmfset(t); };
  const Row rows[] = {
      {"accynset Y", accynOnly, "Y", 0x00, 0x80},
      {"accynset Y blanks", accynOnly, "Y  ", 0x00, 0x80},
      {"accynset N", accynOnly, "N", 0x00, 0x00},
      {"accynset lower case", accynOnly, "y", 0x00, 0x00},
      {"dtmfset None", dtmfOnly, "None", 0x00, 0x00},
      {"dtmfset DTMF", dtmfOnly, "DTMF", 0x00, 0x40},
      {"dtmfset other", dtmfOnly, "Tone", 0x00, 0x40},
      {"levelset High", levelset, "High", 0x00, 0x40},
      {"levelset High kept", levelset, "High", 0xBF, 0xFF},
      {"levelset Low", levelset, "Low", 0xFF, 0xBF},
      {"levelset other", levelset, "Med", 0x40, 0x00},
      {"yesno5set Yes", yesno5set, "Yes", 0x81, 0xA1},
      {"yesno5set No", yesno5set, "No", 0xFF, 0xDF},
      {"pindirset Output", pindirset, "Output", 0x05, 0x85},
      {"pindirset Output blank", pindirset, "Output ", 0x60, 0xE0},
      {"pindirset Input", pindirset, "Input", 0xFF, 0x7F},
  };
  for (const Row& r : rows) EXPECT_EQ(r.fn(r.text, r.byte), r.result) << r.name;
  EXPECT_EQ(low7(0xFF), 0x7F);
  EXPECT_EQ(low7(0x80), 0x00);
  EXPECT_EQ(low7(0x55), 0x55);
}

// Blanks at either end belong to the entry and count in the length returned. The last row passes
// 0x109 and gets entry 9, because just the low byte of the number is used for package names.
TEST(FieldText, ListEntriesReadExactly) {
  struct Row {
    const char* name;
    ListEntry fn;
    int n;
    std::string text;
  };
  const Row rows[] = {
      {"acclabel", acclabel, 0, "ACCESSORY CONNECTOR CONFIG"},
      {"acclabel", acclabel, 3, "Custom: "},
      {"acclabel", acclabel, 9, "Power-Up Delay (sec) : "},
      {"acclabel", acclabel, 10, " 4"},
      {"acclabel", acclabel, 15, "14"},
      {"accinname", accinname, 0, "NULL 1"},
      {"accinname", accinname, 5, "I/O Mic Off Hook"},
      {"accinname", accinname, 25, "Ext. Call Button"},
      {"accoutname", accoutname, 0, "NULL 2"},
      {"accoutname", accoutname, 2, "XQ/DXQ & CSQ Det"},
      {"accoutname", accoutname, 6, "Clear To Send"},
      {"accynname", accynname, 0, "N"},
      {"accynname", accynname, 1, "Y"},
      {"accpkgname", accpkgname, 0, "Output"},
      {"accpkgname", accpkgname, 2, "          Remote"},
      {"accpkgname", accpkgname, 6, " MGV47 Interface"},
      {"accpkgname", accpkgname, 21, "Data Terminal #3"},
      {"accpkgname low byte", accpkgname, 0x100 + 9, "    Community PA"},
  };
  for (const Row& r : rows) {
    std::string dest = "previous text";
    EXPECT_EQ(r.fn(dest, r.n), static_cast<int>(r.text.size())) << r.name << " " << r.n;
    EXPECT_EQ(dest, r.text) << r.name << " " << r.n;
  }
}

// The loop starts at 1 because entry 0, "Output", is the one name without padding and has six
// characters.
TEST(FieldText, PackageNamesAreSixteenWideButTheFirst) {
  std::string dest;
  for (int n = 1; n < kAccPackageCount; ++n) EXPECT_EQ(accpkgname(dest, n), 16) << n;
  EXPECT_EQ(accpkgname(dest, 0), 6);
}

// For package names -1 becomes 255 in the low byte, which is still past the end of the list. The
// numbers equal to a list's size pin down the first one that must be refused.
TEST(FieldText, EntriesOutsideTheListsGiveEmptyTexts) {
  struct Row {
    const char* name;
    ListEntry fn;
    int n;
  };
  const Row rows[] = {
      {"acclabel", acclabel, -1},        {"acclabel", acclabel, kAccLabelCount},
      {"accinname", accinname, -1},      {"accinname", accinname, kAccInputCount},
      {"accoutname", accoutname, -1},    {"accoutname", accoutname, kAccOutputCount},
      {"accynname", accynname, -1},      {"accynname", accynname, 2},
      {"accpkgname", accpkgname, kAccPackageCount}, {"accpkgname", accpkgname, 0xFF},
      {"accpkgname", accpkgname, -1},    {"langtext", langtext, -1},
      {"langtext", langtext, kLangTextSize},        {"langtext", langtext, 100000},
      {"langtext2", langtext2, -1},      {"langtext2", langtext2, kLangText2Size},
      {"langtext2", langtext2, 100000},
  };
  // The language texts read the configuration, so it must be in a known state even for numbers
  // that are refused.
  resetContext();
  for (const Row& r : rows) {
    std::string dest = "previous text";
    EXPECT_EQ(r.fn(dest, r.n), 0) << r.name << " " << r.n;
    EXPECT_EQ(dest, "") << r.name << " " << r.n;
  }
}

TEST(FieldText, LanguageTablesReadExactly) {
  struct Row {
    ListEntry fn;
    int n;
    std::string text;
  };
  const Row rows[] = {
      {langtext, 0, "On "},
      {langtext, 3, "Trunked     "},
      {langtext, 11, "INV.DXQ"},
      {langtext, 47, "Y"},
      {langtext, 61, "      "},
      {langtext, 69, "American English"},
      {langtext, 71, "French          "},
      {langtext, 89, "  "},
      {langtext, 117, " On"},
      {langtext, 174, "               "},
      {langtext2, 0, "RADIO WIDE CONFIGURATION"},
      {langtext2, 43, "## XQ FREQ"},
      {langtext2, 54, "MODE CONFIGURATION"},
      {langtext2, 58, "Rx Frequency"},
      {langtext2, 146, "F10 - EXIT/Return To MAIN MENU"},
      {langtext2, 167, "-- SCAN LIST # =  "},
      {langtext2, 168, " "},
      {langtext2, 190, "ACCESSORY CONNECTOR "},
      {langtext2, 224, "Quorin K Sidetones"},
      {langtext2, 294, "No Ack"},
  };
  resetContext();
  // Sets the language explicitly, so the test does not depend on what the reset leaves there.
  config().cfglanguage = 1;
  for (const Row& r : rows) {
    std::string dest = "previous text";
    // Padded entries return their full width, so "French" with its blanks gives 16.
    EXPECT_EQ(r.fn(dest, r.n), static_cast<int>(r.text.size())) << r.n;
    EXPECT_EQ(dest, r.text) << r.n;
  }
}

// The empty entries hold their places: a dropped or doubled entry would move them.
TEST(FieldText, LanguageTablesKeepTheirNumbering) {
  std::set<int> emptyValues = {46, 128, 129, 130, 131, 132};
  // Adds 90 to 107, which makes 24 empty numbers in this table together with the six above.
  for (int n = 90; n <= 107; ++n) emptyValues.insert(n);
  std::set<int> emptyLabels = {169};
  for (int n = 44; n <= 53; ++n) emptyLabels.insert(n);
  resetContext();
  std::string dest;
  std::set<int> seen;
  // A result of 0 means an empty text. Entries made of blanks, such as 61 and 89, return their
  // width and so are not collected.
  for (int n = 0; n < kLangTextSize; ++n)
    if (langtext(dest, n) == 0) seen.insert(n);
  EXPECT_EQ(seen, emptyValues);
  // The same set is used for the second table, so the numbers of the first have to go.
  seen.clear();
  for (int n = 0; n < kLangText2Size; ++n)
    if (langtext2(dest, n) == 0) seen.insert(n);
  EXPECT_EQ(seen, emptyLabels);
}

// Spanish, French and a damaged language number all show the American English texts.
TEST(FieldText, EveryLanguageShowsTheAmericanEnglishTexts) {
  resetContext();
  config().cfglanguage = 1;
  std::string english, other;
  // Besides 2 and 3 this tries 0, 4 and the largest 16-bit value, none of which may lead outside
  // the tables.
  for (std::uint16_t language : {2, 3, 0, 4, 0xFFFF}) {
    for (int n = 0; n < kLangTextSize; ++n) {
      // The language is switched back and forth for every entry, so both texts come from the same
      // number and the setting in force at the call is the one that counts.
      config().cfglanguage = 1;
      langtext(english, n);
      config().cfglanguage = language;
      langtext(other, n);
      EXPECT_EQ(other, english) << language << " " << n;
    }
    for (int n = 0; n < kLangText2Size; ++n) {
      config().cfglanguage = 1;
      langtext2(english, n);
      config().cfglanguage = language;
      langtext2(other, n);
      EXPECT_EQ(other, english) << language << " " << n;
    }
    EXPECT_EQ(config().cfglanguage, language);  // the stored value is left alone
  }
  // Comparing two texts would also pass if both were wrong in the same way, so two entries are
  // checked here against their wording.
  config().cfglanguage = 3;
  langtext(other, 69);
  EXPECT_EQ(other, "American English");
  langtext2(other, 58);
  EXPECT_EQ(other, "Rx Frequency");
}

// Bit 0x80 of the pin selects the output list, so number 0 reads NULL 1 or NULL 2 depending on it.
// The flag does not follow bit 0x40 alone: 0x60 and 0xC0 give 0, but 0x7F gives 1.
TEST(FieldText, PinFunctionByDirection) {
  struct Row {
    int n;
    std::uint8_t pin;
    const char* direction;
    const char* function;
    int flag;
  };
  const Row rows[] = {
      {0, 0x00, "Input", "NULL 1", 1},
      {2, 0x60, "Input", "PA Switch", 0},
      {7, 0x00, "Input", "Tx Audio Mute", 1},
      {25, 0x7F, "Input", "Ext. Call Button", 1},
      {0, 0x80, "Output", "NULL 2", 1},
      {4, 0xC0, "Output", "Data Clock Out", 0},
      {6, 0x80, "Output", "Clear To Send", 1},
  };
  for (const Row& r : rows) {
    std::string dir = "dir", fn = "fn";
    EXPECT_EQ(pinfunc(dir, fn, r.n, r.pin), r.flag) << r.n;
    EXPECT_EQ(dir, r.direction) << r.n;
    EXPECT_EQ(fn, r.function) << r.n;
  }
}

// Whether a number is valid depends on the direction: 7 is an input function, but lies past the
// end of the outputs. The result is 1 even for 0x60, which gives 0 with a valid number, so it does
// not tell a caller whether the texts were filled.
TEST(FieldText, PinFunctionOutsideItsListChangesNothing) {
  struct Row {
    int n;
    std::uint8_t pin;
  };
  const Row rows[] = {{26, 0x00}, {7, 0x80}, {-1, 0x00}, {-1, 0x80}, {34, 0x60}, {1000, 0x00}};
  for (const Row& r : rows) {
    std::string dir = "dir", fn = "fn";
    EXPECT_EQ(pinfunc(dir, fn, r.n, r.pin), 1) << r.n;
    EXPECT_EQ(dir, "dir") << r.n;
    EXPECT_EQ(fn, "fn") << r.n;
  }
}

// The name is looked up just in the list for the pin's direction. A miss gives 0, which is also
// the number of the first entry, so the two cannot be told apart by the result. Trailing blanks do
// not matter; leading blanks and case do.
TEST(FieldText, PinFunctionFoundByName) {
  struct Row {
    const char* text;
    std::uint8_t pin;
    int n;
  };
  const Row rows[] = {
      {"PA Switch", 0x00, 2},
      {"PA Switch   ", 0x60, 2},
      {"Ext. Call Button", 0x40, 25},
      {"Clear To Send", 0x80, 6},
      {"Data Clock Out", 0xC0, 4},
      {"Clear To Send", 0x00, 0},  // an output function on an input pin
      {"PA Switch", 0x80, 0},
      {"  PA Switch", 0x00, 0},
      {"pa switch", 0x00, 0},
      {"", 0x00, 0},
  };
  for (const Row& r : rows) EXPECT_EQ(pinfuncparse(r.text, r.pin), r.n) << r.text;
}

// With flag 0 a name from either list sets the direction. With 1 or 2 output names still set it,
// but the input name PA Switch leaves it as it was. An unknown or empty name changes nothing, and
// the result is 0 in each row, so it does not report a miss.
TEST(FieldText, PinDirectionFromFunctionName) {
  struct Row {
    int flag;
    const char* text;
    const char* direction;
  };
  const Row rows[] = {
      {0, "PA Switch", "Input"},
      {0, "Status 3 ", "Input"},
      {0, "CSQ Detect", "Output"},
      {1, "CSQ Detect", "Output"},
      {2, "External Alarm", "Output"},
      {1, "PA Switch", "unchanged"},
      {0, "Bogus", "unchanged"},
      {0, "", "unchanged"},
  };
  for (const Row& r : rows) {
    std::string dir = "unchanged";
    EXPECT_EQ(pinfuncset(r.flag, dir, r.text), 0) << r.flag << " " << r.text;
    EXPECT_EQ(dir, r.direction) << r.flag << " " << r.text;
  }
}

// Codes without a character give an empty text, not a blank; the blank belongs to code 0. Bit 0x80
// is not masked off: 0x7B gives 0, but 0xFB gives nothing.
TEST(FieldText, DisplayCodesToCharacters) {
  struct Row {
    std::uint8_t code;
    const char* text;
  };
  const Row rows[] = {
      {0x00, " "}, {0x04, "-"}, {0x1E, "F"}, {0x37, "2"}, {0x41, "1"}, {0x5D, "H"},
      {0x6E, "S"}, {0x6F, "g"}, {0x7B, "0"}, {0x7E, "6"}, {0x7F, "8"},
      {0x01, ""},  {0x6B, ""},  {0x80, ""},  {0xFF, ""},  {0xFB, ""},
  };
  for (const Row& r : rows) {
    std::string dest = "previous text";
    phonechar(dest, r.code);
    EXPECT_EQ(dest, r.text) << int{r.code};
  }
  // Going through all 256 codes and counting the texts catches an extra or missing character that
  // the rows above do not name.
  int shown = 0;
  std::string dest;
  for (int code = 0; code < 256; ++code) {
    phonechar(dest, static_cast<std::uint8_t>(code));
    EXPECT_LE(dest.size(), 1u) << code;
    shown += dest.empty() ? 0 : 1;
  }
  EXPECT_EQ(shown, 34);
}

TEST(FieldText, DisplayAcceptsItsCharactersOnly) {
  const std::string accepted = " -0123456789=ACEFHJLPU_bcdghinoruy";
  for (int c = 0; c < 256; ++c) {
    // Built with an explicit length, so code 0 gives a text of one zero character and not an empty
    // one.
    const std::string text(1, static_cast<char>(c));
    EXPECT_EQ(phonecharok(text), accepted.find(static_cast<char>(c)) != std::string::npos) << c;
  }
  EXPECT_TRUE(phonecharok("5"));
  // The display can show an S for code 0x6E, but it is not accepted as an entry; the 5 is.
  EXPECT_FALSE(phonecharok("S"));
  EXPECT_TRUE(phonecharok("Az"));  // only the first character counts
  EXPECT_FALSE(phonecharok("zA"));
  EXPECT_FALSE(phonecharok(""));
}

// Steps count from 1 and are 17 apart: step 8 gives 7 * 17 = 119 and step 16 gives 255. Steps
// below 1 end at level 0 and those above 16 at 255.
TEST(FieldText, LevelScaling) {
  struct Row {
    int step;
    std::uint8_t level;
  };
  const Row scaled[] = {{0, 0}, {1, 0}, {2, 17}, {8, 119}, {15, 238}, {16, 255},
                        {17, 255}, {1000, 255}, {-5, 0}};
  for (const Row& r : scaled) EXPECT_EQ(scale17(r.step), r.level) << r.step;

  struct Back {
    std::uint16_t level;
    int step;
  };
  // The way back divides by 17, drops the remainder and adds 1, so 33 gives 1 + 1 = 2 and 34 gives
  // 3. Levels above 255 are accepted, with the step held at 255: 4300 gives 252 + 1 = 253, while
  // 0xFFFF would give far more.
  const Back unscaled[] = {{0, 1},   {16, 1},    {17, 2},     {33, 2},    {34, 3},
                           {254, 15}, {255, 16}, {4300, 253}, {4318, 255}, {0xFFFF, 255}};
  for (const Back& b : unscaled) EXPECT_EQ(unscale17(b.level), b.step) << b.level;

  // The round trip holds for 1 to 16 alone. Step 0 shares its level with 1 and 17 shares its level
  // with 16, so neither could come back.
  for (int step = 1; step <= 16; ++step) EXPECT_EQ(unscale17(scale17(step)), step) << step;
}

}  // namespace
}  // namespace zd418
