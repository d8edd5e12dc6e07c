// The run-time error screen: the last stop of an error the program did not expect. It shows
// the message and error number with the support line, waits for a key and restores the video
// state; the caller then ends the program with a non-zero status.
#pragma once
#include <exception>
#include <string>

namespace zd418 {

// Run-time error numbers for the exceptions that reach the top level.
inline constexpr int kRtRangeError = 201;
inline constexpr int kRtHeapOverflow = 203;
inline constexpr int kRtUnhandled = 217;

void rterror(const std::string& message, int code);
// The error number for an exception that reached the top level.
int rterrorcode(const std::exception& e);

}  // namespace zd418
