// The one binding of the user port to the screen, made at start-up.
#pragma once

namespace zd418 {

// Binds the user port over the screen's message, pop-up, key-bar and header routines, the
// archive print and the test frequency of the group table.
void bindscreens();

}  // namespace zd418
