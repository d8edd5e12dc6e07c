// The few PC and DOS facts the program asks for besides the screen: the BIOS equipment word
// (bit 4 set means a monochrome start-up mode), DOS Ctrl-Break checking, the current drive
// and DOS memory blocks. Here they are plain state: start-up fills the equipment word from
// the settings and the terminal, and the memory blocks come from the C++ heap.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace zd418 {

inline constexpr std::uint16_t kEquipmentMono = 0x0010;

// DOS memory blocks of whole 16-byte paragraphs, cleared when handed out. A test can make
// the next allocations fail through refuse (given the paragraph count asked for).
class DosHeap {
 public:
  // A block of the given number of paragraphs, or nullptr when refused.
  std::uint8_t* allocate(std::size_t paragraphs);
  // Releases a block handed out by allocate; false for any other address.
  bool release(const std::uint8_t* p);
  std::size_t blocksInUse() const { return m_blocks.size(); }

  std::function<bool(std::size_t paragraphs)> refuse;

 private:
  std::map<const std::uint8_t*, std::unique_ptr<std::uint8_t[]>> m_blocks;
};

struct Machine {
  std::uint16_t equipment = 0;  // BIOS equipment word; only bit 4 (monochrome) is used
  bool breakCheck = true;       // DOS Ctrl-Break checking
  bool keptBreakCheck = true;   // the checking as it was before breakoff
  int currentDrive = 2;         // 0 = A:; the program runs on C:, its current folder
  DosHeap heap;
};

}  // namespace zd418
