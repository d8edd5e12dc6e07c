// The current window and text output of the screen layer. Every screen draws through these
// routines into the video memory: a current window (a rectangle of the 80 x 25 screen) with
// a current attribute; positions given here are 1-based within the current window; output
// goes to the cursor cell with the current attribute (control characters are shown as their
// glyphs), wrapping at the window's right column and scrolling the window at its bottom.
//
// Saved rectangles (savescreen / restscreen) form a stack, so a box opened over a saved
// area restores correctly when both close, the inner one first.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "service/pc/video.h"

namespace zd418 {

struct SavedRect {
  int left = 0, top = 0, right = 0, bottom = 0;  // 0-based, inclusive
  std::vector<Cell> cells;
  int cursorRow = 0, cursorCol = 0;
  int winLeft = 0, winTop = 0, winRight = 0, winBottom = 0;
};

// Video state kept at start-up for the way back (videosave / videorest).
struct SavedVideo {
  std::uint8_t mode = kTextMode;
  std::uint16_t cursorShape = kCursorNormal;
  int cursorRow = 0, cursorCol = 0;
  Cell underCursor;
};

struct ScreenState {
  int left = 0, top = 0, right = kScreenColumns - 1, bottom = kScreenRows - 1;  // 0-based
  std::uint8_t attr = 0x07;
  std::vector<SavedRect> saved;  // savescreen / restscreen stack
  SavedVideo video;
};

// Makes the 1-based, inclusive screen rectangle current (no drawing, cursor unchanged).
void setwindow(int left, int top, int right, int bottom);
// Cursor to a 1-based column and row of the current window; not clipped to the window.
void gotoxy(int col, int row);
// The absolute cursor row and column (0-based).
struct CursorPos {
  int row = 0, col = 0;
};
CursorPos getcursor();

void writestr(std::string_view s);    // the characters of s from the cursor
void writestrln(std::string_view s);  // writestr, then the start of the next row
void writecs(std::string_view s);     // up to a zero byte or a line feed
void writecsln(std::string_view s);
// One character in the bottom-right cell of the current window; the cursor stays.
void cornerchar(std::uint8_t c);
// Blanks the current window in the current attribute; cursor to its top-left.
void clrwin();
// Border (overscan) colour := the background bits of the current attribute.
void setborder();

// Saves the cursor, the current window and the cells of the rectangle (0-based left and
// top, exclusive right and bottom); makes the rectangle current, homes and clears it.
void savescreen(int left, int top, int right, int bottom);
// Writes back the last saved rectangle and restores its window and cursor.
void restscreen();

ScreenState& screenstate();

}  // namespace zd418
