// Decoding of the bytes a terminal sends for keys into BIOS key words. Escape sequences of
// xterm, tmux/screen, rxvt and the Linux console come from one table; UTF-8 characters are
// turned into their code page 437 byte.
//
// The decoder answers complete (a key and the bytes it used), need more (a sequence has begun
// but is not whole yet) or invalid (bytes that are no key: an unknown sequence or a character
// code page 437 lacks; they are dropped). When more is needed and nothing arrives before the
// deadline, the bytes are taken as they stand: a lone ESC is the Esc key.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "service/pc/terminal.h"

namespace zd418 {

enum class DecodeStatus { Complete, NeedMore, Invalid };

struct Decoded {
  DecodeStatus status = DecodeStatus::NeedMore;
  std::size_t used = 0;  // bytes taken (Complete, Invalid)
  KeyWord key;           // Complete only
};

// Decodes the first key of bytes.
Decoded decodeKey(std::span<const std::uint8_t> bytes);
// Decodes the first key of bytes that will not grow any more (the wait for more is over).
Decoded decodeKeyFinal(std::span<const std::uint8_t> bytes);

// Bytes in, keys out, with the wait for the rest of a sequence.
class KeyDecoder {
 public:
  static constexpr std::int64_t kSequenceWaitMicros = 50000;

  void feed(std::span<const std::uint8_t> bytes, std::int64_t nowMicros);
  // The next whole key, if there is one by now.
  std::optional<KeyWord> next(std::int64_t nowMicros);
  // When a begun sequence will be taken as it stands; nothing when no bytes wait.
  std::optional<std::int64_t> deadline() const;

 private:
  std::vector<std::uint8_t> m_bytes;  // bytes from m_head on are not decoded yet
  std::size_t m_head = 0;
  std::int64_t m_lastByteAt = 0;
};

}  // namespace zd418
