// The static table of the function groups: one line per entry.
#include "service/overlays/table.h"

namespace zd418 {

GroupTable builtingroups() {
  GroupTable t;
  // One line per entry, by group number.
  return t;
}

bool groupbuilt(int n) {
  if (n < 1 || n > kGroupCount) return false;
  const GroupTable& t = grouptable();
  if (!t.entries[static_cast<std::size_t>(n)]) return false;
  if (n == kGroupPhoneCalls && !t.calllist) return false;
  if (n == kGroupPrint && !t.archiveprint) return false;
  return true;
}

}  // namespace zd418
