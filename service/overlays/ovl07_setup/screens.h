// The SETUP group's two screens below its menu, each with the caller's bar: PC CONFIG and
// COLOR CONFIG, and the bars they and the menu use.
#pragma once

namespace zd418::ovl07 {

inline constexpr int kSetupMenuBar = 2, kPcConfigBar = 4, kColorBar = 5;

void pcconfig(int bar);
void colsel(int bar);

}  // namespace zd418::ovl07
