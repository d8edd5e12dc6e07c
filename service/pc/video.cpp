// The video memory's cell operations.
#include "service/pc/video.h"

#include <algorithm>

namespace zd418 {

// Keeps the text screen as one row-major array, so row 2, column 5 is cell 2 * 80 + 5 = 165. Reads
// and writes share one bounds check, and scrolling and row reads go through them.
Cell Video::at(int row, int col) const {
  if (!onScreen(row, col)) return Cell{};
  return cells[static_cast<std::size_t>(row * kScreenColumns + col)];
}

void Video::put(int row, int col, std::uint8_t ch, std::uint8_t attr) {
  if (!onScreen(row, col)) return;
  cells[static_cast<std::size_t>(row * kScreenColumns + col)] = Cell{ch, attr};
}

void Video::scrollUp(int left, int top, int right, int bottom, int n, std::uint8_t attr) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, kScreenColumns - 1);
  bottom = std::min(bottom, kScreenRows - 1);
  if (left > right || top > bottom) return;
  int height = bottom - top + 1;
  // An n out of range becomes the full height, so no row has a source and all are blanked.
  if (n <= 0 || n > height) n = height;
  for (int row = top; row <= bottom; ++row) {
    for (int col = left; col <= right; ++col) {
      // Going top down, each source row is read before it is overwritten: with rows 5-10 and n =
      // 2, rows 5-8 take 7-10, then 9-10 are blanked.
      if (row + n <= bottom) {
        Cell c = at(row + n, col);
        put(row, col, c.ch, c.attr);
      } else {
        put(row, col, ' ', attr);
      }
    }
  }
}

void Video::setMode(std::uint8_t m) {
  mode = m;
  cells.fill(Cell{});
  cursorRow = 0;
  cursorCol = 0;
}

std::array<std::uint8_t, kScreenColumns> Video::rowText(int row) const {
  std::array<std::uint8_t, kScreenColumns> out{};
  for (int col = 0; col < kScreenColumns; ++col) out[static_cast<std::size_t>(col)] = at(row, col).ch;
  return out;
}

}  // namespace zd418
