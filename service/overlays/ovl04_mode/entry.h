// Group 4, MODE configuration (CHANGE/VIEW F5): one screen per mode of the working model with
// its frequencies, squelch types and codes and signalling numbers, the mode-slaved scan list
// and the mode utility.
#pragma once
#include "service/overlays/ovl11_common/group.h"

namespace zd418::ovl04 {

// The group's entry with the caller's key-bar number.
void modeentry(int bar);
// Its row of the group table.
inline constexpr GroupRow kModeGroup{
    .number = 4, .titlePart = ":MODE", .topic = helptopic(4, 5), .set = kSetChangeView,
    .entry = modeentry};

}  // namespace zd418::ovl04
