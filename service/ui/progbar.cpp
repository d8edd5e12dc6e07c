// The progress bar over the screen layer.
#include "service/ui/progbar.h"

#include <algorithm>
#include <string>

#include "service/pc/terminal.h"
#include "service/screen/dwindow.h"
#include "service/screen/window.h"
#include "service/ui/uistate.h"

namespace zd418 {
namespace {

// Draws a 60-cell bar and fills it from left to right as progress is reported. progbar has to run
// first, because it resets the filled count in uistate() from which progstep carries on; each step
// paints only the cells added since the last one.
constexpr int kBarRow = 14, kLabelRow = 13, kBarColumn = 9, kBarCells = 60;
constexpr int kAnimationSteps = 10;
constexpr std::int64_t kAnimationDelayMicros = 20000;
constexpr char kLine = '\xC4', kMark = '\xB3', kFill = '\xB1';

void writeAt(int col, int row, const std::string& text) {
  gotoxy(col, row);
  writestr(text);
}

}  // namespace

void progbar() {
  uistate().progFilled = 0;
  selwindow(kWinWork);
  writeAt(kBarColumn, kBarRow, std::string(kBarCells, kLine));
  const struct { int col; const char* text; } labels[] = {
      {9, "0%"}, {23, "25%"}, {38, "50%"}, {53, "75%"}, {68, "100%"}};
  for (const auto& l : labels) writeAt(l.col, kLabelRow, l.text);
  for (int col : {9, 24, 39, 54, 69}) writeAt(col, kBarRow, std::string(1, kMark));
}

void progstep(int i, int n) {
  if (n <= 1) {
    for (int k = 1; k <= kAnimationSteps; ++k) {
      // Passing 10 as the total takes the normal path below, so the recursion is one level deep.
      progstep(k, kAnimationSteps);
      waitDelay(kAnimationDelayMicros);
    }
    return;
  }
  int& filled = uistate().progFilled;
  // Integer division rounds down: block 3 of 8 gives 60 * 3 / 8 = 22 cells.
  int target = std::clamp(kBarCells * i / n, 0, kBarCells);
  // The bar does not shrink when an earlier block is reported again.
  if (target < filled) return;
  selwindow(kWinWork);
  // The extra cell takes the fill through column 9 + target, so a full bar also covers the 100
  // percent mark at column 69. From 0 to 22 it paints 23 cells, columns 9 to 31.
  writeAt(kBarColumn + filled, kBarRow, std::string(static_cast<std::size_t>(target - filled + 1), kFill));
  filled = target;
}

}  // namespace zd418
