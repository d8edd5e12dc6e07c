// The SIGNAL SYSTEM CONFIGURATION screen of the SIGNALLING group.
#pragma once

namespace zd418::ovl09 {

// The systems one at a time: their number and count, kind and unit ID; previous and next,
// print, delete and add. Takes the caller's key-bar number.
void signalsystem(int bar);

}  // namespace zd418::ovl09
