// The screen check: the pane's rows split into cells (UTF-8 code points, with the colours the
// SGR sequences of a coloured capture give them) and compared with what the screen layer draws.
#include "service/tests/tmux/support/screen_check.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace zd418::test {
namespace {

// Turns captured pane rows into a grid of cells and compares it with the screen's fixed layout,
// gathering mismatches as sentences instead of stopping at the first. An uncoloured grid serves
// the frame, title and key bar, a coloured one the edited fields. The checks index cells directly,
// relying on screenOf and cellsOf to pad to at least 25 rows of 80. ScreenCheck::faults captures
// again for up to a second while faults remain, then adds what the program wrote to standard
// error.
constexpr int kColumns = 80;
// Colours are palette numbers; the default is -1 so that an unset colour is not taken for black,
// which is 0.
constexpr int kBlack = 0, kLightGrey = 7, kDefault = -1;

struct Cell {
  std::string glyph = " ";
  int fg = kDefault, bg = kDefault;
};
using Row = std::vector<Cell>;

// Expects the lead byte of a UTF-8 character. A frame glyph starting with E2 gives 3, so its three
// bytes fill one cell and the column numbers hold.
std::size_t glyphLength(unsigned char c) {
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) return 2;
  if ((c & 0xF0) == 0xE0) return 3;
  return 4;
}

// The parameters of one SGR sequence applied to the colours.
void applySgr(const std::string& params, int& fg, int& bg) {
  std::vector<int> p;
  std::istringstream in(params);
  for (std::string n; std::getline(in, n, ';');) p.push_back(n.empty() ? 0 : std::stoi(n));
  // A sequence without parameters means reset, the same as 0.
  if (p.empty()) p.push_back(0);
  for (std::size_t i = 0; i < p.size(); ++i) {
    const int v = p[i];
    // Bright colours follow the first eight: 97 gives 97 - 90 + 8 = 15. Codes without a branch,
    // such as 1 for bold, leave both colours alone.
    if (v == 0) fg = bg = kDefault;
    else if (v >= 30 && v <= 37) fg = v - 30;
    else if (v >= 90 && v <= 97) fg = v - 90 + 8;
    else if (v == 39) fg = kDefault;
    else if (v >= 40 && v <= 47) bg = v - 40;
    else if (v >= 100 && v <= 107) bg = v - 100 + 8;
    else if (v == 49) bg = kDefault;
    else if ((v == 38 || v == 48) && i + 2 < p.size() && p[i + 1] == 5) {
      (v == 38 ? fg : bg) = p[i + 2];
      // For 48;5;31 the background becomes 31 and the 5 and 31 are passed over; read by itself,
      // the 31 would set the foreground to 1.
      i += 2;
    }
  }
}

// A row of cells, padded with blanks to 80; colours come from SGR sequences (which carry on
// from row to row in a coloured capture).
Row cellsOf(const std::string& text, int& fg, int& bg) {
  Row row;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '\x1b' && i + 1 < text.size() && text[i + 1] == '[') {
      std::size_t end = text.find_first_of("ABCDEFGHJKSTfmnsu", i + 2);
      // A sequence cut off at the row's end has no final letter; the rest is dropped and the
      // padding below fills the row.
      if (end == std::string::npos) break;
      // Other sequences take up no cell and change no colour.
      if (text[end] == 'm') applySgr(text.substr(i + 2, end - i - 2), fg, bg);
      i = end + 1;
      continue;
    }
    const std::size_t n = glyphLength(static_cast<unsigned char>(text[i]));
    row.push_back({text.substr(i, n), fg, bg});
    i += n;
  }
  while (row.size() < static_cast<std::size_t>(kColumns)) row.push_back({" ", fg, bg});
  return row;
}

std::vector<Row> screenOf(const std::vector<std::string>& rows, bool coloured) {
  std::vector<Row> out;
  int fg = kDefault, bg = kDefault;
  for (const std::string& r : rows) {
    // A coloured row starts with the colours the row before ended in; a plain one starts from the
    // defaults.
    int f = coloured ? fg : kDefault, b = coloured ? bg : kDefault;
    out.push_back(cellsOf(r, f, b));
    if (coloured) fg = f, bg = b;
  }
  while (out.size() < 25) out.push_back(Row(kColumns));
  return out;
}

