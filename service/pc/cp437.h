// Code page 437, the PC's character set, and Unicode: the glyph a terminal shows for each
// byte (the control bytes 0x01-0x1F and 0x7F have pictures on a PC screen), and the way back
// for typed characters.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zd418 {

// The Unicode code point shown for a byte (0x00 and 0xFF show as blanks).
char32_t cp437ToUnicode(std::uint8_t b);
// The byte for a typed character: ASCII as it is, others when code page 437 has them.
std::optional<std::uint8_t> unicodeToCp437(char32_t c);
// Bytes as UTF-8 text of their glyphs (for test messages, logs and the screen print).
std::string cp437ToUtf8(std::string_view bytes);

}  // namespace zd418
