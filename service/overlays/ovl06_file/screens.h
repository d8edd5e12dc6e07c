// The FILE group's screens below its menu, each with the caller's bar: CREATE PATH, DELETE
// ARCHIVE, RESTORE ARCHIVE, UPDATE BACKUP and MDF UPDATE, and the bars they and the menu use.
#pragma once

namespace zd418::ovl06 {

inline constexpr int kFileMenuBar = 11, kDeleteBar = 12, kRestoreBar = 13, kUpdateBar = 14;
inline constexpr int kFilePlainBar = 5;  // main bar 5: HELP, EXIT

void createpath(int bar);
void deletearchive(int bar);
void restorearchive(int bar);
void updatebackup(int bar);
void mdfupdatescreen(int bar);

}  // namespace zd418::ovl06
