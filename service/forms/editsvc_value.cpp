// The MIN/MAX bar with its marker, the numeric entry that moves it, and the two pop-ups of
// the configuration screens.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "service/forms/dispform.h"
#include "service/forms/editsvc.h"
#include "service/screen/window.h"
#include "service/keyboard/keycode.h"
#include "service/screen/color.h"
#include "service/screen/videostate.h"
#include "service/ui/pop.h"

namespace zd418 {
namespace {

// Draws a scale of 31 cells with a marker on it, and lets a numeric field move that marker. The
// marker's last position is kept in the shared service state, so that a new value redraws just two
// cells instead of the whole scale. That state serves every bar, so a bar has to be drawn with
// redraw set before entries move its marker.
constexpr int kScaleLast = 30;  // positions 0-30
constexpr std::uint8_t kMarker = 0xB1;
constexpr int kPromptAdjust = 6;
constexpr int kBarColumn = 25;
constexpr int kBarRow = 6;
constexpr int kPopupTimeOut = 39;
constexpr int kPopupNoMemory = 0;

// Gives the same character for a cell each time, which lets valueentry restore the cell that the
// marker leaves.
char scaleChar(int pos) {
  if (pos <= 0) return '\xC3';
  if (pos >= kScaleLast) return '\xB4';
  return pos % 2 == 1 ? '\xC4' : '\xC5';
}

void putAt(int col, int row, const std::string& s) {
  gotoxy(col, row);
  writestr(s);
}

std::string number(const char* format, int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

// Marker position 0-30 for the value within the limits.
int markerPos(int lower, int upper, int value) {
  // Equal limits would divide by zero below.
  if (upper <= lower) return 0;
  double pos = kScaleLast * static_cast<double>(value - lower) / (upper - lower);
  // With limits 0-255, the value 100 gives 11.76 and so position 12; values outside the limits
  // stay at the ends.
  return std::clamp(static_cast<int>(std::lround(pos)), 0, kScaleLast);
}

void drawScale(int col, int row, int lower, int upper) {
  colortext();
  putAt(col, row - 1, number("%2d", lower));
  // A single digit ends above the last cell. From 10 on the number starts one column later, which
  // puts its tens digit there and its last digit one column beyond the bar.
  putAt(col + kScaleLast - 2 + (upper >= 10 ? 1 : 0), row - 1, number("%3d", upper));
  putAt(col, row + 1, "MIN");
  putAt(col + kScaleLast - 2, row + 1, "MAX");
  std::string scale;
  for (int i = 0; i <= kScaleLast; ++i) scale.push_back(scaleChar(i));
  putAt(col, row, scale);
}

// The field's text read as a whole number (blanks around it allowed), or -1.
int readNumber(const std::string& text) {
  std::size_t a = text.find_first_not_of(' ');
  if (a == std::string::npos) return -1;
  std::size_t b = text.find_last_not_of(' ');
  int v = 0;
  for (std::size_t i = a; i <= b; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    v = v * 10 + (text[i] - '0');
    // Stops long before v could overflow an int.
    if (v > 0xFFFF) return -1;
  }
  return v;
}

}  // namespace

void valueentry(bool redraw, int col, int row, int lower, int upper, int value) {
  EditSvcState& st = editsvcstate();
  if (redraw) drawScale(col, row, lower, upper);
  int pos = markerPos(lower, upper, value);
  // 1 is also the starting value of barpos, so at that position the marker is drawn even if it
  // seems not to have moved.
  if (redraw || pos != st.barpos || st.barpos == 1) {
    colortext();
    // The old cell is restored before the marker is drawn; in the other order an unmoved marker
    // would be wiped out.
    putAt(col + st.barpos, row, std::string(1, scaleChar(st.barpos)));
    colorhigh();
    putAt(col + pos, row, std::string(1, static_cast<char>(kMarker)));
    st.barpos = pos;
  }
  colortext();
}

void valueentry2(bool redraw, int lower, int upper, int value) {
  valueentry(redraw, kBarColumn, kBarRow, lower, upper, value);
}

void valueedit(Form fields, int k, int lower, int upper, std::uint8_t& result,
               std::uint8_t& key, bool& valid, int barRow) {
  valid = false;
  if (k < 1 || k > static_cast<int>(fields.size())) return;
  Field& f = fields[static_cast<std::size_t>(k - 1)];
  f.prompt = kPromptAdjust;
  std::string text;
  fieldhigh(fields, k, key, text);
  // An unchanged text counts as valid without being read, and result is then not written.
  valid = true;
  if (text != f.value) {
    int v = readNumber(text);
    // The result is one byte, so the limits are narrowed to 0-255; the -1 for an unreadable text
    // fails here too.
    valid = v >= std::max(lower, 0) && v <= std::min(upper, 255);
    if (valid) {
      f.value = number("%3d", v);
      result = static_cast<std::uint8_t>(v);
      valueentry(false, kBarColumn, barRow, lower, upper, v);
    } else {
      beep();
      // The key that ended a refused entry is not passed on to the caller.
      key = kCodeNone;
    }
  }
  // Runs in every case, so a refused text gives way to the stored value on the screen.
  listshow(fields, k, k, true);
}

void valuepopup(int bar) { showpopup(kPopupTimeOut, 0, bar); }
void stepwarn(int bar) { showpopup(kPopupNoMemory, 0, bar); }

}  // namespace zd418
