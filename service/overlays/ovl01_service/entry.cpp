// SERVICE (main F2): the service menu on main bar 6, ALIGNMENT and BOARD REPLACEMENT. The
// codeplug held before is dropped on entry (the main menu has warned when it was changed).
#include "service/overlays/ovl01_service/entry.h"

#include "service/keyboard/keycode.h"
#include "service/overlays/ovl01_service/screens.h"
#include "service/overlays/ovl11_common/frame.h"
#include "service/state/shared.h"

namespace zd418::ovl01 {

namespace {

constexpr int kServiceBar = 6;

}  // namespace

void serviceentry(int bar) {
  shared().cpstate = kCpNone;
  GroupMenu m = groupmenu(kServiceGroup, "SERVICE MENU");
  m.bar = [] { return kServiceBar; };
  m.items = [] {
    return menuitems({{2, "ALIGNMENT"}, {6, "BOARD REPLACEMENT"}, {10, "Return to MAIN Menu"}});
  };
  m.keys = {{kCodeF2, [] {
               alignment(kServiceBar);
               return Next::Again;
             }},
            {kCodeF6, [] {
               boardreplacement(kServiceBar);
               return Next::Again;
             }}};
  rungroupmenu(m, bar);
}

}  // namespace zd418::ovl01
