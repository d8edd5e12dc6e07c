// ALIGNMENT (SERVICE F2): the alignment menu with its adjustments. The radio's adjustment
// bytes, their selectors and ranges are not known to this program, so each adjustment
// answers "Function Not Supported / For This Model." and nothing is sent to the radio.
#include "service/keyboard/getkey.h"
#include "service/keyboard/keycode.h"
#include "service/overlays/ovl01_service/servicescreens.h"
#include "service/overlays/ovl11_common/frame.h"
#include "service/overlays/ovl11_common/page.h"
#include "service/state/shared.h"
#include "service/ui/pop.h"
#include "service/ui/status.h"

namespace zd418::ovl01 {

namespace {

constexpr int kAlignmentBar = 14;
constexpr int kPromptSelect = 1;  // as every menu
constexpr int kPopupNotSupported = 56;

constexpr const char* kItems[] = {
    "F1  - HELP",        "F2  - REF XTAL DATA", "F3  - TX POWER",  "F4  - WARP FREQ",
    "F5  - CAL POWER",   "F6  - CAL DEV",       "F7  - CAL XQ",    "F8  - CAL DXQ",
    "F9  - ",            "F10 - Return to SERVICE Menu"};

void show() {
  pagemenu("ALIGNMENT MENU", kItems, 10);
  showprompt(kPromptSelect);
  getkey(shared().keycode, 7);
}

Next notsupported() {
  showpopup(kPopupNotSupported, 0, kAlignmentBar);
  return Next::Again;
}

}  // namespace

void alignment(int bar) {
  Level level;
  level.titlePart = ":ALIGNMENT";
  level.topic = helptopic(2, 2);
  level.bar = [] { return kAlignmentBar; };
  level.show = show;
  for (std::uint8_t key = kCodeF2; key <= kCodeF8; ++key) level.keys.push_back({key, notsupported});
  runlevel(level, bar);
}

}  // namespace zd418::ovl01
