// SERVICE (main F2): the service menu on main bar 6, ALIGNMENT and BOARD REPLACEMENT. The
// codeplug held before is dropped on entry (the main menu has warned when it was changed).
#include "service/overlays/ovl01_service/entry.h"

#include "service/keyboard/keycode.h"
#include "service/overlays/ovl01_service/servicescreens.h"
#include "service/keyboard/getkey.h"
#include "service/overlays/ovl11_common/frame.h"
#include "service/overlays/ovl11_common/page.h"
#include "service/ui/keybar.h"
#include "service/ui/status.h"
#include "service/state/shared.h"

namespace zd418 {

namespace {

constexpr int kServiceBar = 6;

constexpr int kPromptSelect = 1;  // as every menu

constexpr const char* kItems[] = {
    "F1  - HELP", "F2  - ALIGNMENT", "F3  - ", "F4  - ", "F5  - ", "F6  - BOARD REPLACEMENT",
    "F7  - ",     "F8  - ",          "F9  - ", "F10 - Return to MAIN Menu"};

// The menu and its prompt, "Select Function Key F1 - F10." as on every menu.
void show() {
  pagemenu("SERVICE MENU", kItems, 10);
  showprompt(kPromptSelect);
  getkey(shared().keycode, 7);
}

}  // namespace

void serviceentry(int bar) {
  shared().cpstate = kCpNone;
  keybarinit();
  showheaderlead();
  Level menu;
  menu.titlePart = kServiceGroup.titlePart;
  menu.topic = kServiceGroup.topic;
  menu.bar = [] { return kServiceBar; };
  menu.show = show;
  menu.beforeLeave = keybarinit;
  menu.keys = {{kCodeF2, [] {
                  alignment(kServiceBar);
                  return Next::Again;
                }},
               {kCodeF6, [] {
                  boardreplacement(kServiceBar);
                  return Next::Again;
                }}};
  runlevel(menu, bar);
}

}  // namespace zd418
