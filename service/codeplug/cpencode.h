// The codeplug encoder: turns the first copies of the working model back into a codeplug
// image that can be programmed into a radio or stored in the archive. It selects the
// codeplug's model, lays out the pointer-located blocks and checks that they fit the radio's
// memory, writes the fixed blocks, the blocks of each enabled feature with their tags, counts
// and checksums, converts each mode's frequencies and squelch settings into the radio's
// words, checks the emergency settings and the call list, and writes a fixed notice behind
// the last block of each memory area. With purpose 2 it first replaces the working model by
// the defaults of a new codeplug (board initialisation).
//
// Every step runs even after an earlier one failed; a failure ends only its own step and a
// later failure overwrites the code, so the result is that of the last failing step.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace zd418 {

// Result codes, in the number space of the bus statuses and the decoder's results.
enum CpEncodeResult : std::int16_t {
  kCpEncodeOk = 0,
  kCpEncodeAborted = -1,      // memory exceeded, warning answered with F10, bad call list
  kCpEncodeNoModel = 21,      // the codeplug's model is not in the model definition file
  kCpEncodeBadTone = 52,      // a tone text that is no number or gives no 16-bit period
  kCpEncodeNoModelData = 51,  // purpose 2: the model has no data record
  kCpEncodeNoRx = 71,         // a mode has no receive frequency
  kCpEncodeTooHigh = 72,      // a frequency above 2147483647 Hz
  kCpEncodeOffStep = 73,      // a frequency on neither channel step of the model
  kCpEncodeBadBand = 74,      // band class outside 2-14 in the harmonic test
  kCpEncodeBadFrequency = 90, // below the step's origin, or more than 32767 steps above it
  kCpEncodeNoEmergency = 92,  // emergency transmit signalling system missing or incomplete
};

// What the encoder is for.
enum CpEncodePurpose : std::uint16_t {
  kEncodeProgram = 0,   // programming a radio: shows the emergency warning
  kEncodeSave = 1,      // any value but 0 and 2: no warning
  kEncodeNewBoard = 2,  // a new codeplug from the model's defaults first
};

// The fixed text written behind the last block of each memory area.
inline constexpr std::string_view kCpNotice = "ZD418 SERVICE PROGRAM CP.";
static_assert(kCpNotice.size() == 25);

using PopupLines = std::array<std::string, 4>;

struct CpEncodeState {
  // The image size the codeplug needs, or the excess after a failed memory check.
  std::uint16_t cpmemuse = 0;
};

// Builds image (at least the model's codeplug size) from the working model and sets result.
void cpencode(std::span<std::uint8_t> image, std::int16_t& result, std::uint16_t purpose);

CpEncodeState& cpencodestate();

}  // namespace zd418
