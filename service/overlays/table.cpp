// The static table of the function groups: one line per entry.
#include "service/overlays/table.h"

#include "service/overlays/ovl01_service/entry.h"
#include "service/overlays/ovl02_getsave/entry.h"
#include "service/overlays/ovl03_radiowide/entry.h"
#include "service/overlays/ovl04_mode/entry.h"
#include "service/overlays/ovl05_print/entry.h"
#include "service/overlays/ovl06_file/entry.h"
#include "service/overlays/ovl07_setup/entry.h"
#include "service/overlays/ovl09_signalling/entry.h"
#include "service/overlays/ovl10_phone/entry.h"

namespace zd418 {

// Fills the table of group entries and tells whether a group is complete in the table in force.
// Slots 0, 8, 11 and 12 and the load hook stay empty, and an empty std::function tests false,
// which is how groupbuilt finds a missing entry. groupbuilt reads grouptable() and not a fresh
// table, so a replaced entry counts.
GroupTable builtingroups() {
  GroupTable t;
  // One line per entry, by group number.
  t.entries[1] = serviceentry;
  t.entries[2] = getsave;
  t.entries[3] = radiowideentry;
  t.entries[4] = modeentry;
  t.entries[5] = printentry;
  t.archiveprint = archiveprintentry;
  t.entries[6] = fileentry;
  t.entries[7] = setupentry;
  t.entries[9] = signallingentry;
  t.entries[10] = phonememoryentry;
  t.calllist = calllistentry;
  return t;
}

bool groupbuilt(int n) {
  // This must precede the indexing: entries has 13 slots, so n = 13 would read past its end.
  if (n < 1 || n > kGroupCount) return false;
  const GroupTable& t = grouptable();
  if (!t.entries[static_cast<std::size_t>(n)]) return false;
  if (n == kGroupPhoneCalls && !t.calllist) return false;
  if (n == kGroupPrint && !t.archiveprint) return false;
  return true;
}

}  // namespace zd418
