// RPTR MODE / RADIO MODE: switch between radio and repeater mode; the codeplug held (and with
// it the repeater's flags) is dropped.
#include "service/overlays/ovl02_getsave/getsave.h"
#include "service/overlays/ovl02_getsave/screens.h"
#include "service/state/shared.h"
#include "service/ui/keybar.h"

namespace zd418::ovl02 {

Next togglemode() {
  if (!changedok()) return Next::Again;
  shared().repeatermode = shared().repeatermode ? 0 : 1;
  shared().cpstate = kCpNone;
  shared().rptrflags = 0;
  keybar(groupbar());
  showheaderlead();
  return Next::Again;
}

}  // namespace zd418::ovl02
