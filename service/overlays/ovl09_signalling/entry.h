// SIGNALLING (CHANGE/VIEW F7): the group's menu and its entry.
#pragma once
#include "service/overlays/ovl11_common/group.h"

namespace zd418::ovl09 {

// The SIGNALLING menu with the caller's key-bar number (the CHANGE/VIEW menu's bar).
void signallingentry(int bar);
// Its row of the group table.
inline constexpr GroupRow kSignallingGroup{
    .number = 9, .titlePart = ":SIGNAL", .topic = helptopic(4, 7), .set = kSetChangeView,
    .entry = signallingentry};

}  // namespace zd418::ovl09
