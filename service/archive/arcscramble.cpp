// The running-key scrambling of archive data files.
#include "service/archive/arcscramble.h"

namespace zd418 {
namespace {

std::uint8_t startKey(std::uint8_t marker, std::uint8_t serial9, std::uint8_t serial10) {
  // The sum keeps only its low 8 bits: marker 16 with serial characters "3" and "4" gives 112 +
  // 153 + 52 = 317, so the key starts at 61.
  return static_cast<std::uint8_t>(marker * 7 + serial9 * 3 + serial10);
}

class RunningKey {
 public:
  RunningKey(std::uint8_t start, std::uint32_t seed) : m_key(start), m_random(seed) {}
  // The stored form of a byte (or the plain form, unscrambling), the key advanced.
  std::uint8_t step(std::uint8_t byte, bool unscramble) {
    std::uint8_t out = byte ^ m_key;
    // The plain byte is the input when scrambling but the output when unscrambling; advancing by
    // the stored byte instead would make the two key sequences drift apart.
    advance(unscramble ? out : byte);
    return out;
  }
  void advance(std::uint8_t plain) {
    m_key = static_cast<std::uint8_t>(m_key + m_random.next() + plain);
  }

 private:
  std::uint8_t m_key;
  ArcRandom m_random;
};

}  // namespace

std::uint16_t ArcRandom::next() {
  m_state = m_state * 1103515245u + 12345u;
  return static_cast<std::uint16_t>((m_state >> 16) & 0x7FFF);
}

void arcscramble(std::span<std::uint8_t> file, const ArcLayout& layout, std::uint32_t seed,
                 bool unscramble) {
  const std::size_t first = layout.boardBytes;
  // A file too short to reach the first image's marker is left unchanged, which also keeps the
  // three key reads below in bounds.
  if (file.size() < first + kArcMarker + 1) return;
  RunningKey key(startKey(file[first + kArcMarker], file[first + 8], file[first + 9]), seed);
  std::size_t at = 0;
  for (; at < layout.boardBytes && at < file.size(); ++at) file[at] = key.step(file[at], unscramble);
  for (std::size_t image = 0; image < layout.images; ++image) {
    for (std::size_t i = 0; i < layout.imageLength && at < file.size(); ++i, ++at) {
      if (i < kArcPlainSerial) continue;
      if (i == kArcMarker) {
        // Each image's marker stays plain but still uses up one generator value, unlike the serial
        // bytes skipped above.
        key.advance(file[at]);
      } else {
        file[at] = key.step(file[at], unscramble);
      }
    }
  }
}

}  // namespace zd418
