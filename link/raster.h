// Frequency raster helpers: channel frequencies lie on a 5 kHz or a 6.25 kHz raster. Both
// work in MHz on numbers, independently of the user's locale.
#pragma once
#include <string_view>

namespace q7 {

// A frequency written with five decimals ("435.12345"), moved down onto the nearer of the two
// rasters (435.12); a frequency already on one comes back unchanged. A text whose last four
// characters are not digits comes back as its value (0 when it is no number).
double SnapFreqToStep(std::string_view text);

// The part of Freq above the highest whole multiple of Step not exceeding it: Freq itself
// when it is below Step, 0 when Freq / Step is whole to 15 significant digits. Step > 0.
double StepRemainder(double Step, double Freq);

}  // namespace q7
