// Adding, deleting and stepping call list entries in the working model.
#include "service/overlays/ovl10_phone/calllistops.h"

#include "service/codeplug/codeplug.h"

namespace zd418::ovl10 {

namespace {

Bytes<12>& entry(CpLists& lists, int n) { return lists.calls[static_cast<std::size_t>(n)]; }
bool valid(const CpMain& main, int n) { return n >= 1 && n <= main.callCount && n <= kMaxCalls; }

}  // namespace

int addCall(CpMain& main, CpLists& lists) {
  if (main.callCount >= kMaxCalls || main.sigCount == 0) return 0;
  const int n = ++main.callCount;
  entry(lists, n).fill(0);
  entry(lists, n)[kCallSigPos] = 1;
  return n;
}

bool deleteCall(CpMain& main, CpLists& lists, int n) {
  if (!valid(main, n)) return false;
  for (int i = n; i < main.callCount; ++i) entry(lists, i) = entry(lists, i + 1);
  entry(lists, main.callCount).fill(0);
  --main.callCount;
  return true;
}

int callSystem(const CpLists& lists, int n) { return lists.calls[static_cast<std::size_t>(n)][kCallSigPos]; }

bool stepCallSystem(const CpMain& main, CpLists& lists, int n, bool up) {
  const int count = main.sigCount;
  if (!valid(main, n) || count == 0) return false;
  int s = callSystem(lists, n);
  if (s < 1 || s > count) s = up ? 1 : count;
  else s = up ? s % count + 1 : (s + count - 2) % count + 1;
  entry(lists, n)[kCallSigPos] = static_cast<std::uint8_t>(s);
  return true;
}

}  // namespace zd418::ovl10
