// SIGTERM, SIGHUP, SIGINT and SIGQUIT (the program reads Ctrl-C and Ctrl-\ as keys, so these
// come only from outside): the handlers only note the signal; the program's waits look at the
// note and leave through the one orderly way out (transmitter off, port and terminal
// restored).
#pragma once
#include <cstdint>

namespace zd418 {

// Installs the handlers (once; later calls do nothing).
void installTerminationHandlers();
// The signal that asked the program to end, or 0.
int terminationSignal();

class Clock;
// Sleeps on the clock for the time given, in short steps, and returns as soon as a signal
// has asked the program to end; true when the whole time passed.
bool sleepUnlessEnding(Clock& clock, std::int64_t micros);

}  // namespace zd418
