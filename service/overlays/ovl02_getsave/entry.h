// GET/SAVE, function group 2: read a codeplug from the radio, get one from the archive, save
// the held one to the archive (with a backup), program it into the radio, and switch between
// radio and repeater mode.
#pragma once

namespace zd418 {

// The group's entry with the caller's key bar.
void getsave(int bar);

}  // namespace zd418
