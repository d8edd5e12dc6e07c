// The code page 437 glyph table.
#include "service/pc/cp437.h"

#include <array>

namespace zd418 {
namespace {

// Glyphs of the bytes 0x00-0x1F and 0x80-0xFF; 0x20-0x7E are ASCII, 0x7F is a house.
constexpr char32_t kLow[32] = {
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼'};
// Indexed by byte minus 0x80, so the order is the code page itself: 0xE1 reads kHigh[0x61], the ß.
constexpr char32_t kHigh[128] = {
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U' '};

// Three bytes are enough because the glyphs in both tables lie below U+10000. For é (U+00E9), 0xC0
// | 3 and 0x80 | 0x29 give the bytes C3 A9.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

char32_t cp437ToUnicode(std::uint8_t b) {
  if (b < 0x20) return kLow[b];
  // Tested before the ASCII range, which would otherwise return 0x7F as a control character.
  if (b == 0x7F) return U'⌂';
  if (b < 0x80) return b;
  return kHigh[b - 0x80];
}

std::optional<std::uint8_t> unicodeToCp437(char32_t c) {
  // Control codes pass through unchanged, but their pictures are not searched: 0x03 gives 3, while
  // ♥ gives nullopt.
  if (c < 0x7F) return static_cast<std::uint8_t>(c);
  for (int i = 0; i < 127; ++i)  // 0xFF (no-break space) is left out: it reads as a blank
    if (kHigh[i] == c) return static_cast<std::uint8_t>(0x80 + i);
  return std::nullopt;
}

// Control bytes become pictures here too, so a 0x0A in the input comes out as ◙ and does not break
// the line.
std::string cp437ToUtf8(std::string_view bytes) {
  std::string out;
  for (char b : bytes) appendUtf8(out, cp437ToUnicode(static_cast<std::uint8_t>(b)));
  return out;
}

}  // namespace zd418
