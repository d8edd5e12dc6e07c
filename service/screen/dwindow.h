// The ten predefined windows that divide the screen into its fixed areas.
#pragma once

namespace zd418 {

enum PredefinedWindow {
  kWinMessage = 1,   // columns 42-79, rows 4-5
  kWinPrompt = 2,    // columns 42-79, rows 2-3
  kWinHeader = 3,    // columns 2-40, rows 3-4
  kWinTitle = 4,     // columns 2-40, rows 4-5
  kWinKeyBar = 8,    // windows 5-8: columns 1-80, rows 23-25
  kWinWork = 9,      // columns 2-79, rows 7-21
  kWinScreen = 10,   // the whole screen
};

// Makes predefined window n current and puts the cursor at its row 1, column 1. Numbers of
// 1 or less select window 1, numbers above 10 the whole screen.
void selwindow(int n);

}  // namespace zd418
