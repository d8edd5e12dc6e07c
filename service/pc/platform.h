// The platform the program runs on: its clock, the terminal that shows the video memory and
// gives the keys, ZD418.INI, the equipment word and memory, and the DOS drive map. The
// program binds the real ones; tests bind fakes.
#pragma once
#include <optional>

#include "service/pc/dospath.h"
#include "service/pc/machine.h"
#include "service/pc/settings.h"
#include "service/pc/video.h"

namespace zd418 {

class Clock;
class Terminal;

struct Platform {
  Clock* clock = nullptr;        // the platform clock (real in the program, fake in tests)
  Settings settings;             // ZD418.INI and its environment overrides
  Terminal* terminal = nullptr;  // where the video memory is shown and keys come from
  Video video;                   // the 80 x 25 video memory and its cursor
  std::optional<Video> shown;    // what the terminal was last brought up to date with
  Machine machine;               // equipment word, Ctrl-Break checking, drive, memory blocks
  DosDrives drives;              // drive letters to host folders
};

Platform& platform();

}  // namespace zd418
