// The encoder's pop-ups.
#include "service/codeplug/cpask.h"

#include "service/codeplug/cpencode.h"
#include "service/state/userport.h"

namespace zd418 {

// Without a user port bound the answer is F10: nothing is confirmed that nobody saw.
std::uint8_t askPopup(const PopupLines& lines, int kind) {
  return static_cast<std::uint8_t>(userport().popupLines(lines, kind));
}

std::uint8_t askNumbered(int n, int kind) {
  return static_cast<std::uint8_t>(userport().popup(n, kind, 0));
}

}  // namespace zd418
