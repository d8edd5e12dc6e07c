// Frames: the double-line frame of the whole screen with the product text (banner), and the
// single-line box of pop-ups and error screens over a saved rectangle (errbox).
#pragma once

namespace zd418 {

// Clears the current window, selects the whole screen and draws the screen frame in scheme
// colour 2, then the product text in scheme colour 4 at column 2 of row 2.
void banner();
// savescreen with the same numbers (0-based left and top, exclusive right and bottom), a
// single-line frame over the rectangle in scheme colour 7, then the inside (the rectangle
// less its frame) made current, homed and cleared.
void errbox(int left, int top, int right, int bottom);

}  // namespace zd418
