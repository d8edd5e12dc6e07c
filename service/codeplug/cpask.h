// How the encoder asks the user: through the hooks of its state, which start-up binds to the
// program's pop-up boxes. Each returns the key code that closed the box.
#pragma once
#include <cstdint>

#include "service/codeplug/cpencode.h"

namespace zd418 {

inline constexpr std::uint8_t kAnswerF2 = 15;
inline constexpr std::uint8_t kAnswerF10 = 23;

std::uint8_t askPopup(const PopupLines& lines, int kind);
std::uint8_t askNumbered(int n, int kind);

}  // namespace zd418
