// Colours of the screen layer: the current attribute from a foreground and background number,
// and the selectors that set it from the configured colour scheme.
#pragma once
#include <cstdint>

namespace zd418 {

// fg 0-7 plain, 8-15 intense, 16-23 blinking, 24-31 intense and blinking; bg 0-7. Numbers
// outside these ranges (a damaged configuration) are masked into them first.
void setcolor(int fg, int bg);
// The attribute setcolor gives, without setting it.
std::uint8_t colorattr(int fg, int bg);
// Scheme colour n (1-7 of the configuration) on the scheme background.
void setschemecolor(int n);
void colortext();  // normal text (scheme colour 3)
void colorhigh();  // highlight (scheme colour 6)
void colorfix();   // black on light grey: key bars and answer lines

}  // namespace zd418
