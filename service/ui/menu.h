// The menu display: a centred, underlined title and ten function-key items in the work area,
// answered with one key read in menu mode into the key code.
#pragma once
#include <string>

namespace zd418 {

// Fills the menu buffer: the title and items 1-10 (missing items stay empty).
void menuset(const std::string& title, const std::string (&items)[10]);
// Draws the menu buffer, shows prompt 1, reads one key into the key code and empties the
// buffer. An empty title reads "Menu With No Name"; item 1 is always "F1  - HELP".
void menushow();

}  // namespace zd418
