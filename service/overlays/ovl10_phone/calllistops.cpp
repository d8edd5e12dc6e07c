// Adding, deleting and stepping call list entries in the working model.
#include "service/overlays/ovl10_phone/calllistops.h"

#include "service/codeplug/codeplug.h"
#include "service/overlays/ovl11_common/slotlist.h"

namespace zd418::ovl10 {

namespace {

Bytes<12>& entry(CpLists& lists, int n) { return lists.calls[static_cast<std::size_t>(n)]; }
bool valid(const CpMain& main, int n) { return slotin(n, main.callCount, kMaxCalls); }

}  // namespace

int addCall(CpMain& main, CpLists& lists) {
  // Tested before slotadd, so that the list does not grow by an entry naming a system 1 that does
  // not exist.
  if (main.sigCount == 0) return 0;
  const int n = slotadd(main.callCount, lists.calls, kMaxCalls);
  if (n != 0) entry(lists, n)[kCallSigPos] = 1;
  return n;
}

bool deleteCall(CpMain& main, CpLists& lists, int n) {
  return slotremove(main.callCount, lists.calls, n, kMaxCalls);
}

// The byte is returned as stored, so it can lie above the signalling count, as kDeletedSystem
// does.
int callSystem(const CpLists& lists, int n) { return lists.calls[static_cast<std::size_t>(n)][kCallSigPos]; }

bool stepCallSystem(const CpMain& main, CpLists& lists, int n, bool up) {
  const int count = main.sigCount;
  if (!valid(main, n) || count == 0) return false;
  // With three systems, up from 3 gives 1 and down from 1 gives 3; an entry holding 0xFF comes
  // back into 1-3 here.
  const int s = slotstep(callSystem(lists, n), up ? 1 : -1, count);
  entry(lists, n)[kCallSigPos] = static_cast<std::uint8_t>(s);
  return true;
}

}  // namespace zd418::ovl10
