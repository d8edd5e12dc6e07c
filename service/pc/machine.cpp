// DOS memory blocks on the C++ heap.
#include "service/pc/machine.h"

#include <new>

namespace zd418 {

std::uint8_t* DosHeap::allocate(std::size_t paragraphs) {
  // 0xFFFF paragraphs is the most a real-mode block can span.
  if (paragraphs == 0 || paragraphs > 0xFFFF) return nullptr;
  if (refuse && refuse(paragraphs)) return nullptr;
  std::unique_ptr<std::uint8_t[]> block(new (std::nothrow) std::uint8_t[paragraphs * 16]());
  if (!block) return nullptr;
  std::uint8_t* p = block.get();
  m_blocks.emplace(p, std::move(block));
  return p;
}

bool DosHeap::release(const std::uint8_t* p) { return m_blocks.erase(p) == 1; }

}  // namespace zd418
