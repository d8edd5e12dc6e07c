// How the program ends from wherever it is: the exit statuses, and the exception by which an
// error screen ends the program once it has restored the video state.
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

}  // namespace zd418
