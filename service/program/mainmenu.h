// The spine of the program: the main program, start-up (identity texts, video and port
// state, key bars, critical-error handling, configuration or first-time setup, title screen,
// working-model memory), the main menu with its function-key dispatch, the exit confirmation
// and the orderly way back to the shell.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "service/program/groupcheck.h"

namespace zd418 {

inline constexpr int kMainBar = 3;
inline constexpr int kHelpTopicMain = 1000;

// The serial port's services, bound by main.cpp (the one seam of the main menu: tests run the
// menu without a port). Unbound, the serial port is left untouched.
struct MainServices {
  std::function<void()> uartinit;  // save both ports, program the configured one (952, 0x1A)
  std::function<void()> uartset;   // program the configured port again (952, 0x1A)
  std::function<void()> uartrest;  // restore both ports
};

// The program's own state: the serial port's services the main menu calls.
struct ProgramState {
  MainServices services;
};

ProgramState& programstate();

void prodline();
void baseinit();
// The version text from the patch area's digits, filling the template "   .  .  ".
std::string versionfrom(const std::string& patch);
// The main program: start-up, the menu loop and the exit path. Returns the exit status: 0
// after the exit confirmation, non-zero when an error screen or a closed terminal ended it.
int mainbody();
// Start-up, the menu loop and the exit path (errors propagate to mainbody).
void mainmenu();
// The title screen; waits for one key.
void titlescreen();
// One pass of the menu's dispatch on the key code; true when the program is to end.
bool maindispatch();

}  // namespace zd418
