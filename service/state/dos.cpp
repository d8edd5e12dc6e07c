// The DOS services over the platform's machine.
#include "service/state/dos.h"

#include "service/pc/platform.h"

namespace zd418 {

bool monotest() { return (platform().machine.equipment & kEquipmentMono) != 0; }

int curdrive() { return platform().machine.currentDrive; }

void breakoff() {
  Machine& m = platform().machine;
  // Calls do not nest: only one value is kept, so a second breakoff before breakrest would keep
  // false.
  m.keptBreakCheck = m.breakCheck;
  m.breakCheck = false;
}

void breakrest() { platform().machine.breakCheck = platform().machine.keptBreakCheck; }

// A size of 15 asks for 1 paragraph, 16 for 2, and 0 still for 1.
std::uint8_t* dosalloc(std::size_t size) { return platform().machine.heap.allocate(size / 16 + 1); }

bool dosfree(std::uint8_t* p) { return platform().machine.heap.release(p); }

}  // namespace zd418
