// A mode's scan list for tests, written as its members: slot m holds mode m for each member.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>

#include "service/codeplug/workmodel.h"

namespace zd418::test {

using ScanList = std::array<std::uint16_t, kScanModes + 1>;

inline ScanList listOf(std::initializer_list<int> members) {
  ScanList l{};
  for (int m : members) l[static_cast<std::size_t>(m)] = static_cast<std::uint16_t>(m);
  return l;
}

}  // namespace zd418::test
