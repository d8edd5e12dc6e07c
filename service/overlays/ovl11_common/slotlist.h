// A list held in fixed slots of the working model, as the list screens change it: entries
// numbered 1 to a count kept beside the slot array (slot 0 is never used), at most `most` of
// them. Adding clears the next slot, removing moves the later entries down one and clears the
// slot left free, and stepping goes round 1 to the count. Nothing here draws.
#pragma once
#include <algorithm>
#include <cstddef>

namespace zd418 {

// True when entry n is in a list of count entries of at most `most`.
inline bool slotin(int n, int count, int most) { return n >= 1 && n <= std::min(count, most); }

// Entry n stepped by `by` (-1 or 1) round 1 to count (count > 0). An n outside 1 to count
// steps to the first entry (by 1) or the last (by -1).
inline int slotstep(int n, int by, int count) {
  if (n < 1 || n > count) return by > 0 ? 1 : count;
  return (n - 1 + by + count) % count + 1;
}

// Appends a cleared entry to the list: its number, or 0 (nothing changed) when `most` entries
// are in use.
template <typename Count, typename Slots>
int slotadd(Count& count, Slots& slots, int most) {
  if (count >= most) return 0;
  const int n = ++count;
  slots[static_cast<std::size_t>(n)] = {};
  return n;
}

// Removes entry n: the later entries move down one and the last slot is cleared. False, and
// nothing changed, when there is no entry n.
template <typename Count, typename Slots>
bool slotremove(Count& count, Slots& slots, int n, int most) {
  if (!slotin(n, count, most)) return false;
  const auto last = static_cast<std::size_t>(count);
  for (auto i = static_cast<std::size_t>(n); i < last; ++i) slots[i] = slots[i + 1];
  slots[last] = {};
  --count;
  return true;
}

}  // namespace zd418
