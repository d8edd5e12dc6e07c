// Current window, cursor, output with wrap and scroll, and the saved-rectangle stack.
#include "service/screen/window.h"

#include <algorithm>

#include "service/pc/platform.h"

namespace zd418 {
namespace {

// Writes text into the video memory from shared state: the window edges and attribute are in the
// screen state, the cursor in the video object, all positions 0-based and absolute. Strings go
// through putCell, which wraps and scrolls, while cornerchar leaves the cursor alone. savescreen
// pushes the covered cells with the former window and cursor, and restscreen pops them.
ScreenState& st() { return screenstate(); }
Video& vid() { return platform().video; }

// Cursor to the left column of the next row, scrolling the window at its bottom.
void newline() {
  ScreenState& s = st();
  Video& v = vid();
  v.cursorCol = s.left;
  if (++v.cursorRow > s.bottom) {
    v.scrollUp(s.left, s.top, s.right, s.bottom, 1, s.attr);
    v.cursorRow = s.bottom;
  }
}

void putCell(std::uint8_t c) {
  Video& v = vid();
  v.put(v.cursorRow, v.cursorCol, c, st().attr);
  // The wrap comes right after the last column is filled, so writing the bottom-right cell scrolls
  // the window at once.
  if (++v.cursorCol > st().right) newline();
}

}  // namespace

void setwindow(int left, int top, int right, int bottom) {
  ScreenState& s = st();
  s.left = left - 1;
  s.top = top - 1;
  s.right = right - 1;
  s.bottom = bottom - 1;
}

void gotoxy(int col, int row) {
  vid().cursorCol = st().left + col - 1;
  vid().cursorRow = st().top + row - 1;
}

CursorPos getcursor() { return {vid().cursorRow, vid().cursorCol}; }

void writestr(std::string_view s) {
  for (char c : s) putCell(static_cast<std::uint8_t>(c));
}

void writestrln(std::string_view s) {
  writestr(s);
  newline();
}

void writecs(std::string_view s) {
  // find gives npos, the largest value, for a missing stop character, so a string with neither is
  // written whole.
  std::size_t end = std::min(s.find('\0'), s.find('\n'));
  writestr(s.substr(0, end));
}

void writecsln(std::string_view s) {
  writecs(s);
  newline();
}

void cornerchar(std::uint8_t c) { vid().put(st().bottom, st().right, c, st().attr); }

void clrwin() {
  ScreenState& s = st();
  vid().scrollUp(s.left, s.top, s.right, s.bottom, 0, s.attr);
  vid().cursorRow = s.top;
  vid().cursorCol = s.left;
}

void setborder() { vid().border = static_cast<std::uint8_t>((st().attr >> 4) & 0x07); }

void savescreen(int left, int top, int right, int bottom) {
  ScreenState& s = st();
  SavedRect r;
  r.left = std::max(left, 0);
  r.top = std::max(top, 0);
  r.right = std::min(right, kScreenColumns) - 1;
  r.bottom = std::min(bottom, kScreenRows) - 1;
  // Cursor and window must be taken before setwindow and clrwin below overwrite them.
  r.cursorRow = vid().cursorRow;
  r.cursorCol = vid().cursorCol;
  r.winLeft = s.left, r.winTop = s.top, r.winRight = s.right, r.winBottom = s.bottom;
  for (int row = r.top; row <= r.bottom; ++row)
    for (int col = r.left; col <= r.right; ++col) r.cells.push_back(vid().at(row, col));
  s.saved.push_back(std::move(r));
  // The move emptied only the cell vector; the numbers in r still hold.
  setwindow(r.left + 1, r.top + 1, r.right + 1, r.bottom + 1);
  clrwin();
}

// A call with nothing saved does nothing. The attribute is not saved, so it stays as the box left
// it.
void restscreen() {
  ScreenState& s = st();
  if (s.saved.empty()) return;
  SavedRect r = std::move(s.saved.back());
  s.saved.pop_back();
  std::size_t i = 0;
  for (int row = r.top; row <= r.bottom; ++row)
    for (int col = r.left; col <= r.right; ++col, ++i) vid().put(row, col, r.cells[i].ch, r.cells[i].attr);
  s.left = r.winLeft, s.top = r.winTop, s.right = r.winRight, s.bottom = r.winBottom;
  vid().cursorRow = r.cursorRow;
  vid().cursorCol = r.cursorCol;
}

}  // namespace zd418
