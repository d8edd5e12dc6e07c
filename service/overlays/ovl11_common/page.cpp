// The work-area drawing shared by the groups' list screens.
#include "service/overlays/ovl11_common/page.h"

#include "service/forms/editsvc.h"
#include "service/forms/fieldtext.h"
#include "service/screen/color.h"
#include "service/screen/dwindow.h"
#include "service/screen/window.h"
#include "service/ui/menu.h"

namespace zd418 {

namespace {

// Draws at positions in the current window. pageclear selects and clears the work window, so it or
// pagetitle must come before pagecentred and pagefield, which select nothing themselves.
constexpr int kLabelWidth = 24;  // the dot leader ends one column before the value

}  // namespace

void pageclear() {
  selwindow(kWinWork);
  colortext();
  clrwin();
}

void pagecentred(int row, const std::string& text) {
  // Half the length, rounded down, goes left of column 40: 10 characters start at column 35, 5 at
  // column 38.
  gotoxy(40 - static_cast<int>(text.size()) / 2, row);
  writestr(text);
}

void pagetitle(const std::string& title) {
  pageclear();
  pagecentred(2, title);
  // As long as the title, so it starts in the same column.
  pagecentred(3, std::string(title.size(), '\xC4'));
}

void pagefield(int row, int label, const std::string& value) {
  std::string text, dotted;
  langtext2(text, label);
  fieldhelp2(text, kLabelWidth, dotted);
  gotoxy(5, row);
  // A leader of 24 characters from column 5 ends at 28; after the blank the value starts at column
  // 30.
  writestr(dotted + " " + value);
}

void menupage(const std::string& title, const std::array<std::string, 10>& items) {
  std::string lines[10];
  for (std::size_t i = 0; i < items.size(); ++i) lines[i] = items[i];
  menuset(title, lines);
  pageclear();
  menushow();
}

void pagemenu(const std::string& title, const char* const* lines, int count) {
  pagetitle(title);
  for (int i = 0; i < count; ++i) {
    gotoxy(8, 5 + i);
    writestr(lines[i]);
  }
}

}  // namespace zd418
