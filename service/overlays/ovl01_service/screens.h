// The SERVICE group's screens: the ALIGNMENT menu (every adjustment answers that the
// function is not supported, no table giving which adjustment uses which byte), the BOARD
// REPLACEMENT menu, and the logic or RF board sequence with its serial and model entries and
// its programming screen. Each takes the caller's key-bar number.
#pragma once

namespace zd418::ovl01 {

void alignment(int bar);
void boardreplacement(int bar);
void logicboard(int bar);
// The model number list behind F1 of the model entry: families, descriptions, frequency
// ranges and model numbers of the model file, a page at a time.
void modellist(int bar);

}  // namespace zd418::ovl01
