// The fixed text tables: numbering, exact wording of chosen entries (blanks and odd spellings
// included), empty texts outside the tables, and line widths against the areas that show them.
#include "service/texts/texts.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace zd418 {
namespace {

// Pins the fixed text tables from several sides: their sizes, the exact wording of chosen entries,
// the entries that are blank or placeholders, and the width of each line. Pop-ups and alphabetical
// texts are numbered from 0, status messages and prompts from 1, and the loops follow that. The
// sizes are checked against plain numbers because the other loops run up to the same constants and
// would shrink along with a table. This width counts both end columns: 79 - 42 + 1 = 38.
constexpr std::size_t kAreaWidth = 38;   // message and prompt areas, columns 42-79
constexpr std::size_t kPopupWidth = 40;  // inside of the pop-up box
constexpr std::size_t kAlphaWidth = 40;

using Lines4 = std::array<std::string, 4>;
using Lines2 = std::array<std::string, 2>;

// Rejects control characters and DEL. The unsigned char matters: with a signed char, bytes from
// 0x80 up would be negative and fail the test for values below 0x20.
bool printable(const std::string& s) {
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

// Tries both sides of each table. 0 is outside for status messages and prompts but is a real entry
// for pop-ups and alphabetical texts, whose last number is the count less one: 103 is the last
// pop-up, so 104 must be empty.
TEST(Texts, NumbersOutsideTheTablesGiveEmptyTexts) {
  const Lines4 none4{};
  const Lines2 none2{};
  for (int n : {-9999, -1, kPopupCount, kPopupCount + 1, 1000}) EXPECT_EQ(popupText(n), none4) << n;
  for (int n : {-1, 0, kStatusCount + 1, 9999}) EXPECT_EQ(statusText(n), none2) << n;
  for (int n : {-1, 0, kPromptCount + 1, 9999}) EXPECT_EQ(promptText(n), none2) << n;
  for (int n : {-1, kAlphaCount, kAlphaCount + 1}) EXPECT_EQ(alphaText(n), "") << n;
}

TEST(Texts, TablesHaveTheirSizes) {
  EXPECT_EQ(kPopupCount, 104);
  EXPECT_EQ(kStatusCount, 70);
  EXPECT_EQ(kPromptCount, 65);
  EXPECT_EQ(kAlphaCount, 169);
  // Every pop-up, status message and prompt inside its table has a first line.
  for (int n = 0; n < kPopupCount; ++n) EXPECT_FALSE(popupText(n)[0].empty()) << n;
  // Starts at 1 and includes the count itself, unlike the pop-up loop above, since status 70 is a
  // real entry.
  for (int n = 1; n <= kStatusCount; ++n) EXPECT_FALSE(statusText(n)[0].empty()) << n;
  for (int n = 1; n <= kPromptCount; ++n) EXPECT_FALSE(promptText(n)[0].empty()) << n;
}

TEST(Texts, PopupsReadExactly) {
  struct Row {
    int n;
    Lines4 lines;
  };
  const Row rows[] = {
      {0, {"You Do Not Have Enough Memory", "To Run This Application", "", ""}},
      {2, {"Error Adding Record", "", "", ""}},
      {5, {"!!!! INITIALIZED BOARD !!!!!!.", "MUST have BLANK board to", "continue.", ""}},
      {13,
       {"!!!   WARNING   !!!", "Codeplug Modifications Have NOT Been",
        "PROGRAMMED or SAVED and Will Be Lost", ""}},
      {17, {"Earlier QWV versions will be", "unusable. This is IRREVERSABLE !!!.", "", ""}},
      {20,
       {"  !!!!!! WARNING !!!!!", "You will NO LONGER be able to use",
        "EARLIER version of the field", "programmer !!!!!!!!"}},
      {28,
       {"The Radio Updates Warp Values", "Every 10 Seconds,Therefore", "The Measured Frequency Will",
        "Not Reflect Changes Immediately"}},
      {36, {"This appears to be a BRAX repeater.", "", "Ready to correct accessory pins.", ""}},
      {39, {"Time Out Timer Expired.", "", "Radio Dekeyed,", ""}},
      {51,
       {"The Version Of Software In Your Radio", "Is NOT Supported. You May NOT Proceed.",
        "Contact KESTRAVO National Parts", "For Current Fenlowar."}},
      {67,
       {"CANNOT Continue Cloning Procedure !!!", "A serial number comparison indicates that",
        "the target radio has been switched out.", "Please restart the procedure."}},
      {89, {"This appears to be a", "Community PA repeater.", "", "Ready to correct accessory pins."}},
      {99,
       {"The Last Sequence CANNOT be deleted!  It", "is Referenced in a QUORINK Signalling",
        "System.  You MUST delete ALL References", "BEFORE Deleting the Sequence."}},
      {100, {"Changes the Frequency Range of this", "Radio from 403-433 to 385-415Mhz.", "", ""}},
      {101, {"Changes the Frequency Range of this", "Radio from 385-415 to 403-4303hz.", "", ""}},
      {103,
       {"This Option Board Requires", "A 16 Channel RECEIVER Radio.", "Correct This and Retry.", ""}},
  };
  // Compares all four lines, so the blank ones count too: pop-up 36 must keep its empty second
  // line.
  for (const Row& r : rows) EXPECT_EQ(popupText(r.n), r.lines) << "pop-up " << r.n;
}

// Equal wording under two numbers must stay as two entries. If one copy were dropped, the entries
// after it would move down by one and callers would show the wrong text.
TEST(Texts, RepeatedPopupWordingKeepsItsOwnNumbers) {
  EXPECT_EQ(popupText(36), popupText(88));
  EXPECT_EQ(popupText(35), popupText(57));
  // Equality alone does not show which text the pair holds, so the wording is fixed here as well.
  EXPECT_EQ(popupText(57)[0], "Radio Calibration Is Complete!");
  EXPECT_EQ(popupText(87)[0], "This appears to be an x73N repeater.");
  // Its neighbours differ, so neither copy displaced another entry.
  EXPECT_NE(popupText(34), popupText(35));
  EXPECT_NE(popupText(56), popupText(57));
  EXPECT_NE(popupText(37), popupText(36));
}

TEST(Texts, StatusMessagesAndPromptsReadExactly) {
  struct Row {
    // Picks the table, as the same number means different texts in the two: status 1 is about the
    // serial bus, prompt 1 about the function keys.
    bool prompt;
    int n;
    Lines2 lines;
  };
  const Row rows[] = {
      {false, 1, {"Accessing Serial Bus.", ""}},
      {false, 5, {"Use UP / DOWN Arrows To Change Value.", ""}},
      {false, 7, {"Key Not Defined.  See Menu Below.", ""}},
      {false, 8, {"Replacement Procedures Must Be", " Performed In Sequence."}},
      {false, 14, {"Blank RECEIVE Frequencies Not Allowed.", ""}},
      {false, 52, {"SCAN Configured For Operator Select.", " Mode Slave List Not Allowed."}},
      {false, 61, {"Not A Valid Mode.", ""}},
      {false, 70, {"This Feature Is Disabled In This", " Special Version."}},
      {true, 1, {"Select Function Key F1 - F10.", ""}},
      {true, 3, {"Press F2 To Continue.", ""}},
      {true, 4, {"Press F10 To Abort.", ""}},
      {true, 25, {"Enter XQ Frequency In Hz.   Ex:  192.8", " or Enter XQ Code Directly  Ex:  7A"}},
      {true, 29, {"Press F2 To Retry Or", " Press F10 To Abort."}},
      {true, 42, {"Enter Trunking SUBFLEET.  Ex:", ""}},
      {true, 55, {"Enter Phone Number (16 Digit Max).", " Use \"P\" For Pause.  Ex:  9P5551234"}},
      {true, 62, {"Loading Overlay. Please Wait.", ""}},
      {true, 65, {" Message 65", ""}},
  };
  for (const Row& r : rows)
    EXPECT_EQ(r.prompt ? promptText(r.n) : statusText(r.n), r.lines)
        << (r.prompt ? "prompt " : "status ") << r.n;
}

// Checks the placeholders in both directions: a listed number must hold its placeholder, and an
// unlisted one must not. Giving a placeholder real wording therefore means taking its number out
// of the set.
TEST(Texts, PlaceholdersSitAtTheirOwnNumbers) {
  const std::set<int> statusHolders = {37, 38, 39, 53, 54, 56, 57, 58, 59,
                                       62, 63, 64, 65, 66, 67, 68, 69};
  for (int n = 1; n <= kStatusCount; ++n) {
    // Built from the number itself, so a placeholder that slipped to a neighbouring place fails:
    // entry 37 must read "Status 37", with an empty second line.
    const Lines2 holder{"Status " + std::to_string(n), ""};
    EXPECT_EQ(statusText(n) == holder, statusHolders.count(n) == 1) << "status " << n;
  }
  const std::set<int> promptHolders = {19, 53, 54, 58, 59, 63, 64, 65};
  for (int n = 1; n <= kPromptCount; ++n) {
    // Prompt placeholders begin with a blank and say Message, unlike the status ones.
    const Lines2 holder{" Message " + std::to_string(n), ""};
    EXPECT_EQ(promptText(n) == holder, promptHolders.count(n) == 1) << "prompt " << n;
  }
}

TEST(Texts, AlphabeticalTextsReadExactly) {
  struct Row {
    int n;
    const char* text;
  };
  const Row rows[] = {
      {0, " #1 - Parity Error"},
      {8, " #9 - No-Program Acknowledge"},
      {9, "Access Codes CANNOT contain spaces"},
      {22, "Blank TRANSMIT Frequency"},
      {35, "Current File: "},
      {92, "modes 1-16."},
      {118, "Priority Two Cannot Be Changed "},
      {122, "Serial Bus Error:"},
      {133, "The Selected Mode Is Always "},
      {152, "Use 0.5, 0.8, 1.0, 1.3 or 1.5"},
      {167, "Valid users: 01-70"},
      {168, "Valid users: 00-70 (00=Off)"},
  };
  for (const Row& r : rows) EXPECT_EQ(alphaText(r.n), r.text) << "text " << r.n;
}

// Blank entries keep the later texts at their numbers. The set has to match exactly, so filling a
// blank entry or emptying a worded one fails until the list is changed too.
TEST(Texts, EmptyAlphabeticalEntriesHoldTheirPlaces) {
  std::set<int> empty;
  for (int n : {10, 11, 23, 24, 25, 26, 27, 28, 32, 33, 36, 37, 40, 41, 44, 45, 46, 48, 49,
                51, 55, 56, 57, 59, 60, 62, 64, 66, 67, 68, 69, 70, 86, 87, 88, 89, 93, 94, 95,
                98, 99, 100, 101, 104, 105, 107, 116, 121, 127, 128, 131, 132, 134, 135, 139,
                143, 145, 146, 147, 155, 156, 157, 158})
    empty.insert(n);
  // Adds the unbroken run from 15 to 21 to the single numbers above.
  for (int n = 15; n <= 21; ++n) empty.insert(n);
  for (int n = 0; n < kAlphaCount; ++n)
    EXPECT_EQ(alphaText(n).empty(), empty.count(n) == 1) << "text " << n;
}

TEST(Texts, LinesFitTheAreasThatShowThem) {
  // One pop-up line is one character wider than the box inside; it is kept as worded.
  const std::vector<std::pair<int, int>> widePopupLines = {{67, 1}};
  for (int n = 0; n < kPopupCount; ++n) {
    const Lines4 t = popupText(n);
    for (int k = 0; k < 4; ++k) {
      bool known = std::count(widePopupLines.begin(), widePopupLines.end(), std::pair{n, k});
      // Works both ways: an unlisted line may not pass 40, and a listed one must, so an entry that
      // no longer applies fails here. The first line of pop-up 99 has exactly 40 and still fits.
      EXPECT_EQ(t[k].size() > kPopupWidth, known) << "pop-up " << n << " line " << k + 1;
      // Holds the listed exception to one extra character, 41 in all.
      EXPECT_LE(t[k].size(), kPopupWidth + 1) << "pop-up " << n << " line " << k + 1;
      EXPECT_TRUE(printable(t[k])) << "pop-up " << n;
    }
  }
  for (int n = 1; n <= kStatusCount; ++n)
    for (const std::string& s : statusText(n)) {
      // Measured on each line separately, with leading blanks counted, as they take up columns
      // too.
      EXPECT_LE(s.size(), kAreaWidth) << "status " << n << ": " << s;
      EXPECT_TRUE(printable(s)) << "status " << n;
    }
  for (int n = 1; n <= kPromptCount; ++n)
    for (const std::string& s : promptText(n)) {
      // The limit is inclusive: the first line of prompt 25 fills all 38 columns.
      EXPECT_LE(s.size(), kAreaWidth) << "prompt " << n << ": " << s;
      EXPECT_TRUE(printable(s)) << "prompt " << n;
    }
  // Empty entries pass both checks, so the loop needs no list of them.
  for (int n = 0; n < kAlphaCount; ++n) {
    EXPECT_LE(alphaText(n).size(), kAlphaWidth) << "text " << n;
    EXPECT_TRUE(printable(alphaText(n))) << "text " << n;
  }
}

}  // namespace
}  // namespace zd418
