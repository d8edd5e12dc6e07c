// The MODE group's screens: MODE CONFIGURATION and the MODE UTILITY below it.
#pragma once

namespace zd418::ovl04 {

// Runs the screen from mode 1 with the caller's bar.
void modeconfiguration(int callerBar);
// Runs the mode utility (insert, delete, move) from the current mode; true when it changed
// the working model. mode comes back as a present mode.
bool modeutility(int callerBar, int& mode);

}  // namespace zd418::ovl04
