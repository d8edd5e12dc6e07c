// Print runs and the refusals of the print screens.
#include "service/overlays/ovl05_print/printrun.h"

#include "service/print/prntscrn.h"
#include "service/state/shared.h"
#include "service/ui/pop.h"

namespace zd418::ovl05 {
namespace {

constexpr int kPopupNoCodeplug = 29, kPopupNotSupported = 56;

}  // namespace

void printrun(const std::function<void()>& report, int bar) {
  if (prnready()) report();
  prnabort(bar);
}

bool codeplugheld(int bar) {
  if (shared().cpstate != kCpNone) return true;
  showpopup(kPopupNoCodeplug, 3, bar);
  return false;
}

void notsupported(int bar) { showpopup(kPopupNotSupported, 3, bar); }

}  // namespace zd418::ovl05
