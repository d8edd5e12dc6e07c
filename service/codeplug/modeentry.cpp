// Mode entries and their conversions.
#include "service/codeplug/modeentry.h"

#include <cmath>
#include <cstdlib>

#include "service/bus/radio.h"
#include "service/codeplug/codeplug.h"
#include "service/codeplug/cpencode.h"
#include "service/codeplug/squelch.h"
#include "service/codeplug/workmodel.h"
#include "service/modelfile/model.h"

namespace zd418 {
namespace {

constexpr double kMaxHz = 2147483647.0;
// A step count has 15 bits, because the word's remaining bit tells which of the two steps was
// used.
constexpr std::int64_t kMaxSteps = 0x7FFF;
constexpr double kShiftKHz = 200.0;  // receive offset of models 0xDD and 0xDE
constexpr std::uint8_t kHarmonicBit = 0x40;
constexpr std::uint8_t kPlainStart = 0x10;

bool inSet(int band, std::initializer_list<int> set) {
  for (int c : set)
    if (c == band) return true;
  return false;
}
// Together with highSide this picks the polarity bit of the squelch byte. Classes 0, 1 and 8
// belong to neither side.
bool lowSide(int band) { return inSet(band, {2, 3, 11, 12, 13, 14}); }
bool highSide(int band) { return inSet(band, {4, 5, 6, 7, 9, 10}); }

// Origin and step of a word's raster; step625 selects the second step.
std::int64_t originOf(const FreqRaster& r, bool second) {
  return freqOriginHz(r.bandClass, r.code1, r.variant, second);
}

}  // namespace

FreqRaster currentRaster() {
  const ModelState& m = modelstate();
  const CpModel& cp = cpmodel();
  return {cp.cplists->bandClass, radiostate().code1, m.bandflag == 1, m.step1, m.step2};
}

std::int16_t freqword(double mhz, const FreqRaster& r, std::uint16_t& word) {
  if (mhz == 0) return kCpEncodeNoRx;
  double hz = mhz * 1000000.0;
  // Tested before the conversion below, because converting a value outside the 32-bit range is
  // undefined.
  if (std::fabs(hz) > kMaxHz) return kCpEncodeTooHigh;
  const std::int64_t h = static_cast<std::int32_t>(std::nearbyint(hz));
  // A step of 0 means the model lacks it and also must not reach the remainder. The frequency
  // itself has to be a multiple of the step, not its distance from the origin.
  const bool on1 = r.step1 && h % r.step1 == 0, on2 = r.step2 && h % r.step2 == 0;
  bool second;
  // The first step is preferred; the second also serves a frequency below the first step's origin.
  // With both origins at 150 MHz and steps of 5000 and 6250 Hz, 155 MHz gives word 1000, while
  // 155.00625 MHz is only on the second step and gives 801 plus the flag.
  if (on1 && h >= originOf(r, false)) second = false;
  else if (on2) second = true;
  else return on1 ? kCpEncodeBadFrequency : kCpEncodeOffStep;
  const std::int64_t origin = originOf(r, second);
  const std::int64_t step = second ? r.step2 : r.step1;
  if (h < origin || (h - origin) / step > kMaxSteps) return kCpEncodeBadFrequency;
  word = static_cast<std::uint16_t>((h - origin) / step);
  if (second) word |= kStep625Flag;
  return kCpEncodeOk;
}

std::int64_t wordHz(std::uint16_t word, const FreqRaster& r) {
  const bool second = (word & kStep625Flag) != 0;
  const std::int64_t step = second ? r.step2 : r.step1;
  return originOf(r, second) + static_cast<std::int64_t>(word & 0x7FFF) * step;
}

// The receive frequency only decides whether there is anything to test; the calculation uses the
// frequency read back from the word.
std::int16_t harmcheck(double rxKHz, std::uint16_t word, const FreqRaster& r, bool& harmonic) {
  harmonic = false;
  if (!(rxKHz > 0)) return kCpEncodeOk;
  std::int64_t margin;
  if (r.bandClass == 2 || r.bandClass == 3) margin = 15000;
  else if (r.bandClass >= 4 && r.bandClass <= 10) margin = 12500;
  else if (r.bandClass >= 11 && r.bandClass <= 14) margin = 1000;
  else return kCpEncodeBadBand;
  const std::int64_t f = wordHz(word, r);
  // Tests the nearest multiples of 1944000 Hz below and above, each widened by 194 Hz per multiple
  // and by the margin. 155.52 MHz is the 80th multiple and is harmonic. 156 MHz with a margin of
  // 15000 is not: 155985000 is above 80 * 1944194 = 155535520, and 81 * 1943806 = 157448286 is
  // above 156015000.
  const std::int64_t q = f / 1944000;
  harmonic = f - margin <= q * 1944194 || (q + 1) * 1943806 <= f + margin;
  return kCpEncodeOk;
}

bool specialFrequency(double rxKHz) {
  // Rounded to whole hertz so that the comparison is between integers and a tiny floating-point
  // error cannot miss a match.
  const long long hz = std::llround(rxKHz * 1000.0);
  return hz == 161325000 || hz == 161340000 || hz == 161355000 || hz == 161370000;
}

// Accepts leading spaces, one sign and digits up to 32767; a trailing space or any other character
// fails. On failure value keeps its old content, which modeNumber relies on only through the
// return value.
bool numberText(const std::string& text, int& value) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return false;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  if (i == text.size()) return false;
  long v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
    // Checked after each digit, so a long text cannot overflow v.
    if (v > 32767) return false;
  }
  value = static_cast<int>(negative ? -v : v);
  return true;
}

