// The screen frame and the pop-up box frame, in code page 437 line characters.
#include "service/screen/outline.h"

#include <string>

#include "service/screen/color.h"
#include "service/state/config.h"
#include "service/screen/dwindow.h"
#include "service/screen/window.h"

namespace zd418 {
namespace {

// Draws frames as rows of line characters through the window layer. banner covers the whole screen
// with 80-character rows, while errbox saves its rectangle, frames it and then narrows the window
// to the inside. Each errbox call needs one restscreen to undo it.
std::string line(char first, char fill, char mid, char last, int midCol) {
  std::string s(80, fill);
  s[0] = first;
  if (midCol > 0) s[static_cast<std::size_t>(midCol - 1)] = mid;
  s[79] = last;
  return s;
}

}  // namespace

void banner() {
  clrwin();
  selwindow(kWinScreen);
  setschemecolor(kColorBanner);
  const std::string side = line('\xBA', ' ', '\xBA', '\xBA', 41);
  gotoxy(1, 1);
  writestr(line('\xC9', '\xCD', '\xCB', '\xBB', 41));
  for (int row = 2; row <= 5; ++row) {
    gotoxy(1, row);
    writestr(side);
  }
  gotoxy(1, 6);
  writestr(line('\xCC', '\xCD', '\xCA', '\xB9', 41));
  for (int row = 7; row <= 21; ++row) {
    gotoxy(1, row);
    writestr("\xBA");
    gotoxy(80, row);
    writestr("\xBA");
  }
  gotoxy(1, 22);
  writestr(line('\xD3', '\xC4', '\xC4', '\xBD', 0));
  setschemecolor(kColorHeader);
  gotoxy(2, 2);
  writestr("KESTRAVO Fenlowar        ");
}

void errbox(int left, int top, int right, int bottom) {
  savescreen(left, top, right, bottom);
  // With left 10 and right 30 the frame is 20 columns wide, screen columns 11-30, and the inside
  // is columns 12-29.
  setschemecolor(kColorFrame);
  int w = right - left, h = bottom - top;
  // Too small for a frame, but already saved, so restscreen is still due.
  if (w < 2 || h < 2) return;
  std::string rule(static_cast<std::size_t>(w - 2), '\xC4');
  gotoxy(1, 1);
  writestr("\xDA" + rule + "\xBF");
  for (int row = 2; row < h; ++row) {
    gotoxy(1, row);
    writestr("\xB3");
    gotoxy(w, row);
    writestr("\xB3");
  }
  gotoxy(1, h);
  writestr("\xC0" + rule);
  // Writing this corner at the cursor would wrap past the bottom row and scroll the box.
  cornerchar(0xD9);
  setwindow(left + 2, top + 2, right - 1, bottom - 1);
  clrwin();
}

}  // namespace zd418
