// The Linux serial port: a terminal device driven through the kernel's termios2 interface,
// so that the bus's odd rates (952 and 7680 baud) can be set exactly where the adaptor allows
// it. The open is all or nothing (exclusive, no controlling terminal, close-on-exec,
// terminals only); the settings found at open are put back at close. Line errors are marked
// in the input stream (PARMRK) and told apart with the driver's error counters.
//
// Only termios2port.cpp sees the kernel's terminal structures; they stay behind this class.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "service/pc/serialport.h"

namespace zd418 {

class Termios2Port final : public SerialPort {
 public:
  Termios2Port();
  ~Termios2Port() override;
  Termios2Port(const Termios2Port&) = delete;
  Termios2Port& operator=(const Termios2Port&) = delete;

  Error open(const std::string& device) override;
  void close() override;
  bool isOpen() const override;
  Error configure(int baud, std::uint8_t lineControl) override;
  Error writeByte(std::uint8_t value, std::int64_t timeoutMicros) override;
  Error readByte(RxChar& out, std::int64_t timeoutMicros) override;
  void discardInput() override;

  // The rate the device reports after the last configure (0 before one).
  int actualBaud() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

// True when the device can come within 2% of the wanted rate.
bool baudWithinTolerance(int wanted, int actual);

}  // namespace zd418
