// The program-wide state of the codeplug archive: the index state that the header check of
// the archive index sets and every later index operation reads, the switch that makes saves
// write plain data files, the fill of the progress bar, the file system the archive works
// on, and the few screen services the archive routines call, kept as hooks so that tests
// can watch them and the routines can run before the screens exist.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "service/pc/hostfs.h"

namespace zd418 {

inline constexpr int kArcFields = 5;  // SERIAL, MODEL, FILENAME, DATEPGM, CUSTOMER

// What the last successful header check found.
struct ArcIdx {
  bool open = false;        // set only by a successful header check
  std::string path;         // DOS path of the checked index
  std::uint16_t count = 0;  // low 16 bits of the header's record count
  std::uint16_t recordLength = 0;
  std::uint16_t headerLength = 0;
  std::array<std::uint16_t, kArcFields> fieldPos{};  // 1 plus the lengths of the fields before
};

// Screen services of the archive routines; a hook that is set replaces the program's own
// routine (key bar, status message, prompt, message area, the bus layer's millisecond delay,
// the standard error output for the index creation's report).
struct ArchiveHooks {
  std::function<void(int bar)> keybar;
  std::function<void(bool blink, bool timed, int n)> showmsg;
  std::function<void(int n)> showprompt;
  // Shows both lines of the message area.
  std::function<void(const std::string& line1, const std::string& line2)> messageArea;
  std::function<void(std::uint16_t ms)> delay;
  std::function<void(const std::string& text)> errorReport;
};

struct ArchiveState {
  ArcIdx arcidx;
  std::uint8_t arcplain = 0;  // non-zero: saves write the data file plain
  int progFilled = 0;         // filled cells of the progress bar (0-60)
  HostFs* fs = &systemFs();
  ArchiveHooks hooks;
};

ArchiveState& archivestate();

}  // namespace zd418
