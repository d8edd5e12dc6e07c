// SIGNALLING (CHANGE/VIEW F7): the group's menu and its entry.
#pragma once

namespace zd418 {

// The SIGNALLING menu with the caller's key-bar number (the CHANGE/VIEW menu's bar).
void signallingentry(int bar);

}  // namespace zd418
