// Group 4, MODE configuration (CHANGE/VIEW F5): one screen per mode of the working model with
// its frequencies, squelch types and codes and signalling numbers, the mode-slaved scan list
// and the mode utility.
#pragma once

namespace zd418 {

// The group's entry with the caller's key-bar number.
void modeentry(int bar);

}  // namespace zd418
