// Attributes from colour numbers and the scheme selectors.
#include "service/screen/color.h"

#include "service/screen/window.h"
#include "service/state/config.h"

namespace zd418 {

// Packs a foreground and a background number into one attribute byte and makes it current for the
// text written next; scheme selectors look their numbers up in the configuration first.
std::uint8_t colorattr(int fg, int bg) {
  fg &= 31;
  bg &= 7;
  int blink = fg >> 4 & 1, intensity = fg >> 3 & 1;
  // 12 on 1 gives 16 + 8 + 4 = 28.
  return static_cast<std::uint8_t>(blink * 128 + bg * 16 + intensity * 8 + fg % 8);
}

void setcolor(int fg, int bg) { screenstate().attr = colorattr(fg, bg); }

void setschemecolor(int n) {
  const Config& c = config();
  setcolor(c.color(n), c.color(kColorBack));
}

void colortext() { setschemecolor(kColorText); }

void colorhigh() { setschemecolor(kColorHigh); }

void colorfix() { setcolor(0, 7); }

}  // namespace zd418