// Columns from..to (1-based) of a row as text.
std::string textOf(const Row& row, int from, int to) {
  std::string out;
  for (int c = from; c <= to && c <= static_cast<int>(row.size()); ++c) out += row[static_cast<std::size_t>(c - 1)].glyph;
  return out;
}

std::string trimmed(const std::string& s) {
  const std::size_t a = s.find_first_not_of(' ');
  // A blank string has no last character to cut at, so it is answered before the substr.
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

void checkFrame(const std::vector<Row>& s, std::vector<std::string>& faults) {
  // 1 + 39 + 1 + 38 + 1 = 80 columns, which puts the divider at column 41.
  const std::string top = "╔" + repeat("═", 39) + "╦" + repeat("═", 38) + "╗";
  const std::string rule = "╠" + repeat("═", 39) + "╩" + repeat("═", 38) + "╣";
  const std::string bottom = "╙" + repeat("─", 78) + "╜";
  if (textOf(s[0], 1, 80) != top) faults.push_back("row 1 is not the frame's top");
  if (textOf(s[5], 1, 80) != rule) faults.push_back("row 6 is not the frame's separator");
  if (textOf(s[21], 1, 80) != bottom) faults.push_back("row 22 is not the frame's bottom");
  for (int r = 2; r <= 21; ++r) {
    if (r == 6) continue;
    std::vector<int> borders = {1, 80};
    // The divider between the two upper boxes ends at the separator, row 6.
    if (r <= 5) borders.push_back(41);
    for (int c : borders)
      if (s[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)].glyph != "║")
        faults.push_back("the border at column " + std::to_string(c) + " of row " + std::to_string(r) + " is gone");
  }
}

// Rows 4 and 5 of the left box: a page counter or blanks, then the title path.
void checkTitle(const std::vector<Row>& s, const ScreenExpect& expect, std::vector<std::string>& faults) {
  // A counter such as "Page 01 of 12" has 13 characters with " of " at index 7; the characters in
  // the number places are not checked.
  const std::string counter = trimmed(textOf(s[3], 2, 40));
  if (!counter.empty() && !(counter.size() == 13 && counter.rfind("Page ", 0) == 0 &&
                            counter.substr(7, 4) == " of "))
    faults.push_back("row 4 holds \"" + counter + "\" where only a page counter goes");
  const std::string title = trimmed(textOf(s[4], 2, 40));
  // A menu names its screen: its title over a rule on work-area rows 2 and 3.
  const struct {
    const char* menu;
    const char* path;
  } menus[] = {{"MAIN MENU", ""},
               {"GET/SAVE CODEPLUG MENU", "GET/SAVE"},
               {"CHANGE/VIEW CODEPLUG MENU", "CHANGE/VIEW"},
               {"FILE MAINTENANCE MENU", "FILE MAINT"},
               {"SERVICE MENU", "SERVICE"},
               {"ALIGNMENT MENU", "SERVICE:ALIGNMENT"},
               {"BOARD REPLACEMENT MENU", "SERVICE:BOARD"}};
  const std::string menu = trimmed(textOf(s[7], 2, 79));
  // The rule must be as long as the menu's name, nine dashes for MAIN MENU, so the same words
  // without it do not count as a menu.
  for (const auto& m : menus)
    if (menu == m.menu && trimmed(textOf(s[8], 2, 79)) == repeat("─", static_cast<int>(menu.size())) &&
        title != m.path)
      faults.push_back("the " + menu + " is shown under the title \"" + title + "\"");
  if (expect.title) {
    std::string want = *expect.title;
    // The box holds 39 characters and keeps the end of a longer path: of 45 the first 6 go.
    if (want.size() > 39) want = want.substr(want.size() - 39);
    if (title != want) faults.push_back("the title is \"" + title + "\", not \"" + want + "\"");
  }
}

// Only the outer blanks are ignored; the spacing between labels must agree.
bool sameRow(const std::string& shown, const std::string& bar) { return trimmed(shown) == trimmed(bar); }

