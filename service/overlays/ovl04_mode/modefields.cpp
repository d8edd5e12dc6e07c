// Checks and texts of the MODE screen's fields: frequencies in MHz against the model's
// ranges and raster, squelch types and codes.
#include "service/overlays/ovl04_mode/modefields.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "service/bus/radio.h"
#include "service/codeplug/modeentry.h"
#include "service/codeplug/squelch.h"
#include "service/codeplug/workmodel.h"
#include "service/modelfile/model.h"

namespace zd418::ovl04 {
namespace {

// Turns text typed on the MODE screen into values the working model can hold, and stored values
// back into text. A frequency goes from text to whole hertz, through the model's ranges and then
// the frequency word, and leaves as kilohertz. Tones and digital codes are looked up in the code
// tables and leave as four-character code text. Nothing is stored here, but the answers depend on
// the selected model, the radio state and the current raster, so the same text can pass on one
// model and fail on another.
constexpr int kIntDigits = 3, kDecimals = 5;
constexpr double kRxShiftKHz = 200.0;  // receive offset of the models with code 0xDD, 0xDE

std::string_view trim(std::string_view s) {
  std::size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

bool digitsOnly(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Callers first make sure that s is short and holds only digits; neither other characters nor
// overflow are caught here.
std::int64_t digitsValue(std::string_view s) {
  std::int64_t v = 0;
  for (char c : s) v = v * 10 + (c - '0');
  return v;
}

// Within one of the working model's frequency ranges (whole hertz, limits included).
bool inRanges(std::int64_t hz) {
  for (const FreqRange& r : cpmodel().cplimits->ranges) {
    // A range without a positive upper limit counts as absent and matches nothing.
    if (r.upper <= 0) continue;
    // The limits are kept in MHz as floating point, so scaling can land a fraction beside the
    // whole hertz; rounding lets a frequency typed exactly on a limit pass.
    if (hz >= std::llround(r.lower * 1e6) && hz <= std::llround(r.upper * 1e6)) return true;
  }
  return false;
}

bool rxShifted() {
  std::uint8_t c = radiostate().code1;
  return c == 0xDD || c == 0xDE;
}

// The receive shift enters the word calculation only: on a shifted model 154.4375 MHz is tried as
// 154.6375, while the range test and the returned value keep the typed frequency. The word itself
// is dropped. Of freqword's answers, 0 means taken, 73 off step, and other codes are reported as
// out of range.
FreqVerdict wordVerdict(std::int64_t hz, bool receive) {
  double khz = static_cast<double>(hz) / 1000.0;
  if (receive && rxShifted()) khz += kRxShiftKHz;
  std::uint16_t word = 0;
  std::int16_t e = freqword(khz / 1000.0, currentRaster(), word);
  if (e == 0) return FreqVerdict::kTaken;
  return e == 73 ? FreqVerdict::kOffStep : FreqVerdict::kOutOfRange;
}

}  // namespace

std::optional<std::int64_t> mhztext(std::string_view text) {
  std::string_view t = trim(text);
  std::size_t dot = t.find('.');
  // Without a point dot is npos and the whole text is taken, so "154" reads as 154 MHz. A second
  // point ends up in frac and fails the digit test.
  std::string_view whole = t.substr(0, dot);
  std::string_view frac = dot == std::string_view::npos ? std::string_view() : t.substr(dot + 1);
  if (whole.empty() || whole.size() > kIntDigits || frac.size() > kDecimals) return std::nullopt;
  if (!digitsOnly(whole) || !digitsOnly(frac)) return std::nullopt;
  std::int64_t hz = digitsValue(whole) * 1000000;
  // The first decimal is worth 100000 Hz and the fifth 10 Hz: "154.4375" gives 154000000 + 400000
  // + 30000 + 7000 + 500 = 154437500.
  std::int64_t scale = 100000;
  for (char c : frac) hz += (c - '0') * scale, scale /= 10;
  return hz;
}

FreqCheck checkfreq(std::string_view text, bool receive) {
  // Blank text is sorted out before mhztext, which would refuse it as bad text. A blank transmit
  // frequency gives 0, while a typed zero is refused below.
  if (trim(text).empty())
    return receive ? FreqCheck{FreqVerdict::kBlankRx} : FreqCheck{FreqVerdict::kTaken, 0};
  std::optional<std::int64_t> hz = mhztext(text);
  if (!hz || *hz == 0) return {FreqVerdict::kBadText};
  if (!inRanges(*hz)) return {FreqVerdict::kOutOfRange};
  FreqVerdict v = wordVerdict(*hz, receive);
  return {v, v == FreqVerdict::kTaken ? static_cast<double>(*hz) / 1000.0 : 0};
}

std::string freqtext(double khz) {
  // Written as a negated test so that a NaN also gives the empty text.
  if (!(khz > 0)) return "";
  std::int64_t hz = std::llround(khz * 1000.0);
  char buf[24];
  // Tests the fifth decimal: 154431250 Hz gives 5 here and shows as 154.43125, 154437500 Hz gives
  // 0 and shows as 154.4375.
  int decimals = (hz / 10) % 10 != 0 ? 5 : 4;
  std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(hz) / 1e6);
  return buf;
}

std::vector<std::uint8_t> squelchtypes() {
  std::vector<std::uint8_t> types = {kSqTxq, kSqDxq};
  if (modelstate().carrierSquelch) types.push_back(kSqCsq);
  types.push_back(kSqInvDxq);
  return types;
}

std::string squelchname(std::uint8_t type) {
  switch (type) {
    case kSqTxq: return "TXQ    ";
    case kSqDxq: return "DXQ    ";
    case kSqCsq: return "CSQ    ";
    case kSqInvDxq: return "INV.DXQ";
    default: return "";
  }
}

std::optional<std::string> checktone(std::string_view text) {
  std::string_view t = trim(text);
  double hz = 0;
  std::string code(t);
  // A two-character text is tried as an XQ code first; if tonefreq does not know it, it goes on as
  // a frequency, so "67" can still become 670 tenths.
  if (t.size() == 2 && tonefreq(code, hz)) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%4d", static_cast<int>(std::lround(hz * 10)));
    return std::string(buf);
  }
  std::size_t dot = t.find('.');
  std::string_view whole = t.substr(0, dot);
  std::string_view frac = dot == std::string_view::npos ? std::string_view() : t.substr(dot + 1);
  if (whole.empty() || whole.size() > 3 || frac.size() > 1) return std::nullopt;
  if (!digitsOnly(whole) || !digitsOnly(frac)) return std::nullopt;
  int tenths = static_cast<int>(digitsValue(whole)) * 10 + (frac.empty() ? 0 : frac[0] - '0');
  std::string found;
  // Used only as the test that the table has this tone; the code found is not needed.
  if (!toneconv(found, tenths)) return std::nullopt;
  char buf[8];
  std::snprintf(buf, sizeof buf, "%4d", tenths);
  return std::string(buf);
}

std::optional<std::string> checkdxq(std::string_view text) {
  std::string_view t = trim(text);
  if (t.size() != 3) return std::nullopt;
  for (char c : t)
    if (c < '0' || c > '7') return std::nullopt;
  // The three octal digits are handed over read as a decimal number: "023" goes in as 23, not as
  // 19.
  if (!dxqconv(static_cast<int>(digitsValue(t)))) return std::nullopt;
  return std::string(t) + " ";
}

std::string defaultcode(std::uint8_t type) {
  if (type == kSqTxq) return " 670";
  if (type == kSqDxq || type == kSqInvDxq) return "023 ";
  return "0000";
}

}  // namespace zd418::ovl04
