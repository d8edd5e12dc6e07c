// The file maintenance menu.
#include "service/overlays/ovl06_file/entry.h"

#include "service/keyboard/keycode.h"
#include "service/overlays/ovl11_common/frame.h"

namespace zd418 {
namespace {

std::array<std::string, 10> items() {
  std::array<std::string, 10> it;
  for (int k = 1; k <= 10; ++k) it[static_cast<std::size_t>(k - 1)] = menuitem(k, "");
  it[0] = menuitem(1, "HELP");
  it[3] = menuitem(4, "CREATE PATH");
  it[5] = menuitem(6, "DELETE ARCHIVE");
  it[6] = menuitem(7, "RESTORE ARCHIVE");
  it[7] = menuitem(8, "UPDATE BACKUP");
  it[8] = menuitem(9, "MDF UPDATE");
  it[9] = menuitem(10, "Return to MAIN Menu");
  return it;
}

Next run(void (*screen)(int)) {
  screen(kFileMenuBar);
  return Next::Again;
}

}  // namespace

void fileentry(int bar) {
  GroupMenu m = groupmenu(kFileGroup, "FILE MAINTENANCE MENU");
  m.bar = [] { return kFileMenuBar; };
  m.items = items;
  m.keys = {{kCodeF4, [] { return run(createpath); }},
            {kCodeF6, [] { return run(deletearchive); }},
            {kCodeF7, [] { return run(restorearchive); }},
            {kCodeF8, [] { return run(updatebackup); }},
            {kCodeF9, [] { return run(mdfupdatescreen); }}};
  rungroupmenu(m, bar);
}

}  // namespace zd418
