// Whole numbers as fixed-width text.
#pragma once
#include <string>

namespace zd418 {

// Exactly width characters (1-10): the decimal digits of value right-aligned, filled on the
// left with fill; a number with more digits shows only its last width digits. A negative
// value is shown by its magnitude with a leading "-" kept within the width.
std::string inttostr(long value, int width, char fill);

}  // namespace zd418
