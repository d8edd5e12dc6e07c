// The hidden gesture that unlocks power tuning: the three labels of the optional-functions
// window (priority, retrace time A, return channel) clicked within 5 seconds of the start of
// an attempt, in any order. Once completed, the gesture stays done until the toolbar's end
// gesture clears it, so a later click within an attempt's 5 seconds unlocks again at once.
#pragma once
#include "windows/programstate.h"

namespace q7 {

enum class TuningLabel { Label14 = 1, Label17 = 2, Label18 = 3 };

inline constexpr double kTuningSpanSeconds = 5.0;

// One click on `label` at `now` (seconds since midnight, with fractions); true when this
// click unlocks power tuning.
bool TuningGestureStep(TuningSequence& s, TuningLabel label, double now);

}  // namespace q7
