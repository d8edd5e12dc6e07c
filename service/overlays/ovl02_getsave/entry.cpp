// The GET/SAVE menu: one line per key of its key table.
#include "service/overlays/ovl02_getsave/entry.h"

#include "service/overlays/ovl02_getsave/screens.h"

#include "service/keyboard/keycode.h"
#include "service/modelfile/mdf.h"
#include "service/overlays/ovl02_getsave/getsave.h"
#include "service/state/shared.h"
#include "service/ui/pop.h"

namespace zd418::ovl02 {
namespace {

// Builds the GET/SAVE menu from item texts, a key bar and a key table, and hands them to
// rungroupmenu, which gets the caller's bar as well. The menu does not open while mdfcheck()
// returns 1; a pop-up on the caller's bar is shown instead.
constexpr int kPopupWrongMdf = 75;

std::array<std::string, 10> items() {
  return {menuitem(1, "HELP"),
          menuitem(2, "READ CODEPLUG"),
          menuitem(3, "GET FILE"),
          menuitem(4, ""),
          menuitem(5, "CLONE CODEPLUG"),
          menuitem(6, repeater() ? "RADIO MODE" : "RPTR MODE"),
          menuitem(7, "SAVE FILE"),
          menuitem(8, "PROGRAM CODEPLUG"),
          menuitem(9, ""),
          menuitem(10, "Return to MAIN Menu")};
}

KeyTable keys() {
  return {
      {kCodeF2, [] { return readcodeplug(); }},
      {kCodeF3, [] { return getfile(); }},
      {kCodeF5, [] { return clonecodeplug(); }},
      {kCodeF6, [] { return togglemode(); }},
      {kCodeF7, [] { return savefile(); }},
      {kCodeF8, [] { return programcodeplug(); }},
  };
}

}  // namespace

void getsaveentry(int bar) {
  if (mdfcheck() == 1) {
    showpopup(kPopupWrongMdf, 0, bar);
    return;
  }
  GroupMenu menu = groupmenu(kGetSaveGroup, "GET/SAVE CODEPLUG MENU");
  menu.bar = groupbar;
  menu.items = items;
  menu.keys = keys();
  rungroupmenu(menu, bar);
}

}  // namespace zd418::ovl02
