// ALIGNMENT (SERVICE F2): the alignment menu with its adjustments. The radio's adjustment
// bytes, their selectors and ranges are not known to this program, so each adjustment
// answers "Function Not Supported / For This Model." and nothing is sent to the radio.
#include "service/keyboard/keycode.h"
#include "service/overlays/ovl01_service/screens.h"
#include "service/overlays/ovl11_common/frame.h"
#include "service/overlays/ovl11_common/page.h"
#include "service/ui/pop.h"

namespace zd418::ovl01 {

namespace {

constexpr int kAlignmentBar = 14;
constexpr int kPopupNotSupported = 56;

void show() {
  menupage("ALIGNMENT MENU",
           menuitems({{2, "REF XTAL DATA"}, {3, "TX POWER"}, {4, "WARP FREQ"}, {5, "CAL POWER"},
                      {6, "CAL DEV"}, {7, "CAL XQ"}, {8, "CAL DXQ"},
                      {10, "Return to SERVICE Menu"}}));
}

Next notsupported() {
  showpopup(kPopupNotSupported, 0, kAlignmentBar);
  return Next::Again;
}

}  // namespace

void alignment(int bar) {
  Level level = screenlevel(":ALIGNMENT", helptopic(2, 2), kAlignmentBar);
  level.show = show;
  for (std::uint8_t key = kCodeF2; key <= kCodeF8; ++key) level.keys.push_back({key, notsupported});
  runlevel(level, bar);
}

}  // namespace zd418::ovl01
