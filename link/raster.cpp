// Frequency raster helpers. SnapFreqToStep works on the last four digits of the text (the
// 10 Hz position inside the current 100 kHz, a whole multiple of both steps); StepRemainder
// finds the step count from the quotient directly and then corrects it by whole steps.
#include "link/raster.h"

#include <charconv>
#include <cmath>
#include <string>

#include "link/fieldtext.h"

namespace q7 {
namespace {

double valueOf(std::string_view text) { return decimalOfText(text).value_or(0.0); }

// True when the quotient, written with 15 significant digits, is a whole number.
bool wholeTo15Digits(double q) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, q, std::chars_format::general, 15);
  if (ec != std::errc()) return false;
  double rounded = 0;
  std::from_chars(buf, end, rounded);
  return rounded == std::floor(rounded);
}

}  // namespace

double SnapFreqToStep(std::string_view text) {
  if (text.size() < 4) return valueOf(text);
  std::string_view tail = text.substr(text.size() - 4);
  int u = 0;
  for (char c : tail) {
    if (c < '0' || c > '9') return valueOf(text);
    u = u * 10 + (c - '0');
  }
  int r5 = u % 500;
  int r6 = u % 625;
  if (r5 == 0 || r6 == 0) return valueOf(text);
  u -= r5 < r6 ? r5 : r6;
  std::string snapped(text.substr(0, text.size() - 4));
  std::string digits = std::to_string(u);
  snapped += std::string(4 - digits.size(), '0') + digits;
  return valueOf(snapped);
}

double StepRemainder(double Step, double Freq) {
  if (Freq < Step || !std::isfinite(Freq) || !(Step > 0)) return Freq;
  double q = Freq / Step;
  if (wholeTo15Digits(q)) return 0.0;
  // Quotients this far below 2^53 are exact step counts; the loops move by at most a step or two.
  double k = std::floor(q);
  if (k < 1) k = 1;
  for (int i = 0; i < 64 && Freq - k * Step >= Step; ++i) k += 1;
  for (int i = 0; i < 64 && k > 1 && Freq - (k - 1) * Step < Step; ++i) k -= 1;
  return Freq - k * Step;
}

}  // namespace q7
