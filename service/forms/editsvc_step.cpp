// Stepping of values and list texts on the configuration screens.
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "service/codeplug/workmodel.h"
#include "service/forms/editsvc.h"
#include "service/keyboard/keycode.h"
#include "service/screen/videostate.h"
#include "service/state/shared.h"
#include "service/ui/status.h"

namespace zd418 {
namespace {

// Moves numbers, mode numbers and list texts up or down within limits. Number stepping rests on
// one routine that takes its direction and stride from the key code and either wraps or stops at a
// limit; list stepping turns the field's text into a list position, steps that and writes the new
// text back. Mode stepping uses a simpler wrap and skips modes that are not present. The range of
// a list field lives in the descriptor's owner bytes, so it has to be set before the field is
// stepped.
constexpr int kMsgAtMinimum = 12;
constexpr int kMsgAtMaximum = 13;

bool isUp(std::uint8_t key) { return key == kCodeUp || key == kCodeEight; }
bool isDown(std::uint8_t key) { return key == kCodeDown || key == kCodeTwo; }

std::string trimmedRight(std::string_view s) {
  std::size_t n = s.find_last_not_of(' ');
  return n == std::string_view::npos ? std::string() : std::string(s.substr(0, n + 1));
}

// Applied to both sides of a comparison, so "a b" matches "AB". The cast to unsigned char is
// needed because toupper is undefined for negative char values.
std::string squeezed(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  return out;
}

// Accepts "%[flags][width][.precision](f|e|g|E|G)" surrounded by plain text.
bool oneFloatConversion(std::string_view format) {
  // The format goes to snprintf with a single double, so a second conversion, "%d" or a "*" width
  // would read an argument of the wrong type or none. "%6.3f" counts one conversion and passes.
  int conversions = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    ++i;
    // "%%" prints a plain percent sign and takes no argument, so it is not counted.
    if (i < format.size() && format[i] == '%') continue;
    while (i < format.size() && std::string_view("-+ 0#").find(format[i]) != std::string_view::npos) ++i;
    while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) ++i;
    if (i < format.size() && format[i] == '.') {
      ++i;
      while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) ++i;
    }
    if (i >= format.size() || std::string_view("feEgG").find(format[i]) == std::string_view::npos)
      return false;
    ++conversions;
  }
  return conversions == 1;
}

}  // namespace

// Low byte first: 300 is kept as 0x2C, 0x01. The bytes are unsigned, so a stored -1 reads back as
// 65535.
int listfirst(const Field& f) { return f.owner1[1] | (f.owner1[2] << 8); }
int listlast(const Field& f) { return f.owner1[3] | (f.owner1[4] << 8); }
void setlistrange(Field& f, int first, int last) {
  f.owner1[1] = static_cast<std::uint8_t>(first & 0xFF);
  f.owner1[2] = static_cast<std::uint8_t>((first >> 8) & 0xFF);
  f.owner1[3] = static_cast<std::uint8_t>(last & 0xFF);
  f.owner1[4] = static_cast<std::uint8_t>((last >> 8) & 0xFF);
}

// With step 1, a value at upper goes to lower when stepping up, and one at lower goes to upper
// when stepping down.
void stepwrap(std::uint16_t& word, bool up, int lower, int upper, int step) {
  int v = word;
  if (up)
    v = v < upper ? v + step : lower;
  else
    v = v > lower ? v - step : upper;
  word = static_cast<std::uint16_t>(v);
}

void stepshow(std::uint8_t key, int lower, int upper, int step, bool wrap, bool messages,
              std::uint16_t& value) {
  if (!isUp(key) && !isDown(key)) return;
  step = std::max(step, 1);  // a step of 0 would never reach a limit
  if (key == kCodeEight || key == kCodeTwo) {
    int k = step;
    while ((upper - lower) / 10 > k) k += step;
    step = k;
  }
  int v = value;
  const bool up = isUp(key);
  const int limit = up ? upper : lower;  // the end the key moves towards
  if (up ? v <= upper - step : v >= lower + step) {
    v += up ? step : -step;
    if (messages) showmsg(false, false, 0);
  } else if (wrap) {
    v = up ? lower : upper;
  } else {
    v = limit;
    if (messages) showmsg(false, false, up ? kMsgAtMaximum : kMsgAtMinimum);
    beep();
  }
  value = static_cast<std::uint16_t>(v);
}

