// The serial-port interface of zd418's platform layer: a port speaks in bytes and durations
// and reports failures with our Error type. The real implementation (termios2port) drives a
// Linux terminal device; the fake one (fakeport) runs on the virtual clock for timing tests.
//
// The line format is given as the 8250 line control byte the bus layer has always used
// (0x1A: 7 data bits, even parity, 1 stop bit); a received character carries line-status
// flags at the 8250's bit positions, so the bus code can test them as it tests the UART.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "service/pc/error.h"

namespace zd418 {

enum class Parity { None, Odd, Even, Mark, Space };

struct LineFormat {
  int dataBits = 8;
  Parity parity = Parity::None;
  int stopBits = 1;
  bool operator==(const LineFormat&) const = default;
};

// Data bits (bits 0-1), stop bits (bit 2), parity enable/even/stick (bits 3-5) of an 8250
// line control byte. The divisor latch (bit 7) and break (bit 6) bits are ignored.
LineFormat lineFormatFromControl(std::uint8_t lineControl);

// Line-status flags of one received character.
inline constexpr std::uint8_t kLineOverrun = 0x02;
inline constexpr std::uint8_t kLineParity = 0x04;
inline constexpr std::uint8_t kLineFraming = 0x08;
inline constexpr std::uint8_t kLineBreak = 0x10;
inline constexpr std::uint8_t kLineErrors = kLineOverrun | kLineParity | kLineFraming | kLineBreak;

struct RxChar {
  std::uint8_t value = 0;
  std::uint8_t errors = 0;  // kLine* flags
};

class SerialPort {
 public:
  virtual ~SerialPort() = default;
  // Opens and takes the device exclusively; all or nothing.
  virtual Error open(const std::string& device) = 0;
  // Restores the settings found at open and releases the device. Harmless when closed.
  virtual void close() = 0;
  virtual bool isOpen() const = 0;
  // Sets the rate and the line format; fails when the device cannot come close enough.
  virtual Error configure(int baud, std::uint8_t lineControl) = 0;
  // Writes one character, waiting at most timeoutMicros for room (TimedOut otherwise).
  virtual Error writeByte(std::uint8_t value, std::int64_t timeoutMicros) = 0;
  // Waits at most timeoutMicros for one received character (TimedOut when none came).
  virtual Error readByte(RxChar& out, std::int64_t timeoutMicros) = 0;
  // Drops whatever has been received and not read yet.
  virtual void discardInput() = 0;
};

}  // namespace zd418
