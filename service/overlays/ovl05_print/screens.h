// The PRINT group's screens below its menu, each with the caller's bar: RADIO CONFIGURATION,
// ARCHIVE FILES and SIGNALLING LIST SUMMARY, their bars and the menu's.
#pragma once

namespace zd418::ovl05 {

inline constexpr int kRadioConfigBar = 23, kArchiveFilesBar = 4;

// The bar of the print menu for the model and mode.
int printmenubar();

void radioconfig(int bar);
void archivefiles(int bar);
void signalsummary(int bar);

}  // namespace zd418::ovl05
