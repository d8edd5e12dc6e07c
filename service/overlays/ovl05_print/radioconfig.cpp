// RADIO CONFIGURATION: All Parameters (bar 23): F2 prints the radio summary, F4 the mode
// summary, F5 every mode in full.
#include "service/keyboard/keycode.h"
#include "service/overlays/ovl05_print/entry.h"
#include "service/overlays/ovl05_print/printrun.h"
#include "service/overlays/ovl05_print/reports.h"
#include "service/overlays/ovl11_common/frame.h"
#include "service/ui/menu.h"

namespace zd418::ovl05 {

void radioconfigscreen(int bar) {
  Level level;
  level.titlePart = ":RADIO CONFIG";
  level.topic = helptopic(5, 2);
  level.bar = [] { return kRadioConfigBar; };
  level.show = [] {
    std::string items[10];
    for (int k = 1; k <= 10; ++k) items[k - 1] = menuitem(k, "");
    items[0] = menuitem(1, "HELP");
    items[1] = menuitem(2, "RADIO SUMMARY");
    items[3] = menuitem(4, "MODE SUMMARY");
    items[4] = menuitem(5, "MODE FULL");
    items[9] = menuitem(10, "EXIT/Return To PRINT MENU");
    menuset("RADIO CONFIGURATION: All Parameters", items);
    menushow();
  };
  auto run = [](void (*report)()) {
    return [report] {
      printrun(report, kRadioConfigBar);
      return Next::Again;
    };
  };
  level.keys = {{kCodeF2, run(printRadioSummary)},
                {kCodeF4, run(printModeSummary)},
                {kCodeF5, run(printModeFull)}};
  runlevel(level, bar);
}

}  // namespace zd418::ovl05
