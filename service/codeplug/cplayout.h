// Placement of the encoder's pointer-located blocks and the memory check. From the first
// block address the blocks follow one another without gaps in a fixed order (modes,
// signalling, scan, phone repertoire, call list, accessory I/O, encode and decode sequences,
// user formats); a block takes part only when its feature and count call for it. The memory
// check compares what the blocks, the notices and a fixed margin need with the radio's
// memory and tells the user by how much a codeplug is too large.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "service/codeplug/codeplug.h"

namespace zd418 {

struct CpLayout {
  bool large = false;              // pointer-located blocks in the external area
  std::uint16_t first = 0;         // radio address of the first block
  std::uint16_t end = 0;           // radio address behind the last block
  std::uint16_t extendedLength = 0;  // 0 unless the model has the extended block
  std::uint16_t extendedEnd = kExtendedAddress;  // behind the extended block
  std::size_t available = 0;       // bytes of memory
  std::size_t reserve = 0;         // notice reserve
  long needed = 0;                 // image size the codeplug needs
  std::array<std::uint16_t, 11> addresses{};  // by CpBlock; 0 for a block that takes no part
  std::array<std::size_t, 11> lengths{};

  std::uint16_t address(CpBlock b) const { return addresses[static_cast<std::size_t>(b)]; }
  std::size_t length(CpBlock b) const { return lengths[static_cast<std::size_t>(b)]; }
  // Image offset of a block that takes part.
  std::size_t offset(CpBlock b) const;
};

// Entry counts as the encoder uses them, each limited to the working model's slots.
struct CpCounts {
  std::size_t modes, signalling, phones, calls, pins, encodes, decodes, formats;
};
CpCounts cpcounts();

// Limits the mode count (and its copy) to the model's maximum and places the blocks.
CpLayout cplayout();
// Sets cpmemuse; when the codeplug does not fit, shows by how much and returns false.
bool memcheck(const CpLayout& layout);

}  // namespace zd418
