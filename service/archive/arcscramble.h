// The scrambling of archive data files. A scrambled file keeps each codeplug image's serial
// number (bytes 0-9) and its marker byte 16 plain and every other byte, option-board bytes
// included, as the plain byte XOR a running key. The key starts from the marker and the
// serial characters 9 and 10 of the first image and, after every byte but the plain serial
// numbers, advances by the next value of a pseudo-random generator seeded with a fixed value
// (the archive scrambling seed setting) and by the byte's plain value. Reading and writing
// walk the bytes in file order with one key throughout.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

namespace zd418 {

// The pseudo-random generator of the scrambling and of the marker draw.
class ArcRandom {
 public:
  explicit ArcRandom(std::uint32_t seed) : m_state(seed) {}
  std::uint16_t next();  // 0-32767

 private:
  std::uint32_t m_state;
};

// Where the images lie in a data file: option-board bytes first (repeater files), then one
// or two images of imageLength bytes.
struct ArcLayout {
  std::size_t boardBytes = 0;
  std::size_t images = 1;
  std::size_t imageLength = 0;
};

// The marker offset and the serial characters the key starts from, within the first image.
inline constexpr std::size_t kArcMarker = 16;
inline constexpr std::size_t kArcPlainSerial = 10;

// Scrambles (unscramble false) or unscrambles the bytes of a data file in place. The marker
// is byte 16 of the first image; bytes 8 and 9 of the first image must be plain.
void arcscramble(std::span<std::uint8_t> file, const ArcLayout& layout, std::uint32_t seed,
                 bool unscramble);

}  // namespace zd418
