// SERVICE (main F2): the group's menu and its entry.
#pragma once
#include "service/overlays/ovl11_common/group.h"
#include "service/overlays/ovl01_service/testfreq.h"

namespace zd418::ovl01 {

// The SERVICE menu with the caller's key-bar number (3 from the main menu). No codeplug is
// held while it runs.
void serviceentry(int bar);
// Its row of the group table.
inline constexpr GroupRow kServiceGroup{
    .number = 1, .titlePart = "SERVICE", .topic = helptopic(2), .set = kSetMain,
    .entry = serviceentry, .testfrequency = servicetestfreq};

}  // namespace zd418::ovl01
