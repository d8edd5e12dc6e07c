// Menu display.
#include "service/ui/menu.h"

#include "service/keyboard/getkey.h"
#include "service/screen/window.h"
#include "service/ui/status.h"
#include "service/ui/uistate.h"
#include "service/state/shared.h"

namespace zd418 {

// Shows a menu in two steps that share the buffer in uistate(): menuset fills it, then menushow
// draws it, waits for one key and empties it, so each menu needs its own menuset call.
void menuset(const std::string& title, const std::string (&items)[10]) {
  UiState& ui = uistate();
  ui.menu[0] = title;
  for (int i = 0; i < 10; ++i) ui.menu[static_cast<std::size_t>(i + 1)] = items[i];
}

void menushow() {
  UiState& ui = uistate();
  if (ui.menu[0].empty()) ui.menu[0] = "Menu With No Name";
  ui.menu[1] = "F1  - HELP";
  // Centres the title on column 40: the 17-letter default title starts at 32. The rule beneath
  // uses the same column and length.
  int col = 40 - static_cast<int>(ui.menu[0].size()) / 2;
  gotoxy(col, 2);
  writestr(ui.menu[0]);
  gotoxy(col, 3);
  writestr(std::string(ui.menu[0].size(), '\xC4'));
  for (int i = 1; i <= 10; ++i) {
    gotoxy(8, i + 4);
    writestr(ui.menu[static_cast<std::size_t>(i)]);
  }
  showprompt(1);
  getkey(shared().keycode, 7);
  for (std::string& line : ui.menu) line.clear();
}

}  // namespace zd418
