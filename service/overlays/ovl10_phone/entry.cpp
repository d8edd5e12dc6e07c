// PHONE (CHANGE/VIEW F6 and F9): the group has no menu of its own; each of its two entries is
// one screen under the CHANGE/VIEW key-bar set.
#include "service/overlays/ovl10_phone/entry.h"

#include "service/overlays/ovl10_phone/screens.h"

namespace zd418::ovl10 {

void phoneentry(int bar) { phonememory(bar); }

void calllistentry(int bar) { calllist(bar); }

}  // namespace zd418::ovl10
