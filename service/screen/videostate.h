// The PC services around the screen: the video state kept for the way back to the shell,
// the cursor shape and the beep. The DOS services (monochrome test, current drive, Ctrl-Break
// checking, memory blocks) are in state/dos.h.
#pragma once
#include <cstddef>
#include <cstdint>

namespace zd418 {

// Keeps the video mode, cursor shape and position and the cell under the cursor.
void videosave();
// Sets the kept mode (clearing the screen), puts the cursor and the kept cell back, clears
// the whole screen in the kept attribute, homes the cursor, sets the border to that
// attribute's background and restores Ctrl-Break checking (breakrest).
void videorest();
// 0 hides the cursor; otherwise the normal cursor of the adapter.
void cursorshape(int on);
void beep();

}  // namespace zd418
