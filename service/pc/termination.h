// SIGTERM, SIGHUP, SIGINT and SIGQUIT (the program reads Ctrl-C and Ctrl-\ as keys, so these
// come only from outside): the handlers only note the signal; the program's waits look at the
// note and leave through the one orderly way out (transmitter off, port and terminal
// restored).
#pragma once

namespace zd418 {

// Installs the handlers (once; later calls do nothing).
void installTerminationHandlers();
// The signal that asked the program to end, or 0.
int terminationSignal();

}  // namespace zd418
