// The setup menu.
#include "service/overlays/ovl07_setup/entry.h"

#include "service/overlays/ovl07_setup/screens.h"

#include "service/forms/fieldtext.h"
#include "service/keyboard/keycode.h"
#include "service/overlays/ovl11_common/frame.h"

namespace zd418::ovl07 {
namespace {

constexpr int kLabConfigure = 121;  // "CONFIGURE COMPUTER"

std::array<std::string, 10> items() {
  return menuitems({{1, "HELP"}, {3, "PC CONFIG"}, {7, "COLOR CONFIG"}, {10, "Return to MAIN Menu"}});
}

}  // namespace

void setupentry(int bar) {
  std::string title;
  langtext2(title, kLabConfigure);
  GroupMenu m = groupmenu(kSetupGroup, title);
  m.bar = [] { return kSetupMenuBar; };
  m.items = items;
  m.keys = {{kCodeF3, [] { pcconfig(kSetupMenuBar); return Next::Again; }},
            {kCodeF7, [] { colsel(kSetupMenuBar); return Next::Again; }}};
  rungroupmenu(m, bar);
}

}  // namespace zd418::ovl07
