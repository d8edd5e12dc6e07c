// Defaults of a new codeplug, for a board that carries none yet (a blank board or a board
// replacement): the working model is filled with one mode of the band's default frequencies
// and carrier squelch, sixteen bytes of the model's data record placed into the parameter
// blocks, fixed band bytes, radio-wide and display defaults, and the scan and accessory
// defaults of the model's features. The encoder runs it for purpose 2.
#pragma once
#include <array>
#include <cstdint>

namespace zd418 {

// The buffer the model data record is read into, from index 2.
using ModelDataBuffer = std::array<std::uint8_t, 18>;

// The whole new-codeplug step for the codeplug's two model code bytes: clears cpmain and
// cplists, fetches the model data record and selects the model, then builds the defaults.
// Sets result to 51 (no data record; no codeplug is held afterwards) or 21 (model not
// selected); leaves it alone on success.
void newcodeplug(std::int16_t& result);
// Fills the working model with a new codeplug for the model (record bytes 2-17 used).
void cpblkbuild(std::uint8_t code1, const ModelDataBuffer& record);
// Mode record i (1-103) := the default mode of the model's band class.
void cpblk1(int i);
// The 30 default bytes of the radio display block.
void cpblk2();
// The four default bytes of the second parameter block (image 0x5B-0x5E).
std::array<std::uint8_t, 4> bandbytes(int bandClass);
// The default receive or transmit frequency of a band class in MHz (0 for none).
double deffreq(int bandClass, bool receive);

}  // namespace zd418
