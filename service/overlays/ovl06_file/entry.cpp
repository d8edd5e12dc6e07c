// The file maintenance menu.
#include "service/overlays/ovl06_file/entry.h"

#include "service/overlays/ovl06_file/screens.h"

#include "service/keyboard/keycode.h"
#include "service/overlays/ovl11_common/frame.h"

namespace zd418::ovl06 {
namespace {

// Shows the file maintenance menu and opens the screen behind each key, handing every screen the
// menu's own bar and then returning to the menu.
std::array<std::string, 10> items() {
  return menuitems({{1, "HELP"},
                    {4, "CREATE PATH"},
                    {6, "DELETE ARCHIVE"},
                    {7, "RESTORE ARCHIVE"},
                    {8, "UPDATE BACKUP"},
                    {9, "MDF UPDATE"},
                    {10, "Return to MAIN Menu"}});
}

// Next::Again is returned whatever the screen did, since screens report no result.
Next run(void (*screen)(int)) {
  screen(kFileMenuBar);
  return Next::Again;
}

}  // namespace

// The numbers in items() must match these key codes, as text and action are set apart.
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

}  // namespace zd418::ovl06
