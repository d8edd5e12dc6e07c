// Group 6, FILE maintenance: the archive folders, data files and index records of the
// archive and the backup folder, and the model definition file's update codes. The menu (bar
// 11 of the file set) leads to CREATE PATH, DELETE ARCHIVE, RESTORE ARCHIVE, UPDATE BACKUP
// and MDF UPDATE; each screen gets the menu's bar back when it ends.
#pragma once
#include "service/overlays/ovl11_common/group.h"

namespace zd418::ovl06 {

void fileentry(int bar);
// Its row of the group table.
inline constexpr GroupRow kFileGroup{
    .number = 6, .titlePart = "FILE MAINT", .topic = helptopic(6), .set = kSetFile,
    .entry = fileentry};

}  // namespace zd418::ovl06
