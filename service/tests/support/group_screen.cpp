// The held working model and the signalling systems of the group screen tests.
#include "service/tests/support/group_screen.h"

#include <algorithm>

#include "service/codeplug/codeplug.h"
#include "service/state/shared.h"
#include "service/ui/keybar.h"

namespace zd418::test {

// Prepares a program with a held two-mode codeplug. The order matters: main() and lists()
// dereference pointers in cpmodel(), so memalloc() has to succeed first, and a failed assertion
// leaves SetUp() before they are used.
void GroupScreenTest::SetUp() {
  UiTest::SetUp();
  ASSERT_TRUE(memalloc());
  formlines2();
  shared().cpstate = kCpHeld;
  main().serial = "4810572931";
  main().modeCount = 2;
}

CpMain& GroupScreenTest::main() { return *cpmodel().cpmain; }
CpLists& GroupScreenTest::lists() { return *cpmodel().cplists; }

void GroupScreenTest::system(int n, std::uint8_t kind, bool withId) {
  // The count only ever rises, so systems may be placed in any order; n is both count and index,
  // so numbering starts at 1.
  main().sigCount = static_cast<std::uint8_t>(std::max<int>(main().sigCount, n));
  lists().signalling[n].fill(0);
  lists().signalling[n][0] = kind;
  if (withId) lists().signalling[n][kSigFlagsPos] = kSigUnitIdBit;
}

// High byte first: 0x12 and 0x34 give 0x1234.
std::uint16_t GroupScreenTest::id(int n) const {
  const auto& s = cpmodel().cplists->signalling[n];
  return static_cast<std::uint16_t>(s[9] << 8 | s[10]);
}

}  // namespace zd418::test
