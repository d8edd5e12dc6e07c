// The scripted radio for the bus tests: it decodes a request frame once the number of
// characters its opcode implies has arrived (data bytes = the length field, except for a
// read, which carries none).
#include "service/tests/support/fakeradio.h"

#include <memory>

#include "service/bus/bus.h"
#include "service/pc/platform.h"
#include "service/program/context.h"

namespace zd418::test {
namespace {

// Plays the radio's side of the bus: written characters come in through the port's peer callback,
// are echoed, and gather until a whole request has arrived. The request is then stored and passed
// to answer, whose characters go back through the port at times counted from the last written
// character. memoryAnswer supplies an answer function backed by a byte array. BusFixture sets the
// clock and port factory that the bus layer uses, and a FakeRadio is then attached to a port made
// there.
void nibbles(std::string& s, std::uint8_t b) {
  s.push_back(static_cast<char>(0x30 + (b >> 4)));
  s.push_back(static_cast<char>(0x30 + (b & 15)));
}

std::string coded(std::uint8_t header, std::uint8_t opcode, std::uint16_t address,
                  const std::vector<std::uint8_t>& data, int checksumError) {
  std::vector<std::uint8_t> f = {header, opcode, static_cast<std::uint8_t>(data.size()),
                                 static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address)};
  f.insert(f.end(), data.begin(), data.end());
  int sum = 0;
  for (auto b : f) sum += b;
  // Makes header to checksum add up to 0 modulo 256. For opcode 0x4C with all else zero the sum is
  // 76, so the byte is 180 (0xB4), or 0xB5 with checksumError 1. The start character is not part
  // of the sum.
  f.push_back(static_cast<std::uint8_t>(256 - (sum & 255) + checksumError));
  std::string s(1, '\x1c');
  for (auto b : f) nibbles(s, b);
  return s;
}

}  // namespace

std::string replyChars(std::uint8_t opcode, std::uint16_t address, const std::vector<std::uint8_t>& data,
                       std::uint8_t header) {
  return coded(header, opcode, address, data, 0);
}

std::string badChecksumReply(std::uint8_t opcode, std::uint16_t address, const std::vector<std::uint8_t>& data) {
  return coded(0, opcode, address, data, 1);
}

FakeRadio::FakeRadio(FakePort& port, FakeClock&) : m_port(port) {
  // The port keeps this pointer, so the radio must stay at its address for as long as the port may
  // call peer.
  m_port.peer = [this](std::uint8_t c, std::int64_t at) { onChar(c, at); };
}

void FakeRadio::onChar(std::uint8_t c, std::int64_t at) {
  if (echo) m_port.deliver(static_cast<std::uint8_t>(c ^ echoXor), at + echoDelay);
  if (c == 0x04) {
    m_chars.clear();
    return;
  }
  m_chars.push_back(c);
  // The length is readable only after three whole bytes, each sent as two characters.
  if (m_chars.size() < 6 || m_chars.size() % 2) return;
  auto byteAt = [&](std::size_t i) {
    return static_cast<std::uint8_t>((m_chars[2 * i] - 0x30) * 16 + (m_chars[2 * i + 1] - 0x30));
  };
  const std::uint8_t opcode = byteAt(1), length = byteAt(2);
  const std::size_t data = opcode == 0x79 ? 0 : length;
  // Five leading bytes and the checksum surround the data: a write with length 3 is complete at 18
  // characters, a read at 12 whatever its length field says.
  if (m_chars.size() != 2 * (data + 6)) return;
  Request r;
  for (std::size_t i = 0; i < data + 5; i++) r.frame.push_back(byteAt(i));
  r.endMicros = at;
  // Emptied before answer runs, so the next character starts a new request.
  m_chars.clear();
  requests.push_back(r);
  std::string reply = answer ? answer(r) : std::string();
  if (!reply.empty()) m_port.deliver(reply, at + echoDelay + replyDelay, replyGap);
}

std::function<std::string(const Request&)> memoryAnswer(std::vector<std::uint8_t>& memory) {
  // Existing contents stay and added bytes are zero. The returned function holds a reference, so
  // the vector must outlive it and keep this size.
  memory.resize(65536);
  return [&memory](const Request& r) {
    std::vector<std::uint8_t> data;
    if (r.opcode() == 0x79) {
      data.assign(r.length(), 0);
      // Byte 0 of the reply stays 0 and memory follows from byte 1: length 3 at 0x0100 gives 0 and
      // the bytes at 0x0100 and 0x0101. Addresses wrap at 64 KiB.
      for (std::size_t i = 1; i < data.size(); i++) data[i] = memory[(r.address() + i - 1) & 0xFFFF];
    } else if (r.opcode() == 0x59 || r.opcode() == 0x58) {
      auto d = r.data();
      for (std::size_t i = 1; i < d.size(); i++) memory[(r.address() + i - 1) & 0xFFFF] = d[i];
    } else if (r.opcode() == 0x4C) {
      memory[0x14] ^= 0x80;
    }
    return replyChars(r.opcode(), r.address(), data);
  };
}

BusFixture::BusFixture(bool fresh) {
  if (fresh) resetContext();
  platform().clock = &clock;
  busstate().makePort = [this]() {
    auto p = std::make_unique<FakePort>(clock);
    port = p.get();
    // The bus owns the port; these plain pointers are valid only until it destroys it.
    made.push_back(port);
    if (onMake) onMake(*p);
    return p;
  };
}

BusFixture::~BusFixture() { resetContext(); }

}  // namespace zd418::test
