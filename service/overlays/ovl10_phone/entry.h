// PHONE MEMORY (CHANGE/VIEW F6) and CALL LIST (CHANGE/VIEW F9): the group's two entries.
#pragma once
#include "service/overlays/ovl11_common/group.h"

namespace zd418::ovl10 {

// Each takes the caller's key-bar number (the CHANGE/VIEW menu's bar).
void phoneentry(int bar);
void calllistentry(int bar);
// Its row of the group table.
inline constexpr GroupRow kPhoneGroup{
    .number = 10, .titlePart = ":PHONE", .topic = helptopic(4, 6), .set = kSetChangeView,
    .entry = phoneentry, .calllist = calllistentry};

}  // namespace zd418::ovl10
