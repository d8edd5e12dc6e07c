// SIGNALLING LIST SUMMARY (bar 31, or 19 for models with the extended radio-wide block, whose
// F2 asks for the signalling radio-wide summary): F7 prints one line per signalling system.
#include "service/keyboard/keycode.h"
#include "service/modelfile/model.h"
#include "service/overlays/ovl05_print/screens.h"
#include "service/overlays/ovl05_print/printrun.h"
#include "service/overlays/ovl05_print/reports.h"
#include "service/overlays/ovl11_common/frame.h"
#include "service/overlays/ovl11_common/page.h"

namespace zd418::ovl05 {
namespace {

int signalbar() { return modelstate().has(kFeatExtended) ? 19 : 31; }

}  // namespace

void signalsummary(int bar) {
  Level level;
  level.titlePart = ":SIGNALLING";
  level.topic = helptopic(5, 7);
  level.bar = signalbar;
  level.show = [] {
    std::array<std::string, 10> items =
        menuitems({{7, "SIGNAL SUMMARY"}, {10, "EXIT/Return To PRINT MENU"}});
    if (signalbar() == 19) items[1] = menuitem(2, "SIG RW SUMMARY");
    menupage("SIGNALLING LIST SUMMARY", items);
  };
  level.keys = {{kCodeF2, [] {
                   if (signalbar() == 19) notsupported(signalbar());
                   else undefinedkey();
                   return Next::Again;
                 }},
                {kCodeF7, [] {
                   printrun(printSignalSummary, signalbar());
                   return Next::Again;
                 }}};
  runlevel(level, bar);
}

}  // namespace zd418::ovl05
