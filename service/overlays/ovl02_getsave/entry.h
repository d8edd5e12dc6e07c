// GET/SAVE, function group 2: read a codeplug from the radio, get one from the archive, save
// the held one to the archive (with a backup), program it into the radio, and switch between
// radio and repeater mode.
#pragma once
#include "service/overlays/ovl11_common/group.h"

namespace zd418::ovl02 {

// The group's entry with the caller's key bar.
void getsaveentry(int bar);
// Its row of the group table.
inline constexpr GroupRow kGetSaveGroup{
    .number = 2, .titlePart = "GET/SAVE", .topic = helptopic(3), .set = kSetGetSave,
    .entry = getsaveentry};

}  // namespace zd418::ovl02
