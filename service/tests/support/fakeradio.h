// Test support for the bus: a program context on a fake clock with a fake port, and a
// scripted radio on that port that echoes every character, collects request frames and
// answers each with characters a test function chooses.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "service/pc/clock.h"
#include "service/pc/fakeport.h"

namespace zd418::test {

// Reply characters (start character, nibble-coded frame with its checksum) for a frame of
// header byte, opcode, address and data; the length byte is the data count.
std::string replyChars(std::uint8_t opcode, std::uint16_t address, const std::vector<std::uint8_t>& data,
                       std::uint8_t header = 0x00);
// The same with a checksum that is off by one.
std::string badChecksumReply(std::uint8_t opcode, std::uint16_t address, const std::vector<std::uint8_t>& data);

struct Request {
  std::vector<std::uint8_t> frame;  // frame bytes without the checksum
  std::int64_t endMicros = 0;       // when its last character was written
  std::uint8_t opcode() const { return frame.size() > 1 ? frame[1] : 0; }
  std::uint8_t length() const { return frame.size() > 2 ? frame[2] : 0; }
  std::uint16_t address() const { return frame.size() > 4 ? static_cast<std::uint16_t>(frame[3] << 8 | frame[4]) : 0; }
  std::vector<std::uint8_t> data() const { return {frame.begin() + 5, frame.end()}; }
};

class FakeRadio {
 public:
  FakeRadio(FakePort& port, FakeClock& clock);

  bool echo = true;
  std::int64_t echoDelay = 1000;      // after each written character
  std::int64_t replyDelay = 2000;     // from the request's last echo to the start character
  std::int64_t replyGap = 1000;       // between reply characters
  std::uint8_t echoXor = 0;           // non-zero: every echo differs
  // The reply characters for a request; empty means no reply.
  std::function<std::string(const Request&)> answer;

  std::vector<Request> requests;

 private:
  void onChar(std::uint8_t c, std::int64_t at);
  FakePort& m_port;
  std::vector<std::uint8_t> m_chars;  // characters of the request under way
};

// A radio with a 64 KiB memory behind the scripted radio: reads answer from it, writes
// change it, every other command is acknowledged with an empty reply.
std::function<std::string(const Request&)> memoryAnswer(std::vector<std::uint8_t>& memory);

// Sets up a fresh context on the fake clock with a fake port made for COM1 or COM2.
class BusFixture {
 public:
  // fresh: start from a new context (false keeps one a test has prepared, e.g. a drive).
  explicit BusFixture(bool fresh = true);
  ~BusFixture();
  FakeClock clock;
  FakePort* port = nullptr;   // the port the bus layer made last
  std::vector<FakePort*> made;
  std::function<void(FakePort&)> onMake;  // prepare each new port
};

}  // namespace zd418::test
