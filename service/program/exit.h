// Leaving the program: the way back to the shell (whole screen cleared in the normal colour,
// serial ports restored, cursor shown, video state and Ctrl-Break checking restored) and the
// exception by which an error screen ends the program from wherever it was raised.
#pragma once

namespace zd418 {

inline constexpr int kExitOk = 0;
inline constexpr int kExitInputEnded = 1;  // the terminal closed or a termination signal came
inline constexpr int kExitTerminated = 3;  // a critical error was answered with "terminate"

// Thrown by the error screens once they have restored the video state; the main program
// catches it and ends with the status.
struct ProgramExit {
  int status;
};

// Clears the whole screen in the normal colour, restores the serial ports, shows the cursor
// and restores the video state and Ctrl-Break checking.
void exitpath();

}  // namespace zd418
