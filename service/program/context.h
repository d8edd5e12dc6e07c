// Starting the program-wide state afresh: the program does it once, tests before each case.
#pragma once

namespace zd418 {

// Replaces every module's state with a new one and binds the system clock.
void resetContext();

}  // namespace zd418
