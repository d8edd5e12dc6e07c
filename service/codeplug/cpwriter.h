// The encoder's only way into the image: every byte it writes goes through this writer,
// which is limited to the memory of the selected model (512 or 2560 bytes) and to the
// buffer it was given. A byte outside is not written; a block is written only when it fits
// wholly, so that nothing reaches past the radio's memory even after a failed memory check.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

namespace zd418 {

class CpWriter {
 public:
  CpWriter(std::span<std::uint8_t> image, std::size_t memory)
      : m_image(image), m_limit(memory < image.size() ? memory : image.size()) {}

  std::size_t limit() const { return m_limit; }
  // True when the n bytes from offset at lie inside the model's memory.
  bool fits(std::size_t at, std::size_t n) const { return at <= m_limit && n <= m_limit - at; }
  void put(std::size_t at, std::uint8_t value) {
    if (at < m_limit) m_image[at] = value;
  }
  // High byte first.
  void put16(std::size_t at, std::uint16_t value) {
    put(at, static_cast<std::uint8_t>(value >> 8));
    put(at + 1, static_cast<std::uint8_t>(value));
  }
  std::uint8_t get(std::size_t at) const { return at < m_limit ? m_image[at] : 0; }
  // Two's complement of the byte sum of the n bytes from at (those inside the memory).
  std::uint8_t sum(std::size_t at, std::size_t n) const {
    unsigned total = 0;
    for (std::size_t i = at; i < at + n && i < m_limit; ++i) total += m_image[i];
    return static_cast<std::uint8_t>((0u - total) & 0xFF);
  }

 private:
  std::span<std::uint8_t> m_image;
  std::size_t m_limit;
};

}  // namespace zd418
