// Upper-casing of single characters as the key reader and the field editor apply it.
#pragma once
#include <cstdint>

namespace zd418 {

// "a" to "z" become "A" to "Z"; every other character is returned unchanged.
constexpr std::uint8_t upchar(std::uint8_t c) {
  return c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - ('a' - 'A')) : c;
}

}  // namespace zd418
