// The program-wide state of the codeplug archive: the index state that the header check of
// the archive index sets and every later index operation reads, the switch that makes saves
// write plain data files, and the file system the archive works on. What the archive shows
// goes through the user port (state/userport.h).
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

struct ArchiveState {
  ArcIdx arcidx;
  std::uint8_t arcplain = 0;  // non-zero: saves write the data file plain
  HostFs* fs = &systemFs();
};

ArchiveState& archivestate();

}  // namespace zd418
