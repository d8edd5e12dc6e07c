// The RADIO WIDE group's entry: the RADIO WIDE CONFIGURATION screen under the bar the
// CHANGE/VIEW menu passes.
#include "service/overlays/ovl03_radiowide/entry.h"

#include "service/codeplug/workmodel.h"
#include "service/overlays/ovl03_radiowide/screens.h"

namespace zd418::ovl03 {

void radiowideentry(int bar) {
  if (!cpmodel().allocated()) return;
  radiowideconfiguration(bar);
}

}  // namespace zd418::ovl03
