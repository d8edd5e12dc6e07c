// Leaving the program: the way back to the shell (whole screen cleared in the normal colour,
// serial ports restored, cursor shown, video state and Ctrl-Break checking restored).
#pragma once

#include "service/state/programexit.h"

namespace zd418 {

// Clears the whole screen in the normal colour, restores the serial ports, shows the cursor
// and restores the video state and Ctrl-Break checking.
void exitpath();

}  // namespace zd418
