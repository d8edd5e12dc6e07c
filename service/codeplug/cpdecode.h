// The codeplug decoder: turns a codeplug image into the first copies of the working model.
// It checks every block checksum and the header against the model definition file, selects
// the model, converts frequencies and squelch settings, copies the other blocks, rebuilds the
// scan lists and sets the codeplug state. The steps run in a fixed order; a failing step sets
// the result and ends only itself, so the last failure's code stands. Every block is read
// only where it lies wholly inside the image; one that does not is a damaged block.
#pragma once
#include <cstdint>
#include <span>

namespace zd418 {

// Result codes, in the number space of the bus statuses.
enum CpDecodeResult : std::uint16_t {
  kCpDecodeOk = 0,
  kCpUnknownModel = 21,   // the header's model code is not in the model definition file
  kCpBadSquelch = 52,     // a mode has an invalid squelch kind or code
  kCpBandMismatch = 53,   // the codeplug's band code is not the selected model's band class
  kCpBadVersion = 56,     // version not 2 or 3, or the model does not take these codeplugs
  kCpDamaged = 58,        // a block checksum is wrong or a block lies outside the image
};

// Decodes image (2560 or 512 bytes are used, as the model gives) into the working model and
// sets result. The third argument is not read. Ends with a wait of 1000 ms.
void cpdecode(std::span<const std::uint8_t> image, std::uint16_t& result, std::uint16_t unused = 0);

}  // namespace zd418
