// Key-bar sets, their layout under the key header and the bar on screen.
#include "service/ui/keybar.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "service/screen/color.h"
#include "service/screen/dwindow.h"
#include "service/screen/window.h"
#include "service/ui/uistate.h"

namespace zd418 {

const char* const kKeyHeader =
    " F1       F2       F3      F4      F5      F6      F7      F8      F9      F10  ";

namespace {

constexpr int kBarWidth = 80;
constexpr int kMinLine = 79;
// These columns must match where the names stand in kKeyHeader: F2 is in column 11 because one
// blank, the two characters of F1 and seven blanks come before it. A change to the header's
// spacing has to be made here too.
constexpr std::array<int, 10> kKeyColumn = {2, 11, 20, 28, 36, 44, 52, 60, 68, 76};

// Bar numbers here run from 3 to 31. Bars 3 and 31 are in no other table, so once this set is
// loaded their rows outlast the loading of any other set.
constexpr BarLabels kMainSet[] = {
    {3, "1 HELP|2 SERVICE|3 GET SAVE|4 CHANGE VIEW|5 PRINT|6 FILE MAINT|9 SETUP|10 EXIT TO DOS"},
    {4, "1 HELP|2 CHANGE ARCHIVE|8 PRINT ARCHIVE|10 ABORT"},
    {5, "1 HELP|10 EXIT"},
    {6, "1 HELP|2 ALIGNMENT|6 BOARD REPLACEMENT|10 EXIT"},
    {8, "1 HELP|3 DEVIATION SET|5 REF OSC WARP|7 TX POWER|10 EXIT"},
    {9, "1 HELP|2 TX POWER|10 EXIT"},
    {11, "1 HELP|5 PRINT SCREEN|6 TOGGLE PTT|8 PROGRAM VALUE|10 EXIT"},
    {13, "1 HELP|2 LOGIC OR RF BD|4 PA BD|10 EXIT"},
    {14, "1 HELP|2 REF XTAL DATA|3 TX POWER|4 WARP FREQ|5 CAL POWER|6 CAL DEV|7 CAL XQ|"
         "8 CAL DXQ|10 EXIT"},
    {15, "1 HELP|5 PRINT SCREEN|8 PROGRAM RADIO|10 EXIT"},
    {18, "1 HELP|5 ALIGN SUMMARY|6 ARCHIVE FILE|10 EXIT"},
    {19, "1 HELP|2 SIG RW SUMMARY|7 SIGNAL SUMMARY|10 EXIT"},
    {20, "6 KEY/ DEKEY|10 EXIT"},
    {21, "1 HELP|3 PREVIOUS MODE|4 NEXT MODE|5 PRINT SCREEN|10 EXIT"},
    {22, "1 HELP|5 PRINT SCREEN|10 EXIT"},
    {23, "1 HELP|2 RADIO SUMMARY|4 MODE SUMMARY|5 MODE FULL|10 EXIT"},
    {24, "1 HELP|2 RADIO CONFIG|4 PHONE SUMMARY|5 ALIGN SUMMARY|6 ARCHIVE FILE|7 SIGNAL SUMMARY|"
         "9 CALL SUMMARY|10 EXIT"},
    {25, "1 HELP|2 TX POWER|3 CAL POWER|10 EXIT"},
    {26, "1 HELP|2 RADIO CONFIG|5 ALIGN SUMMARY|6 ARCHIVE FILE|7 SIGNAL SUMMARY|10 EXIT"},
    {27, "1 HELP|2 RADIO CONFIG|5 ALIGN SUMMARY|6 ARCHIVE FILE|10 EXIT"},
    {28, "1 HELP|2 RADIO CONFIG|4 PHONE SUMMARY|5 ALIGN SUMMARY|6 ARCHIVE FILE|7 SIGNAL SUMMARY|"
         "10 EXIT"},
    {29, "1 HELP|2 RADIO CONFIG|5 ALIGN SUMMARY|6 ARCHIVE FILE|7 SIGNAL SUMMARY|9 CALL SUMMARY|"
         "10 EXIT"},
    {30, "1 HELP|5 RESET RADIO|8 PROGRAM RADIO|10 EXIT"},
    {31, "1 HELP|7 SIGNAL SUMMARY|10 EXIT"},
};

constexpr BarLabels kGetSaveSet[] = {
    {2, "1 HELP|2 READ CODEPLUG|3 GET FILE|5 CLONE CODEPLUG|6 RPTR MODE|7 SAVE FILE|"
        "8 PROGRAM CODEPLUG|10 EXIT"},
    {4, "1 HELP|2 CHANGE ARCHIVE|5 PRINT ARCHIVE|6 ENTER S/N|7 GET CURRENT|8 GET SELECTED|10 EXIT"},
    {7, "1 HELP|2 CHANGE ARCHIVE|8 SAVE FILE|10 EXIT"},
    {8, "1 HELP|2 CHANGE BACKUP|8 MAKE BACKUP|10 ABORT BACKUP"},
    {9, "1 HELP|2 READ CODEPLUG|3 GET FILE|5 CLONE CODEPLUG|6 RADIO MODE|7 SAVE FILE|"
        "8 PROGRAM CODEPLUG|10 EXIT"},
    {12, "1 HELP|8 PROGRAM TARGET|10 EXIT"},  // the CLONE screen
};

// Labels must be listed in ascending key order, here as in the other tables, because fitRow takes
// neighbours in the list for neighbours on the screen.
constexpr BarLabels kChangeViewSet[] = {
    {2, "1 HELP|3 PREVIOUS FORMAT|4 NEXT FORMAT|5 PRINT SCREEN|7 DELETE FORMAT|8 ADD FORMAT|10 EXIT"},
    {4, "1 HELP|2 RADIO WIDE|3 ENCODE SEQUENCE|4 DECODE SEQUENCE|5 USER FORMAT|7 SIGNAL SYSTEM|"
        "10 EXIT"},
    {5, "1 HELP|10 EXIT"},
    {6, "1 HELP|2 RADIO WIDE|7 SIGNAL SYSTEM|10 EXIT"},
    {7, "1 HELP|3 PREVIOUS ENTRY|4 NEXT ENTRY|5 PRINT SCREEN|6 VIEW LIST|7 DELETE ENTRY|"
        "8 ADD ENTRY|10 EXIT"},
    {8, "1 HELP|2 GOTO SEQUENCE|3 PREV. SEQUENCE|4 NEXT SEQUENCE|5 PRINT SCREEN|6 VIEW ENCODE|"
        "7 DELETE SEQUENCE|8 ADD SEQUENCE|10 EXIT"},
    {9, "1 HELP|2 GOTO SEQUENCE|3 PREVIOUS SEQUENCE|4 NEXT SEQUENCE|5 PRINT SCREEN|"
        "7 DELETE SEQUENCE|8 ADD SEQUENCE|10 EXIT"},
    {11, "1 HELP|2 RADIO WIDE|5 MODE|10 EXIT"},
    {12, "1 HELP|5 MODE|10 EXIT"},
    {13, "1 HELP|5 MODE|7 SIGNAL SYSTEM|9 CALL LIST|10 EXIT"},
    {14, "1 HELP|2 RADIO|10 EXIT"},
    {15, "1 HELP|2 RADIO WIDE|5 MODE|7 SIGNAL SYSTEM|9 CALL LIST|10 EXIT"},
    {16, "1 HELP|2 RADIO WIDE|5 MODE|6 PHONE MEMORY|7 SIGNAL SYSTEM|9 CALL LIST|10 EXIT"},
    {17, "1 HELP|2 RADIO WIDE|5 MODE|6 PHONE MEMORY|7 SIGNAL SYSTEM|10 EXIT"},
    {18, "1 HELP|5 PRINT SCREEN|10 EXIT"},
    {19, "1 HELP|5 PRINT SCREEN|7 DELETE ENTRY|8 ADD ENTRY|10 EXIT"},
    {20, "1 HELP|2 RADIO WIDE|5 MODE|7 SIGNAL SYSTEM|10 EXIT"},
    {21, "1 HELP|3 PREVIOUS SYSTEM|4 NEXT SYSTEM|5 PRINT SCREEN|7 DELETE SYSTEM|8 ADD SYSTEM|10 EXIT"},
    {22, "1 HELP|3 PREVIOUS ACC. EXT.|4 NEXT ACC. EXT.|5 PRINT SCREEN|9 RESET DEFAULT|10 EXIT"},
    {23, "1 HELP|2 GOTO MODE|3 PREVIOUS MODE|4 NEXT MODE|5 PRINT SCREEN|8 MODE UTILITY|10 EXIT"},
    {24, "1 HELP|2 GOTO MODE|3 PREVIOUS MODE|4 NEXT MODE|5 PRINT SCREEN|6 SCAN LIST|8 MODE UTILITY|"
         "10 EXIT"},
    {25, "1 HELP|5 PRINT SCREEN|7 SCAN OPTIONS|10 EXIT"},
    {26, "1 HELP|5 PRINT SCREEN|7 SCAN OPTIONS|9 OTHER ACCESSORY|10 EXIT"},
    {27, "1 HELP|3 PREVIOUS SYSTEM|4 NEXT SYSTEM|5 PRINT SCREEN|6 VIEW ENCODE|7 DELETE SYSTEM|"
         "8 ADD SYSTEM|10 EXIT"},
    {28, "1 HELP|3 PREVIOUS MODE|4 NEXT MODE|5 PRINT SCREEN|7 ERASE LIST|10 EXIT"},
    {29, "1 HELP|8 EXECUTE|10 EXIT"},
    {30, "1 HELP|7 SIGNAL SYSTEM|10 EXIT"},
};

constexpr BarLabels kFileSet[] = {
    {11, "1 HELP|4 CREATE PATH|6 DELETE ARCHIVE|7 RESTORE ARCHIVE|8 UPDATE BACKUP|9 MDF UPDATE|"
         "10 EXIT"},
    {12, "1 HELP|3 CHANGE ARCHIVE|7 DELETE FILE|10 EXIT"},
    {13, "1 HELP|3 CHANGE SOURCE|4 CHANGE TARGET|7 RESTORE FILE|10 EXIT"},
    {14, "1 HELP|3 CHANGE SOURCE|4 CHANGE TARGET|7 UPDATE FILE|10 EXIT"},
};

constexpr BarLabels kSetupSet[] = {
    {2, "1 HELP|3 PC CONFIG|7 COLOR CONFIG|10 EXIT"},
    {4, "1 HELP|3 COMM TEST|5 PRINT SCREEN|8 SAVE|9 RESET DEFAULT|10 EXIT"},
    {5, "1 HELP|5 PRINT SCREEN|8 SAVE|9 RESET DEFAULT|10 EXIT"},
};

constexpr BarLabels kOptionBoardLabels[] = {
    {2, "1 HELP|2 GOTO USER|3 PREVIOUS USER|4 NEXT USER|5 PRINT SCREEN|6 VIEW ALL|7 DELETE USER|"
        "8 ADD USER|10 EXIT"},
    {4, "1 HELP|5 PRINT SCREEN|10 EXIT"},
    {5, "1 HELP|2 GOTO USER|5 PRINT SCREEN|6 DXQ USERS|10 EXIT"},
    {6, "1 HELP|2 GOTO USER|5 PRINT SCREEN|6 XQ USERS|10 EXIT"},
    {7, "1 HELP|5 PRINT SCREEN|6 VIEW USERS|10 EXIT"},
    {8, "1 HELP|2 GOTO USER|5 PRINT SCREEN|6 VIEW USERS|10 EXIT"},
    {9, "1 HELP|2 GOTO USER|5 PRINT SCREEN|6 EDIT USER|10 EXIT"},
    {11, "1 HELP|2 RADIO WIDE|10 EXIT"},
    {12, "1 HELP|5 MODE|10 EXIT"},
};

struct Word {
  int start;  // 1-based column
  std::string text;
  // For an empty text this is start - 1, so such a word takes up no column.
  int end() const { return start + static_cast<int>(text.size()) - 1; }
};

// Moves words left where they would run into the next one or past the bar's end, then
// right where a left move made them touch the one before.
void fitRow(std::vector<Word>& words) {
  int limit = kBarWidth;
  // Going from right to left lets one shift carry on to the words before it. On the second row of
  // change/view bar 8, SEQUENCE under F4 would end at 35 with SCREEN starting at 36, so it moves
  // from 28 to 27; that pushes the one under F3 from 20 to 18 and the one under F2 from 11 to 9.
  for (auto w = words.rbegin(); w != words.rend(); ++w) {
    if (w->end() > limit) w->start = limit - static_cast<int>(w->text.size()) + 1;
    // Column 1 is the floor; a smaller start would make the index in renderRow wrap round to a
    // huge value.
    w->start = std::max(w->start, 1);
    // The word before may end two columns short of this one, which leaves one blank between them.
    limit = w->start - 2;
  }
  // The first pass already leaves a blank between words, except where one was held at column 1.
  // Only then does this pass move anything, and it may push words past column 80.
  for (std::size_t i = 1; i < words.size(); ++i)
    words[i].start = std::max(words[i].start, words[i - 1].end() + 2);
}

std::string renderRow(const std::vector<Word>& words) {
  if (words.empty()) return "";
  std::string row(kBarWidth, ' ');
  for (const Word& w : words)
    for (std::size_t i = 0; i < w.text.size(); ++i) {
      // Characters that fitRow pushed beyond the bar are dropped here instead of being written
      // outside the row.
      std::size_t col = static_cast<std::size_t>(w.start - 1) + i;
      if (col < row.size()) row[col] = w.text[i];
    }
  return row;
}

// An empty row becomes 79 blanks, while a row from renderRow already has 80 characters and passes
// unchanged.
std::string padded(const std::string& s) {
  return s.size() >= kMinLine ? s : s + std::string(kMinLine - s.size(), ' ');
}

// A bar the set lists is written whole, a row without words as blanks, so that no label of
// the set loaded before stays on it; bars the set does not list keep theirs.
void loadSet(std::span<const BarLabels> set) {
  UiState& ui = uistate();
  ui.keylines[1] = padded(kKeyHeader);
  for (const BarLabels& b : set) {
    auto [first, second] = keybarrows(b.labels);
    ui.keylines[static_cast<std::size_t>(b.bar)] = padded(first);
    ui.keylines[static_cast<std::size_t>(b.bar + 31)] = padded(second);
  }
}

}  // namespace

std::span<const BarLabels> keybarset(KeyBarSet set) {
  switch (set) {
    case kSetMain: return kMainSet;
    case kSetGetSave: return kGetSaveSet;
    case kSetChangeView: return kChangeViewSet;
    case kSetFile: return kFileSet;
    case kSetSetup: return kSetupSet;
    case kSetOptionBoard: return kOptionBoardLabels;
  }
  // A value outside the enumeration gives an empty span.
  return {};
}

// Key numbers outside 1 to 10 are clamped, so 0 gives column 2 and 12 gives column 76.
int keycolumn(int key) { return kKeyColumn[static_cast<std::size_t>(std::clamp(key, 1, 10) - 1)]; }

std::pair<std::string, std::string> keybarrows(const std::string& labels) {
  std::vector<Word> rows[2];
  std::size_t pos = 0;
  while (pos < labels.size()) {
    std::size_t bar = labels.find('|', pos);
    std::string label = labels.substr(pos, bar == std::string::npos ? std::string::npos : bar - pos);
    // A trailing bar character ends the loop without adding a label.
    pos = bar == std::string::npos ? labels.size() : bar + 1;
    std::size_t space = label.find(' ');
    // A label must begin with its key number; std::stoi throws on an empty label or one that
    // starts with a word.
    int key = std::stoi(label.substr(0, space));
    int col = keycolumn(key);
    std::string words = space == std::string::npos ? "" : label.substr(space + 1);
    // Only the first blank splits the label: "10 EXIT TO DOS" puts EXIT on the first row and "TO
    // DOS" on the second. "TO DOS" stays one word for fitRow, which moves it from column 76 to 75
    // so that it ends at 80.
    std::size_t split = words.find(' ');
    rows[0].push_back({col, words.substr(0, split)});
    if (split != std::string::npos) rows[1].push_back({col, words.substr(split + 1)});
  }
  fitRow(rows[0]);
  fitRow(rows[1]);
  return {renderRow(rows[0]), renderRow(rows[1])};
}

void keybarinit() { loadSet(kMainSet); }
void formlines1() { loadSet(kGetSaveSet); }
void formlines2() { loadSet(kChangeViewSet); }
void formlines3() { loadSet(kFileSet); }
void formlines4() { loadSet(kSetupSet); }

// Unlike loadSet, this neither writes the header line nor pads the rows, so a set must have been
// loaded before. Bar 12 has no second word and stores an empty second row, which keybar accepts.
void keylabels() {
  UiState& ui = uistate();
  for (const BarLabels& b : kOptionBoardLabels) {
    auto [first, second] = keybarrows(b.labels);
    ui.keylines[static_cast<std::size_t>(b.bar)] = first;
    ui.keylines[static_cast<std::size_t>(b.bar + 31)] = second;
  }
}

void keybar(int n) {
  // Clamping keeps both n and n + 31 inside the line buffer.
  n = std::clamp(n, 1, 31);
  UiState& ui = uistate();
  // The attribute is saved before the window and its colours are set, and put back before the work
  // area is selected.
  std::uint8_t kept = screenstate().attr;
  selwindow(kWinKeyBar);
  colorfix();
  clrwin();
  gotoxy(1, 1);
  writestr(ui.keylines[1]);
  gotoxy(1, 2);
  writestr(ui.keylines[static_cast<std::size_t>(n)]);
  // The last row is written up to column 79; its 80th character goes into the bottom-right
  // cell without scrolling the bar away.
  const std::string& last = ui.keylines[static_cast<std::size_t>(n + 31)];
  gotoxy(1, 3);
  writestr(last.substr(0, kBarWidth - 1));
  // A row of 79 blanks or an empty one has no 80th character, so the corner stays as clrwin left
  // it.
  if (last.size() >= kBarWidth) cornerchar(static_cast<std::uint8_t>(last[kBarWidth - 1]));
  screenstate().attr = kept;
  selwindow(kWinWork);
}

}  // namespace zd418
