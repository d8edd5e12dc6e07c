// The serial bus link: owns the PC's serial port, programs it for the radio's bus and runs
// one bus transaction at a time (code the request, wait for a quiet bus, send it character
// by character checking every echo, receive and verify the reply), reporting the outcome as
// a bus status. Also the program's millisecond delay.
//
// Times on the bus are counted in half-bit ticks, as the bus's own timing is defined; a tick
// lasts halfBit / 1193180 seconds. The latency allowance from the settings (for USB
// adaptors) lengthens only the waits for characters to arrive.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "service/pc/error.h"
#include "service/pc/serialport.h"

namespace zd418 {

inline constexpr std::size_t kBusBufSize = 302;    // request data / reply bytes
inline constexpr int kBusTries = 3;
inline constexpr std::uint32_t kQuietTicks = 35;   // a gap this long is an idle bus
inline constexpr std::uint32_t kEchoTicks = 128;   // wait for the echo of each character
inline constexpr std::uint32_t kCharPolls = 255;   // wait for each further reply character
inline constexpr std::size_t kMaxReplyChars = 350; // after the start and header characters
inline constexpr std::uint8_t kReplyStart = 0x1C;
inline constexpr std::uint8_t kRequestLead = 0x04;
inline constexpr std::uint8_t kNakOpcode = 0x25;
inline constexpr std::uint8_t kBusLineControl = 0x1A;  // 7 data bits, even parity, 1 stop bit
inline constexpr int kSlowBaud = 952;
inline constexpr int kFastBaud = 7680;
inline constexpr std::uint32_t kTimerHz = 1193180;

// Bus statuses (the command layer adds 21 and 22).
enum BusStatus : std::uint16_t {
  kBusOk = 0,
  kBusParity = 1,
  kBusNoAck = 2,
  kBusCharDelay = 3,
  kBusChecksum = 4,
  kBusNoEcho = 5,
  kBusCollision = 6,
  kBusBusy = 7,
  kBusNak = 8,
};

struct BusTiming {
  std::uint16_t halfBit = 0;         // timer count of one half bit
  std::uint16_t ticksPerSecond = 0;
  std::uint32_t busyLimit = 0;       // five seconds of ticks
  std::int64_t ticksToMicros(std::uint32_t ticks) const;
};
BusTiming busTiming(int baud);

struct BusState {
  std::array<std::uint8_t, kBusBufSize> busbuf{};
  std::uint16_t busstatus = 0;

  int baud = 0;
  std::uint8_t lineControl = kBusLineControl;
  BusTiming timing;
  std::int64_t latencyMicros = 0;  // from the settings, at each programming of the port

  std::unique_ptr<SerialPort> port;
  std::string device;     // the device the port has open
  Error portError;        // what went wrong at the last programming of the port

  // Makes the port object (the termios2 port unless a test binds a fake).
  std::function<std::unique_ptr<SerialPort>()> makePort;
};

// Start-up: selects the port from the configured port number (2 is COM2, else COM1), opens and programs it, computes the timing.
Error uartinit(int baud, std::uint8_t lineControl);
// Re-programs the selected port (re-opening it when cfgport now names another device).
Error uartset(int baud, std::uint8_t lineControl);
// Puts back the settings the port had before the program took it, and releases it.
void uartrest();

// One bus transaction, tried up to `tries` times; the status is written to `status` and
// returned. On success the reply header bytes are in buffer[1..5] and the reply data from
// buffer[6]. A command that changes the radio each time it is obeyed (the transmitter
// toggle) goes in a single try: after a lost reply the caller reads back what happened.
std::uint16_t busxfer(std::uint16_t& status, std::span<std::uint8_t> buffer, std::uint16_t address,
                      std::uint8_t length, std::uint16_t header, std::uint8_t lead, std::size_t n,
                      int tries = kBusTries);
// Waits ms + 1 timer ticks of 1194 counts (about ms + 1 milliseconds).
// True when the last programming of the port failed because the user may not open the device
// (on Debian: not in the dialout group).
bool portaccessdenied();
// The line that says so on the terminal after exit, with the remedy; empty otherwise.
std::string portaccessadvice();
void busdelay(std::uint16_t ms);

// The characters of a request packet: lead, then every frame byte as two nibble characters.
std::vector<std::uint8_t> codeRequest(std::uint16_t header, std::uint8_t length, std::uint16_t address,
                                      std::span<const std::uint8_t> data, std::uint8_t lead);
// Decodes the characters of a reply after its start character into frame bytes; returns
// the bus status of the check (0, 4 checksum, 8 negative acknowledge).
std::uint16_t decodeReply(std::span<const std::uint8_t> chars, std::vector<std::uint8_t>& frame);

BusState& busstate();

}  // namespace zd418
