// SIGNALLING (CHANGE/VIEW F7): the signalling menu under the CHANGE/VIEW key-bar set. Models
// with the extended radio-wide block offer the signalling radio-wide screen, the encode and
// decode sequences and the user formats beside the signal systems; their bytes are not known
// to this program, so those keys answer "Function Not Supported / For This Model.".
#include "service/overlays/ovl09_signalling/entry.h"

#include "service/keyboard/keycode.h"
#include "service/modelfile/model.h"
#include "service/overlays/ovl09_signalling/screens.h"
#include "service/overlays/ovl11_common/frame.h"
#include "service/ui/pop.h"

namespace zd418::ovl09 {

namespace {

constexpr int kExtendedBar = 4, kSystemsOnlyBar = 30;
constexpr int kPopupNotSupported = 56;

bool extended() { return modelstate().has(kFeatExtended); }
int menubar() { return extended() ? kExtendedBar : kSystemsOnlyBar; }

std::array<std::string, 10> items() {
  std::array<std::string, 10> it = menuitems(
      {{1, "HELP"}, {7, "SIGNAL SYSTEM Configuration"}, {10, "Return to CHANGE/VIEW Menu"}});
  if (extended()) {
    it[1] = menuitem(2, "SIGNALLING RADIO WIDE");
    it[2] = menuitem(3, "ENCODE SEQUENCE");
    it[3] = menuitem(4, "DECODE SEQUENCE");
    it[4] = menuitem(5, "USER FORMAT");
  }
  return it;
}

Next notsupported() {
  if (!extended()) {
    undefinedkey();
    return Next::Again;
  }
  showpopup(kPopupNotSupported, 0, menubar());
  return Next::Again;
}

}  // namespace

void signallingentry(int bar) {
  GroupMenu menu = groupmenu(kSignallingGroup, "SIGNALLING CONFIGURATION MENU");
  menu.bar = menubar;
  menu.items = items;
  menu.keys = {{kCodeF2, notsupported}, {kCodeF3, notsupported}, {kCodeF4, notsupported},
               {kCodeF5, notsupported}, {kCodeF7, [] {
                  signalsystem(menubar());
                  return Next::Again;
                }}};
  rungroupmenu(menu, bar);
}

}  // namespace zd418::ovl09
