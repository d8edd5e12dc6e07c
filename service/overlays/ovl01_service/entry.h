// SERVICE (main F2): the group's menu and its entry.
#pragma once

namespace zd418 {

// The SERVICE menu with the caller's key-bar number (3 from the main menu). No codeplug is
// held while it runs.
void serviceentry(int bar);

}  // namespace zd418
