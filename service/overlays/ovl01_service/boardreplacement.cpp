// BOARD REPLACEMENT (SERVICE F6): the menu of the two boards. The PA board needs nothing (no
// tuning depends on it); a logic or RF board is replaced in the LOGIC/RF sequence.
#include "service/keyboard/keycode.h"
#include "service/overlays/ovl01_service/screens.h"
#include "service/overlays/ovl11_common/frame.h"
#include "service/overlays/ovl11_common/page.h"
#include "service/ui/pop.h"

namespace zd418::ovl01 {

namespace {

constexpr int kReplacementBar = 13, kPopupNoTuning = 34, kTopicBoard = 2600;

Next logicaction() {
  logicboard(kReplacementBar);
  return Next::Again;
}

Next paboard() {
  showpopup(kPopupNoTuning, 0, kReplacementBar);
  return Next::Again;
}

}  // namespace

void boardreplacement(int bar) {
  Level level = screenlevel(":BOARD", kTopicBoard, kReplacementBar);
  level.show = [] {
    menupage("BOARD REPLACEMENT MENU",
             menuitems({{2, "LOGIC OR RF BD"}, {4, "PA BD"}, {10, "Return to SERVICE Menu"}}));
  };
  level.keys = {{kCodeF2, logicaction}, {kCodeF4, paboard}};
  runlevel(level, bar);
}

}  // namespace zd418::ovl01
