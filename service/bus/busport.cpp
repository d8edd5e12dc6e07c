// Programming the bus port: selecting COM1 or COM2 from the configuration, opening the device
// the settings name for it, setting rate and character format, and the timing values that
// follow from the rate. Also the millisecond delay.
#include <cerrno>
#include <string>
#include <utility>

#include "service/bus/bus.h"
#include "service/pc/clock.h"
#include "service/pc/platform.h"
#include "service/pc/terminal.h"
#include "service/pc/termios2port.h"
#include "service/state/config.h"

namespace zd418 {
namespace {

int selectedCom() { return config().cfgport == 2 ? 2 : 1; }

std::unique_ptr<SerialPort> newPort(const BusState& bus) {
  if (bus.makePort) return bus.makePort();
  return std::make_unique<Termios2Port>();
}

// Opens the device of the selected port unless it is already the open one.
Error selectPort(BusState& bus) {
  std::string device = platform().settings.portDevice(selectedCom());
  if (bus.port && bus.port->isOpen() && bus.device == device) return Error::ok();
  uartrest();
  auto port = newPort(bus);
  if (Error e = port->open(device)) return e;
  bus.port = std::move(port);
  bus.device = device;
  return Error::ok();
}

Error program(int baud, std::uint8_t lineControl) {
  BusState& bus = busstate();
  bus.baud = baud;
  bus.lineControl = lineControl;
  bus.timing = busTiming(baud);
  bus.latencyMicros = platform().settings.latencyMicros();
  Error e = baud > 0 ? selectPort(bus)
                     : Error::make(ErrorKind::InvalidArgument, "a baud rate must be positive");
  if (!e) e = bus.port->configure(baud, lineControl);
  bus.portError = e;
  return e;
}

}  // namespace

std::int64_t BusTiming::ticksToMicros(std::uint32_t ticks) const {
  return static_cast<std::int64_t>(ticks) * halfBit * 1000000 / kTimerHz;
}

BusTiming busTiming(int baud) {
  BusTiming t;
  if (baud <= 0) return t;
  std::uint32_t n = 1000000000u / (static_cast<std::uint32_t>(baud) * 1676u);
  if (n == 0) n = 1;
  if (n > 0xFFFF) n = 0xFFFF;
  t.halfBit = static_cast<std::uint16_t>(n);
  t.ticksPerSecond = static_cast<std::uint16_t>(kTimerHz / n > 0xFFFF ? 0xFFFF : kTimerHz / n);
  t.busyLimit = 5u * t.ticksPerSecond;
  return t;
}

Error uartinit(int baud, std::uint8_t lineControl) { return program(baud, lineControl); }

Error uartset(int baud, std::uint8_t lineControl) { return program(baud, lineControl); }

void uartrest() {
  BusState& bus = busstate();
  if (bus.port) bus.port->close();
  bus.port.reset();
  bus.device.clear();
}

bool portaccessdenied() {
  const Error& e = busstate().portError;
  return e.kind == ErrorKind::System && (e.sysErrno == EACCES || e.sysErrno == EPERM);
}

std::string portaccessadvice() {
  if (!portaccessdenied()) return {};
  return busstate().portError.context + ": permission denied. Add yourself to the dialout group "
         "(sudo usermod -aG dialout $USER), then log in again.";
}

void busdelay(std::uint16_t ms) {
  // ms + 1 ticks of the timer programmed with 1194 counts (1.0007 ms each).
  std::int64_t us = (static_cast<std::int64_t>(ms) + 1) * 1194 * 1000000 / kTimerHz;
  waitDelay(us);
}

}  // namespace zd418
