// Test fixtures of the radio image codec: byte/text conversions written independently of the
// codec, and representative models.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "link/imagemodel.h"

namespace q7::test {

using Bytes = std::array<std::uint8_t, 848>;

// Bytes of an image text (two hexadecimal digits per byte); the text must be 1696 long.
Bytes bytesOfHex(std::string_view hex);
// Two upper-case hexadecimal digits per byte.
std::string hexOf(std::span<const std::uint8_t> bytes);
inline std::string hexOf(std::initializer_list<std::uint8_t> bytes) {
  return hexOf(std::span(bytes.begin(), bytes.size()));
}

// Writes the ASCII characters of `text` at `offset`.
void putAscii(Bytes& bytes, std::size_t offset, std::string_view text);

// Sets OptionText elements by number. Each text is built whole and moved in: assigning a
// literal to an element makes GCC 12 at -O3 warn (-Wrestrict) about an overlap that cannot be.
void setOptionTexts(ImageModel& m,
                    std::initializer_list<std::pair<std::size_t, std::string_view>> texts);

// A model with all 16 channels in use, every squelch kind and non-default options.
ImageModel fullModel(int language);

}  // namespace q7::test
