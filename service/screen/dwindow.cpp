// The predefined windows' rectangles.
#include "service/screen/dwindow.h"

#include "service/screen/window.h"

namespace zd418 {
namespace {

struct Rect {
  int left, top, right, bottom;  // 1-based screen columns and rows, inclusive
};

constexpr Rect kWindows[10] = {
    {42, 4, 79, 5}, {42, 2, 79, 3}, {2, 3, 40, 4}, {2, 4, 40, 5}, {1, 23, 80, 25},
    {1, 23, 80, 25}, {1, 23, 80, 25}, {1, 23, 80, 25}, {2, 7, 79, 21}, {1, 1, 80, 25},
};

}  // namespace

void selwindow(int n) {
  if (n < 1) n = 1;
  if (n > 10) n = 10;
  const Rect& r = kWindows[n - 1];
  setwindow(r.left, r.top, r.right, r.bottom);
  gotoxy(1, 1);
}

}  // namespace zd418