std::string codetext(std::uint8_t type, const std::string& code) {
  if (type == kSqTone) {
    int tenths = 0;
    if (!numberText(code, tenths)) return code;
    // Tone codes are texts in tenths of a hertz: 1273 becomes 127.3.
    return std::to_string(tenths / 10) + "." + std::to_string(std::abs(tenths % 10));
  }
  if (type == kSqDigital || type == kSqInverted) return code.substr(0, 3);
  return "";
}

std::uint16_t octcode(const std::string& text) {
  std::uint16_t value = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    const char c = i < text.size() ? text[i] : ' ';
    const int digit = c >= '0' && c <= '9' ? c - '0' : 0;
    // Three octal places from the left: 023 gives 2 * 8 + 3 = 19. A missing place counts as 0 at
    // the right end, so 23 gives 2 * 64 + 3 * 8 = 152.
    value = static_cast<std::uint16_t>(value * 8 + digit);
  }
  return value;
}

std::int16_t toneword(const std::string& text, int k, std::uint16_t& word) {
  int v = 0;
  if (!numberText(text, v)) return kCpEncodeBadTone;
  // Tones below 2.0 Hz give word 0, which also keeps 0 out of the division. Otherwise the word is
  // k divided by the tone in hertz: a k of 1000000 and the text 1000, or 100.0 Hz, would give
  // 10000.
  if (v < 20) return word = 0, kCpEncodeOk;
  const long w = std::lround(k / (v / 10.0));
  if (w > 0xFFFF) return kCpEncodeBadTone;
  word = static_cast<std::uint16_t>(w);
  return kCpEncodeOk;
}

// Builds the squelch byte on top of start: bits 3 and 2 for a receive code or tone, bits 1 and 0
// for transmit, bit 5 for polarity. Digital both ways in class 3 from 0x10 gives 0x18, then 0x38,
// then 0x2A, as normal transmit code clears bit 4. On a tone error the squelch byte is not set.
std::int16_t squelchwords(ModeRec& m, int band, std::uint8_t start, SquelchWords& out) {
  std::uint8_t sq = start;
  bool polarity = highSide(band);  // bit 5 for tone and carrier
  switch (m.rxtype) {
    case kSqInvalid:
      sq |= 0x08, out.rxWord = octcode(m.rxcode), polarity = lowSide(band) || highSide(band);
      break;
    case kSqDigital: sq |= 0x08, out.rxWord = octcode(m.rxcode), polarity = lowSide(band); break;
    case kSqInverted: sq |= 0x08, out.rxWord = octcode(m.rxcode); break;
    case kSqTone: {
      sq |= 0x04;
      if (std::int16_t e = toneword(m.rxcode, kRxToneK, out.rxWord)) return e;
      // Changes the mode record itself, so buildmodeentry has to write the option bytes after this
      // call.
      if (toneset24(m.rxcode)) m.options[0] |= 0x08;
      else m.options[0] &= ~0x08;
      break;
    }
    default: out.rxWord = 0; break;
  }
  if (polarity) sq |= 0x20;
  switch (m.txtype) {
    case kSqInvalid: case kSqDigital:
      sq = (sq & ~0x10) | 0x02, out.txWord = octcode(m.txcode);
      break;
    case kSqInverted: sq |= 0x12, out.txWord = octcode(m.txcode); break;
    case kSqTone:
      sq |= 0x01;
      if (std::int16_t e = toneword(m.txcode, kTxToneK, out.txWord)) return e;
      break;
    default: out.txWord = 0; break;
  }
  out.squelch = sq;
  return kCpEncodeOk;
}

