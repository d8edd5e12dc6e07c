// The mode-slaved scan list screen: shows and edits the scan list that belongs to one mode of
// the working model. Modes 1 to min(mode count, 16) have scan lists; each is shown with its
// number, its name and its type for the current mode (" Pri 1" the mode itself, " Pri 2" the
// radio-wide second-priority mode, " N Pri" scanned without priority, blank not scanned,
// "  N/A " no mode at that number). Changes go to the working model at once; marking the
// codeplug as changed is the caller's.
#pragma once

namespace zd418 {

// Runs the screen for mode `mode` (a mode-slot number, 1-16) on key bar 28 and gives the
// caller's bar back when the user leaves. A mode count of 0, or a mode without a scan list,
// leaves at once.
void scanscreen(int callerBar, int mode);

}  // namespace zd418
