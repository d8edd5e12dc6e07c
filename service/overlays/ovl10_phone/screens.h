// The PHONE group's two screens: the PHONE MEMORY LIST and the CALL LIST.
#pragma once

namespace zd418::ovl10 {

// The phone repertoire's title and its number of entries. Takes the caller's key-bar number.
void phonememory(int bar);
// The call list one entry at a time: previous and next, print, change, delete and add. Takes
// the caller's key-bar number.
void calllist(int bar);

}  // namespace zd418::ovl10
