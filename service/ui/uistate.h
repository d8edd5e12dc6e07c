// The state of the user-interface machinery: the message and prompt buffers, the key-bar
// line buffer, the menu buffer, the screen title and header texts, and the critical-error
// state.
#pragma once
#include <array>
#include <string>

#include "service/ui/syserror.h"

namespace zd418 {

inline constexpr int kKeyBarLines = 62;  // bar n uses lines n and n + 31
inline constexpr int kMessageNone = -9999;

struct UiState {
  // Message and prompt areas.
  std::array<std::string, 2> msgbuf;
  std::array<std::string, 2> promptbuf;
  int lastmsg = kMessageNone;
  int lastprompt = kMessageNone;  // prompt shown last by a form field

  // Menus, screens and key bars.
  std::array<std::string, kKeyBarLines + 1> keylines;  // 1-based
  std::array<std::string, 11> menu;  // title and items 1-10
  std::string screentitle;
  std::string headerlead;   // leading header text, set by the function screens
  std::string headerModel;  // the header line's model text, set by model selection
  int progFilled = 0;       // filled cells of the progress bar (0-60)

  CritState crit;  // the critical error being handled and its outcome
};

UiState& uistate();

}  // namespace zd418