std::uint16_t scanbitmap(const ModeRec& m) {
  std::uint16_t bits = 0;
  auto add = [&bits](int n) {
    // Mode 1 is the top bit: modes 1 and 3 give 0xA000. Numbers outside 1 to kScanModes are
    // ignored, and a mode listed twice sets the same bit.
    if (n >= 1 && n <= kScanModes) bits |= static_cast<std::uint16_t>(0x8000 >> (n - 1));
  };
  add(m.prio1);
  add(m.prio2);
  for (int s = 1; s <= kScanModes; ++s) add(m.scan[s]);
  return bits;
}

namespace {

// Byte 0: the mode slot's number text, or the record number when it is none.
std::uint8_t modeNumber(int i) {
  int value = i;
  if (i <= kModeSlots) {
    int parsed = 0;
    if (numberText(cplists().slots[i].number, parsed)) value = parsed;
  }
  return static_cast<std::uint8_t>(value);
}

void put16(ModeEntryBytes& out, std::size_t at, std::uint16_t v) {
  out[at] = static_cast<std::uint8_t>(v >> 8);
  out[at + 1] = static_cast<std::uint8_t>(v);
}

}  // namespace

std::size_t buildmodeentry(int i, ModeEntryBytes& out, std::int16_t& result) {
  CpModel& cp = cpmodel();
  const ModelState& model = modelstate();
  ModeRec& m = cp.cpmain->modes[i];
  // Done even when a failure is already recorded, so the mode record in the working model changes
  // with each call.
  m.options[0] &= 0x0F;
  m.options[1] = 0;
  out[0] = modeNumber(i);
  if (result != kCpEncodeOk) return 1;

  const FreqRaster r = currentRaster();
  double rx = m.rxfreq;
  bool special = false;
  // The special frequencies are compared before the 200 kHz offset is added. Only the receive side
  // is shifted.
  if (rxShift(r.code1)) special = specialFrequency(rx), rx += kShiftKHz;
  std::uint16_t rxWord = 0, txWord = kNoFrequency;
  if (std::int16_t e = freqword(rx / 1000.0, r, rxWord)) return result = e, 1;
  put16(out, 1, rxWord);
  // A mode without a transmit frequency keeps kNoFrequency; passing 0 to freqword would report a
  // missing receive frequency.
  if (m.txfreq != 0)
    if (std::int16_t e = freqword(m.txfreq / 1000.0, r, txWord)) return result = e, 3;
  put16(out, 3, txWord);

  bool harmonic = false;
  // A special frequency gets the harmonic start value in any case, so the test is skipped for it.
  if (!special)
    if (std::int16_t e = harmcheck(rx, rxWord, r, harmonic)) return result = e, 5;
  SquelchWords sq;
  const std::uint8_t start = special || harmonic ? kHarmonicBit : kPlainStart;
  if (std::int16_t e = squelchwords(m, r.bandClass, start, sq)) return result = e, 5;
  put16(out, 5, sq.rxWord);
  put16(out, 7, sq.txWord);
  out[9] = sq.squelch;
  out[10] = static_cast<std::uint8_t>(m.options[0]);
  out[11] = static_cast<std::uint8_t>(m.options[1]);
  out[12] = static_cast<std::uint8_t>(m.options[2]);
  out[13] = static_cast<std::uint8_t>(m.rxsig);
  out[14] = static_cast<std::uint8_t>(m.txsig);
  // The system number goes into the high four bits, 3 becoming 0x30; a number above the signalling
  // count is written as 0.
  out[15] = m.option6 <= cp.cpmain->sigCount ? static_cast<std::uint8_t>(m.option6 << 4) : 0;
  const bool bitmap = model.has(kFeatScan) && !model.has(kFeatNoScanMap8);
  put16(out, 16, bitmap ? scanbitmap(m) : 0);
  return out.size();
}

}  // namespace zd418
