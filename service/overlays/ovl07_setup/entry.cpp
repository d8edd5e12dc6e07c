// The setup menu.
#include "service/overlays/ovl07_setup/entry.h"

#include "service/forms/fieldtext.h"
#include "service/keyboard/keycode.h"
#include "service/overlays/ovl11_common/frame.h"

namespace zd418 {
namespace {

constexpr int kLabConfigure = 121;  // "CONFIGURE COMPUTER"

std::array<std::string, 10> items() {
  std::array<std::string, 10> it;
  for (int k = 1; k <= 10; ++k) it[static_cast<std::size_t>(k - 1)] = menuitem(k, "");
  it[0] = menuitem(1, "HELP");
  it[2] = menuitem(3, "PC CONFIG");
  it[6] = menuitem(7, "COLOR CONFIG");
  it[9] = menuitem(10, "Return to MAIN Menu");
  return it;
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

}  // namespace zd418
