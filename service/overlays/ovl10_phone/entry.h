// PHONE MEMORY (CHANGE/VIEW F6) and CALL LIST (CHANGE/VIEW F9): the group's two entries.
#pragma once

namespace zd418 {

// Each takes the caller's key-bar number (the CHANGE/VIEW menu's bar).
void phonememoryentry(int bar);
void calllistentry(int bar);

}  // namespace zd418
