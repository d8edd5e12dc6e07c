// The unlock gesture's step.
#include "windows/tuninggesture.h"

#include <array>
#include <cmath>

namespace q7 {

bool TuningGestureStep(TuningSequence& s, TuningLabel label, double now) {
  std::array<bool*, 3> flags = {&s.TuningSeqFlag1, &s.TuningSeqFlag2, &s.TuningSeqFlag3};
  std::size_t own = static_cast<std::size_t>(label) - 1;
  bool anySet = s.TuningSeqFlag1 || s.TuningSeqFlag2 || s.TuningSeqFlag3;
  auto startNow = [&] { s.TuningSeqStart = static_cast<std::int32_t>(std::lround(now)); };
  if (!anySet) startNow();
  // Across midnight the difference turns negative and the click still counts.
  if (now - s.TuningSeqStart <= kTuningSpanSeconds) {
    *flags[own] = true;
    if (s.TuningSeqFlag1 && s.TuningSeqFlag2 && s.TuningSeqFlag3) s.TuningSeqDone = true;
    return s.TuningSeqDone;
  }
  for (bool* f : flags) *f = false;
  *flags[own] = true;
  startNow();
  return false;
}

}  // namespace q7
