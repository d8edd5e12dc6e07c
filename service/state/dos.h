// The DOS services the program uses beside the screen: the monochrome test of the equipment
// word, the current drive, Ctrl-Break checking and DOS memory blocks.
#pragma once
#include <cstddef>
#include <cstdint>

namespace zd418 {

// True when the equipment word says monochrome (bit 4).
bool monotest();
// The current DOS drive (0 = A:).
int curdrive();
void breakoff();   // keeps Ctrl-Break checking and switches it off
void breakrest();  // puts it back as kept
// A DOS memory block for size bytes (size div 16 + 1 paragraphs); nullptr when refused.
std::uint8_t* dosalloc(std::size_t size);
// Releases a block from dosalloc; true on success.
bool dosfree(std::uint8_t* p);

}  // namespace zd418
