// Group 3, RADIO WIDE configuration (CHANGE/VIEW F2 in radio mode): the model information,
// the emergency options, the radio-wide scan options and the accessory connector.
#pragma once
#include "service/overlays/ovl11_common/group.h"

namespace zd418::ovl03 {

// The group's entry with the caller's key-bar number.
void radiowideentry(int bar);

// Its row of the group table.
inline constexpr GroupRow kRadioWideGroup{
    .number = 3, .titlePart = ":RADIO WIDE", .topic = helptopic(4, 2), .set = kSetChangeView,
    .entry = radiowideentry};

}  // namespace zd418::ovl03
