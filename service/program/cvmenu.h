// The CHANGE/VIEW menu behind F4 of the main menu, reached while a codeplug is held. It offers
// the configuration screens that suit the held codeplug's model (its feature flags) and the
// radio/repeater mode, leaves the others empty, and starts the function group of the chosen
// item after the overlay check. Its own key bar is chosen once on entry; the items are worked
// out again on every pass, since the function screens may change what they depend on.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "service/program/groupcheck.h"

namespace zd418 {

inline constexpr int kHelpTopicChangeView = 4000;

// What the menu offers under the present mode, repeater flags, board and model flags.
struct CvOffer {
  bool radioWide;  // F2 has a screen
  bool modes;      // F5 MODE
  bool phone;      // F6 PHONE MEMORY
  bool signalling; // F7 SIGNALLING
  bool calllist;   // F9 CALL LIST
};

// The option-board type of the working model; 0 when it is not allocated.
std::uint16_t cvboard();
CvOffer cvoffer();
// The menu's own key bar for the present state.
int cvbar();
// Items 1-10 for the present state.
std::array<std::string, 10> cvitems();
// The menu itself with the caller's key bar. Returns after F10, or after Esc (the escape
// flag set and the key code "leave").
void cvmenu(int bar);

}  // namespace zd418
