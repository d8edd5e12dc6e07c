// The MODE group's entry: a model without conventional modes, a codeplug without modes (whose
// first mode can be created here), then the MODE CONFIGURATION screen.
#include "service/overlays/ovl04_mode/entry.h"

#include "service/codeplug/workmodel.h"
#include "service/keyboard/keycode.h"
#include "service/modelfile/model.h"
#include "service/overlays/ovl04_mode/screens.h"
#include "service/overlays/ovl04_mode/modeops.h"
#include "service/state/shared.h"
#include "service/ui/pop.h"

namespace zd418::ovl04 {
namespace {

constexpr int kPopupNoModesAllowed = 22, kPopupNoModes = 24;

// No modes yet: pop-up 24, whose F2 creates mode 1.
bool firstMode(int bar) {
  showpopup(kPopupNoModes, 1, bar);
  if (shared().keycode != kCodeF2) return false;
  if (modeinsert(1) != UtilVerdict::kDone) return false;
  shared().cpstate = kCpChanged;
  return true;
}

}  // namespace

void modeentry(int bar) {
  if (!cpmodel().allocated()) return;
  if (modelstate().modemax == 0) {
    showpopup(kPopupNoModesAllowed, 0, bar);
    shared().keycode = kCodeNone;
    return;
  }
  if (cpmain().modeCount == 0 && !firstMode(bar)) {
    shared().keycode = kCodeNone;
    return;
  }
  modeconfiguration(bar);
}

}  // namespace zd418::ovl04
