// The line control byte of the 8250 UART, read as a character format.
#include "service/pc/serialport.h"

namespace zd418 {

LineFormat lineFormatFromControl(std::uint8_t lineControl) {
  LineFormat f;
  f.dataBits = 5 + (lineControl & 0x03);
  f.stopBits = (lineControl & 0x04) ? 2 : 1;  // 1.5 for 5-bit characters: the nearest is 2
  if (!(lineControl & 0x08)) {
    f.parity = Parity::None;
  } else if (lineControl & 0x20) {  // stick parity: even-select then means always 0
    f.parity = (lineControl & 0x10) ? Parity::Space : Parity::Mark;
  } else {
    f.parity = (lineControl & 0x10) ? Parity::Even : Parity::Odd;
  }
  return f;
}

}  // namespace zd418
