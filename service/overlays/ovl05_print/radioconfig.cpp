// RADIO CONFIGURATION: All Parameters (bar 23): F2 prints the radio summary, F4 the mode
// summary, F5 every mode in full.
#include "service/keyboard/keycode.h"
#include "service/overlays/ovl05_print/screens.h"
#include "service/overlays/ovl05_print/printrun.h"
#include "service/overlays/ovl05_print/reports.h"
#include "service/overlays/ovl11_common/frame.h"
#include "service/overlays/ovl11_common/page.h"

namespace zd418::ovl05 {

void radioconfig(int bar) {
  Level level = screenlevel(":RADIO CONFIG", helptopic(5, 2), kRadioConfigBar);
  level.show = [] {
    menupage("RADIO CONFIGURATION: All Parameters",
             menuitems({{2, "RADIO SUMMARY"}, {4, "MODE SUMMARY"}, {5, "MODE FULL"},
                        {10, "EXIT/Return To PRINT MENU"}}));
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
