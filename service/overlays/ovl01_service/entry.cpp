// SERVICE (main F2): the service menu on main bar 6, ALIGNMENT and BOARD REPLACEMENT. The
// codeplug held before is dropped on entry (the main menu has warned when it was changed),
// and the alignment screens' test-frequency text is bound for the transmitter key.
#include "service/overlays/ovl01_service/entry.h"

#include "service/keyboard/keycode.h"
#include "service/overlays/ovl01_service/servicescreens.h"
#include "service/overlays/ovl01_service/testfreq.h"
#include "service/overlays/ovl11_common/frame.h"
#include "service/state/shared.h"

namespace zd418 {

namespace {

constexpr int kServiceBar = 6;

std::array<std::string, 10> items() {
  std::array<std::string, 10> it;
  for (int k = 1; k <= 10; ++k) it[static_cast<std::size_t>(k - 1)] = menuitem(k, "");
  it[0] = menuitem(1, "HELP");
  it[1] = menuitem(2, "ALIGNMENT");
  it[5] = menuitem(6, "BOARD REPLACEMENT");
  it[9] = menuitem(10, "Return to MAIN Menu");
  return it;
}

}  // namespace

void serviceentry(int bar) {
  shared().cpstate = kCpNone;
  registertestfreq();
  GroupMenu menu;
  menu.titlePart = kTitleService;
  menu.menuTitle = "SERVICE MENU";
  menu.topic = kTopicService;
  menu.set = BarSet::Main;
  menu.bar = [] { return kServiceBar; };
  menu.items = items;
  menu.keys = {{kCodeF2, [] {
                  alignment(kServiceBar);
                  return Next::Again;
                }},
               {kCodeF6, [] {
                  boardreplacement(kServiceBar);
                  return Next::Again;
                }}};
  rungroupmenu(menu, bar);
}

}  // namespace zd418
