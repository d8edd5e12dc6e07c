// Shared ground for the function groups' codeplug screens on the headless terminal: the
// screen harness with a working model held as a read leaves it (serial 4810572931, two
// modes), and signalling systems placed by kind.
#pragma once
#include <cstdint>

#include "service/codeplug/workmodel.h"
#include "service/pc/terminal.h"
#include "service/tests/support/ui_support.h"

namespace zd418::test {

class GroupScreenTest : public UiTest {
 protected:
  static KeyWord F(int n) { return functionKey(n); }
  static constexpr KeyWord kUp = extendedKey(scan::kUp), kDown = extendedKey(scan::kDown);

  void SetUp() override;
  CpMain& main();
  CpLists& lists();
  // System n of the given kind (the system count raised to n), its unit-ID flag set on asking.
  void system(int n, std::uint8_t kind, bool withId = false);
  // System n's unit ID.
  std::uint16_t id(int n) const;
};

}  // namespace zd418::test
