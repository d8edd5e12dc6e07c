// Typed frequency and squelch texts of the channel grid.
#include "windows/cellrules.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "link/fieldtext.h"
#include "link/raster.h"

namespace q7 {
namespace {

// Limits in Hz, both included and compared before rounding: 254.1 passes, 254.14 is refused, and
// so is 66.96 although it would round to 67.0.
constexpr double kToneLow = 67.0;
constexpr double kToneHigh = 254.1;
constexpr long kCodeMax = 777;

std::string fixed(double value, int decimals) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  return buf;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<std::string> codeEntry(std::string_view typed) {
  // `typed` must not be empty, which squelchEntry has checked; back() on an empty view is
  // undefined.
  char last = typed.back();
  if (typed.size() < 3 || (last != 'N' && last != 'I')) return std::nullopt;
  std::string_view digits = typed.substr(1, typed.size() - 2);
  for (char c : digits) {
    // A digit 8 or 9 makes no octal code: the radio would get a code it cannot decode.
    if (c < '0' || c > '7') return std::nullopt;
  }
  std::size_t first = digits.find_first_not_of('0');
  std::string_view significant = first == std::string_view::npos ? "" : digits.substr(first);
  // Leading zeros are gone, so more than three digits means a value above the limit, and strtol
  // cannot overflow on a long text. "D0023N" gives D023N; "D1234N" becomes 778, then 777; "D0N"
  // leaves an empty text that reads as 0 and gives D000N.
  long value = significant.size() > 3 ? kCodeMax + 1 : std::strtol(std::string(significant).c_str(), nullptr, 10);
  if (value > kCodeMax) value = kCodeMax;
  char buf[32];
  std::snprintf(buf, sizeof buf, "D%03ld", value);
  return std::string(buf) + last;
}

}  // namespace

double leadingDecimal(std::string_view text) {
  // Signs and exponents are not read: "-70" gives 0, "88.5 Hz" gives 88.5 and ".5" gives 0.5.
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  std::size_t start = at;
  while (at < text.size() && isDigit(text[at])) ++at;
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && isDigit(text[at])) ++at;
  }
  std::string number(text.substr(start, at - start));
  return number.empty() || number == "." ? 0.0 : std::strtod(number.c_str(), nullptr);
}

FrequencyEntry frequencyEntry(std::string_view typed, int bandLow, int bandHigh) {
  FrequencyEntry e;
  if (typed.empty()) return e;
  std::optional<double> value = decimalOfText(typed);
  if (!value) {
    e.kind = FrequencyEntry::Kind::notNumber;
    return e;
  }
  // The band is tested on the typed value, before it is moved onto the raster: with limits 400 and
  // 480, 479.999 passes and 480 is refused.
  if (*value < bandLow || *value >= bandHigh) {
    e.kind = FrequencyEntry::Kind::outOfBand;
    return e;
  }
  e.kind = FrequencyEntry::Kind::accepted;
  e.text = fixed(SnapFreqToStep(fixed(*value, 5)), 5);
  return e;
}

std::optional<std::string> squelchEntry(std::string_view typed, std::string_view offItem) {
  // The off item and texts starting with "P" skip the tone test and reach the final nullopt; other
  // texts without a leading number count as tone 0 and are refused.
  bool code = !typed.empty() && (typed[0] == 'D' || typed[0] == 'P');
  if (!code && typed != offItem) {
    double tone = leadingDecimal(typed);
    if (tone < kToneLow || tone > kToneHigh) return std::nullopt;
    // Rounded half up on the decimal text: 100.55 becomes 100.6 although its binary value
    // lies just below.
    return fixed(std::floor(tone * 10 + 0.5 + 1e-7) / 10, 1);
  }
  if (!typed.empty() && typed[0] == 'D') return codeEntry(typed);
  return std::nullopt;
}

}  // namespace q7