// The key decides the direction, not the name: a down key lowers the value here too. The same
// holds for stepdown.
void stepup(std::uint8_t key, int lower, int upper, std::uint16_t& value) {
  stepshow(key, lower, upper, 1, true, false, value);
}

void stepdown(std::uint8_t key, int lower, int upper, std::uint16_t& value) {
  stepshow(key, lower, upper, 1, false, true, value);
}

void steptext(bool up, std::uint16_t& mode, bool& found) {
  found = false;
  CpModel& cp = cpmodel();
  if (!cp.cpmain || !cp.cplists) return;
  int count = std::min<int>(cp.cpmain->modeCount, kModeSlots);
  if (count < 1) return;
  // At most count tries, so the search ends when no mode is present. The starting mode is tried
  // last: with 4 modes, of which 1 and 3 are present, up from 3 passes 4 and finds 1.
  for (int i = 0; i < count && !found; ++i) {
    stepwrap(mode, up, 1, count, 1);
    if (mode >= 1 && mode <= count) found = cp.cplists->slots[mode].present != 0;
  }
}

void stepfield(double scale, std::string_view format, int width, bool right, double value,
               std::string& dest) {
  dest.clear();
  if (!oneFloatConversion(format)) return;
  char buf[64];
  // snprintf needs a terminated string, which a string_view does not promise.
  std::string fmt(format);
  int n = std::snprintf(buf, sizeof buf, fmt.c_str(), value * scale);
  if (n < 0) return;
  // snprintf returns the full length even when the buffer was too short; the limit of 30 keeps the
  // copy inside buf.
  std::string text(buf, static_cast<std::size_t>(std::min(n, 30)));
  if (static_cast<int>(text.size()) < width) {
    std::string pad(static_cast<std::size_t>(width) - text.size(), ' ');
    text = right ? pad + text : text + pad;
  }
  dest = text.substr(0, 8);
}

void stephelp(Form fields, int k, int message, TextList allowed, bool& found) {
  found = false;
  if (k < 1 || k > static_cast<int>(fields.size())) return;
  Field& f = fields[static_cast<std::size_t>(k - 1)];
  int first = std::max(listfirst(f), 0);
  int last = std::min(listlast(f), static_cast<int>(allowed.size()) - 1);
  // Values are padded to the entry width, so trailing blanks are left out of the comparison on
  // both sides.
  std::string current = trimmedRight(f.value);
  int at = -1;
  for (int i = first; i <= last && at < 0; ++i)
    if (trimmedRight(allowed[static_cast<std::size_t>(i)]) == current) at = i;
  // Tells whether the current text is in the list, not whether a step was made: with any other key
  // it stays true, though the beep and the message still come.
  found = at >= 0;
  std::uint8_t key = shared().keycode;
  if (!found || (!isUp(key) && !isDown(key))) {
    beep();
    showmsg(false, false, message);
    return;
  }
  std::uint16_t n = static_cast<std::uint16_t>(at);
  stepshow(key, first, last, 1, true, false, n);
  std::string next = allowed[n];
  // The length of the value is the width of the entry field, so a shorter text is padded back to
  // it.
  if (next.size() < f.value.size()) next.resize(f.value.size(), ' ');
  f.value = next;
}

// With first 5, a match at position 7 returns 3. The first of several matching entries wins, and
// text is left alone when the result is 0.
int listfind(std::string& text, TextList list, int first, int last) {
  std::string wanted = squeezed(text);
  first = std::max(first, 0);
  last = std::min(last, static_cast<int>(list.size()) - 1);
  for (int i = first; i <= last; ++i) {
    if (squeezed(list[static_cast<std::size_t>(i)]) != wanted) continue;
    text = list[static_cast<std::size_t>(i)];
    return i - first + 1;
  }
  return 0;
}

}  // namespace zd418