void checkKeyBar(const std::vector<Row>& s, const ScreenExpect& expect, std::vector<std::string>& faults) {
  if (!sameRow(textOf(s[22], 1, 80), kKeyHeader)) faults.push_back("row 23 is not the key header");
  const std::string first = textOf(s[23], 1, 80), second = textOf(s[24], 1, 80);
  auto matches = [&](const std::string& labels) {
    auto [a, b] = keybarrows(labels);
    return sameRow(first, a) && sameRow(second, b);
  };
  // An expected bar is a set and a bar number, and only that bar passes. Without one, any bar of
  // the sets below will do, or the help viewer's.
  if (expect.bar) {
    for (const BarLabels& b : keybarset(expect.bar->first))
      if (b.bar == expect.bar->second) {
        if (!matches(b.labels)) faults.push_back("the key bar is not bar " + std::to_string(b.bar) + " of its set");
        return;
      }
    faults.push_back("the set has no bar " + std::to_string(expect.bar->second));
    return;
  }
  // The help viewer's own bar.
  if (sameRow(first, "MORE   KEYBOARD                  PRINT                           OTHER     EXIT") &&
      sameRow(second, "HELP     HELP                     HELP                            HELP     HELP"))
    return;
  for (KeyBarSet set : {kSetMain, kSetGetSave, kSetChangeView, kSetFile, kSetSetup, kSetOptionBoard})
    for (const BarLabels& b : keybarset(set))
      if (matches(b.labels)) return;
  faults.push_back("the key bar is no bar of any set: [" + trimmed(first) + "] / [" + trimmed(second) + "]");
}

bool edited(const Cell& c) { return c.fg == kBlack && c.bg == kLightGrey; }

// Counts where a run of edited cells begins, so a field ten cells wide counts once. No run at all
// is fine, as not every screen has a field open.
void checkFields(const std::vector<Row>& s, std::vector<std::string>& faults) {
  const bool popup = s[10][19].glyph == "┌";
  int runs = 0;
  for (int r = 7; r <= 21; ++r) {
    if (popup && r >= 11 && r <= 19) continue;  // a pop-up's answer rows
    const Row& row = s[static_cast<std::size_t>(r - 1)];
    for (int c = 2; c <= 79; ++c)
      runs += edited(row[static_cast<std::size_t>(c - 1)]) && !edited(row[static_cast<std::size_t>(c - 2)]);
  }
  if (runs > 1) faults.push_back(std::to_string(runs) + " fields are drawn as being edited");
}

}  // namespace

std::vector<std::string> screenFaults(const std::vector<std::string>& rows,
                                      const std::vector<std::string>& coloured, const ScreenExpect& expect) {
  std::vector<std::string> faults;
  const std::vector<Row> s = screenOf(rows, false);
  checkFrame(s, faults);
  checkTitle(s, expect, faults);
  checkKeyBar(s, expect, faults);
  checkFields(screenOf(coloured, true), faults);
  return faults;
}

ScreenCheck::ScreenCheck(TmuxSession& session, std::string stderrFile)
    : m_session(session), m_stderr(std::move(stderrFile)) {}

std::string ScreenCheck::command(const std::string& command) const {
  // Opening with trunc empties the file, so that text left from an earlier run is not reported.
  std::ofstream(m_stderr, std::ios::trunc);
  // exec redirects the shell itself, and what it starts afterwards inherits that standard error.
  return "exec 2>>'" + m_stderr + "'; " + command;
}

std::string ScreenCheck::faults(const ScreenExpect& expect) {
  // The pane is taken as text and with its colours; a screen still being drawn when the
  // awaited text showed gets a second of grace before its faults count.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  std::vector<std::string> rows, found;
  for (;;) {
    // The two captures are taken one after the other and may show different moments; the next
    // round evens that out.
    const std::vector<std::string> coloured = m_session.captureWithAttributes();
    rows = m_session.capture();
    found = screenFaults(rows, coloured, expect);
    if (found.empty() || std::chrono::steady_clock::now() >= end) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // The file is not emptied between calls, so a message once written is reported by each later
  // check too.
  std::ifstream in(m_stderr);
  const std::string err{std::istreambuf_iterator<char>(in), {}};
  if (!err.empty()) found.push_back("written outside the screen layer: " + err);
  if (found.empty()) return "";
  std::string out;
  for (const std::string& f : found) out += f + "\n";
  // The screen's rows follow the faults, so that the test's failure message shows what was on it.
  for (const std::string& r : rows) out += r + "\n";
  return out;
}

}  // namespace zd418::test
