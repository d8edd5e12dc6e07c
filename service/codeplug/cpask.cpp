// The encoder's pop-ups.
#include "service/codeplug/cpask.h"

#include "service/codeplug/cpencode.h"

namespace zd418 {

// Without a pop-up service the answer is F10: nothing is confirmed that nobody saw.
std::uint8_t askPopup(const PopupLines& lines, int kind) {
  CpEncodeState& st = cpencodestate();
  return st.popup ? st.popup(lines, kind) : kAnswerF10;
}

std::uint8_t askNumbered(int n, int kind) {
  CpEncodeState& st = cpencodestate();
  return st.showpopup ? st.showpopup(n, kind) : kAnswerF10;
}

}  // namespace zd418
