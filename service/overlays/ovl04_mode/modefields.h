// The checks of the MODE screen's typed values before they reach the working model: receive
// and transmit frequencies (text, the model's range, the channel raster and the frequency
// word), tone and digital squelch codes, the squelch types a model offers, and the texts the
// screen shows for them. Each check answers what it took or why it refused, so that nothing
// the screen stores can make the encoder fail later without the screen having said why.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zd418::ovl04 {

enum class FreqVerdict {
  kTaken,       // khz holds the frequency (0 for a blank transmit frequency)
  kBlankRx,     // a receive frequency must be given
  kBadText,     // not a frequency in MHz (letters, too many digits)
  kOutOfRange,  // outside the model's ranges, or beyond what the frequency word holds
  kOffStep,     // on neither channel step of the model
};
struct FreqCheck {
  FreqVerdict verdict = FreqVerdict::kBadText;
  double khz = 0;
};

// A frequency in MHz ("154.4375"; at most 3 digits before the point and 5 after, blanks
// around) as whole hertz; nothing for any other text.
std::optional<std::int64_t> mhztext(std::string_view text);
// Checks a typed receive or transmit frequency against the selected model and the working
// model's raster. An empty transmit frequency is taken as none.
FreqCheck checkfreq(std::string_view text, bool receive);
// The frequency shown on the screen: MHz with four decimals, five when the fifth is not 0;
// empty for none.
std::string freqtext(double khz);

// Squelch types of the working model: 1 digital, 2 inverted digital, 3 tone, 4 carrier.
enum SquelchType : std::uint8_t { kSqDxq = 1, kSqInvDxq = 2, kSqTxq = 3, kSqCsq = 4 };
// The types the selected model offers, in the screen's order (TXQ, DXQ, CSQ, INV.DXQ),
// without carrier squelch when the model does not allow it.
std::vector<std::uint8_t> squelchtypes();
// The screen text of a type ("TXQ    " ...), empty for an unknown type.
std::string squelchname(std::uint8_t type);

// A typed tone: an XQ code ("7A") or a table frequency in Hz ("192.8"); the working model's
// code text (tenths of a hertz, four characters, " 670") or nothing.
std::optional<std::string> checktone(std::string_view text);
// A typed digital code: three octal digits naming a valid code; the code text ("023 ") or
// nothing.
std::optional<std::string> checkdxq(std::string_view text);
// The code a mode gets when its squelch type changes to type: the lowest table tone, the
// first valid digital code, "0000" for carrier squelch.
std::string defaultcode(std::uint8_t type);

}  // namespace zd418::ovl04
