// The PC services around the screen: the video state kept for the way back to the shell,
// the cursor shape, the monochrome test, the beep, the current drive, DOS Ctrl-Break
// checking and DOS memory blocks.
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
// True when the equipment word says monochrome (bit 4).
bool monotest();
void beep();
// The current DOS drive (0 = A:).
int curdrive();
void breakoff();   // keeps Ctrl-Break checking and switches it off
void breakrest();  // puts it back as kept
// A DOS memory block for size bytes (size div 16 + 1 paragraphs); nullptr when refused.
std::uint8_t* dosalloc(std::size_t size);
// Releases a block from dosalloc; true on success.
bool dosfree(std::uint8_t* p);

}  // namespace zd418
