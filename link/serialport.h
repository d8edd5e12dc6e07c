// The serial line to the radio: a POSIX terminal device opened for this program alone, raw
// 9600 baud 8N1 without flow control, echo or newline translation (0x0A, 0x0D, 0x11 and 0x13
// are ordinary image bytes). A break on the line is reported through the kernel's parity
// marks (PARMRK): a break arrives as FF 00 00 and a data byte FF as FF FF. LineMarkDecoder
// undoes those marks, also when one read ends in the middle of a mark. The terminal settings
// live in the private part of SerialPort: no other file sees termios.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "link/linkerror.h"

namespace q7 {

// One notification of the line: received bytes, or a break.
struct LineEvent {
  enum class Kind { Data, Break };
  Kind kind = Kind::Data;
  std::vector<std::uint8_t> bytes;  // Data only

  bool operator==(const LineEvent&) const = default;
};

// Turns the marked byte stream of a PARMRK terminal back into data and breaks. Consecutive
// data bytes are merged into one Data event; a break splits them.
class LineMarkDecoder {
 public:
  void feed(std::span<const std::uint8_t> raw, std::vector<LineEvent>& out);
  void reset() { m_state = State::Plain; }

 private:
  enum class State { Plain, Mark, MarkZero };  // after FF; after FF 00
  static void addByte(std::uint8_t b, std::vector<LineEvent>& out);
  State m_state = State::Plain;
};

class SerialPort {
 public:
  SerialPort();
  ~SerialPort();
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // All or nothing: on failure the port stays closed. A port held by another program
  // (flock or exclusive mode) fails with LinkErrorKind::Busy.
  LinkResult open(const std::string& device);
  // Restores the line settings found at open and gives up the exclusive hold.
  void close();
  bool isOpen() const;
  int descriptor() const;
  const std::string& device() const;

  // Reads every byte waiting now and appends the decoded events. A line that has gone away
  // gives LinkErrorKind::Disconnected; the port stays open for the caller to close.
  LinkResult readAvailable(std::vector<LineEvent>& out);
  // Writes all bytes, waiting for room in the output queue up to a deadline. On a closed
  // port it does nothing.
  LinkResult write(std::span<const std::uint8_t> bytes);

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace q7
