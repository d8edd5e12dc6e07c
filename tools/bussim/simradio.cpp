// The simulated bus radio. A request is the lead character 0x04 and a nibble-coded frame;
// the radio knows a frame is complete from its opcode (a read carries no data, every other
// command as many data bytes as its length field says). Requests with a bad checksum get no
// reply; unknown opcodes get a negative acknowledge.
#include "simradio.h"

#include <cstdio>
#include <string>

namespace zd418::bussim {
namespace {

// Serial, model, version and variant sit within the block that loadCodeplug fills from 0xB600, so
// loading an image replaces them. Values meant to override an image have to be set after it.
constexpr std::uint16_t kSerialAt = 0xB600;
constexpr std::uint16_t kModelAt = 0xB60B;
constexpr std::uint16_t kVersionAt = 0xB60D;
constexpr std::uint16_t kVariantAt = 0xB60E;
constexpr std::uint16_t kStatusAt = 0x0014;

// High nibble first, each offset by 0x30, so the characters stay within 0x30 to 0x3F and cannot be
// mistaken for the 0x04 or 0x1C lead. For example 0xAF goes out as 0x3A 0x3F.
void nibbles(std::vector<Out>& out, std::uint8_t b) {
  out.push_back({static_cast<std::uint8_t>(0x30 + (b >> 4))});
  out.push_back({static_cast<std::uint8_t>(0x30 + (b & 15))});
}

}  // namespace

std::string hex(const std::vector<std::uint8_t>& bytes) {
  std::string s;
  char buf[4];
  for (auto b : bytes) {
    std::snprintf(buf, sizeof buf, "%02X", b);
    s += buf;
  }
  return s;
}

SimRadio::SimRadio() {
  applyPersonality("normal");
}

// Writes the normal identity first and then changes what the named personality differs in. Serial,
// model, version and variant set earlier are lost, even when the name is unknown and the result is
// false; the rest of memory is kept.
bool SimRadio::applyPersonality(const std::string& name) {
  setSerial("4810572931");
  memory[kModelAt] = 0x01;
  memory[kModelAt + 1] = 0x10;
  memory[kVersionAt] = 2;
  memory[kVariantAt] = 0;
  memory[kStatusAt] = 0x00;
  memory[0xFF9E] = 0xFF;  // ROM information at 0xFF00
  memory[0xFF9F] = 0x00;
  memory[0xFF00] = 20;
  memory[0xFF04] = 41;
  memory[0xFF05] = 0;
  load(0xFFB6, {'R', 'A', 'D', '3', '0', '1', '0', '0', 'X'});
  if (name == "normal") return true;
  if (name == "large") {
    memory[kModelAt] = 0x02;
    return true;
  }
  if (name == "blank") {
    setSerial("          ");
    memory[kModelAt] = memory[kModelAt + 1] = 0xFF;
    return true;
  }
  if (name == "unknown") {
    memory[kModelAt] = 0x77;
    return true;
  }
  if (name == "wrongversion") {
    memory[kVersionAt] = 4;
    return true;
  }
  if (name == "keyed") {
    memory[kStatusAt] = 0x80;
    return true;
  }
  return false;
}

// Addresses wrap at 64 KiB: two bytes loaded at 0xFFFF land at 0xFFFF and 0x0000.
void SimRadio::load(std::uint16_t address, const std::vector<std::uint8_t>& bytes) {
  for (std::size_t i = 0; i < bytes.size(); i++) memory[(address + i) & 0xFFFF] = bytes[i];
}

void SimRadio::loadCodeplug(const std::vector<std::uint8_t>& image) {
  // Offset 0x1FF goes to 0xB7FF, 0x200 to 0x7800 and the last one, 0x9FF, to 0x7FFF. Bytes past
  // 0xA00 are ignored, and a short image leaves the remaining memory as it was.
  for (std::size_t i = 0; i < image.size() && i < 0xA00; i++)
    memory[i < 0x200 ? 0xB600 + i : 0x7600 + i] = image[i];
}

// The field is always ten characters: a shorter serial is padded with spaces, a longer one is cut.
void SimRadio::setSerial(const std::string& serial) {
  for (std::size_t i = 0; i < 10; i++) memory[kSerialAt + i] = i < serial.size() ? serial[i] : ' ';
}

void SimRadio::swap() {
  if (!m_other) {
    m_other = std::make_unique<Memory>(memory);
    std::swap(memory, *m_other);
    if (!next.codeplug.empty()) loadCodeplug(next.codeplug);
    if (!next.serial.empty()) setSerial(next.serial);
    if (next.code1 >= 0) memory[kModelAt] = static_cast<std::uint8_t>(next.code1);
    if (next.code2 >= 0) memory[kModelAt + 1] = static_cast<std::uint8_t>(next.code2);
    if (next.version >= 0) memory[kVersionAt] = static_cast<std::uint8_t>(next.version);
  } else {
    std::swap(memory, *m_other);
  }
  m_open = false;
  m_rate = 952;
  m_pendingRate = 0;
  m_inRequest = false;
  m_spoiled.reset();
  m_chars.clear();
  std::vector<std::uint8_t> serial(memory.begin() + kSerialAt, memory.begin() + kSerialAt + 10);
  transcript.push_back("swap " + std::string(serial.begin(), serial.end()) + " " +
                       hex({memory[kModelAt], memory[kModelAt + 1], memory[kVersionAt]}));
}

bool SimRadio::takeFault(Fault f) {
  if (m_requests <= m_faultAfter) return false;
  auto it = m_faults.find(f);
  if (it == m_faults.end() || it->second == 0) return false;
  // A negative count is never lowered, so such a fault lasts.
  if (it->second > 0) it->second--;
  return true;
}

// A request begins with its lead character; an echo fault takes one of its count there and
// spoils the echo of every character of that request, so a sender that gives up at the first
// bad echo and tries again uses one count per try.
void SimRadio::beginRequest() {
  ++m_requests;
  m_spoiled = takeFault(Fault::NoEcho) ? Fault::NoEcho : takeFault(Fault::WrongEcho) ? Fault::WrongEcho : std::optional<Fault>();
  m_chars.clear();
  m_inRequest = true;
  if (m_spoiled)
    transcript.push_back("spoiled echo of request " + std::to_string(m_requests) +
                         (m_spoiled == Fault::NoEcho ? " (no-echo)" : " (wrong-echo)"));
}

std::vector<Out> SimRadio::receive(std::uint8_t c) {
  std::vector<Out> out;
  if (c == 0x04) beginRequest();
  if (m_spoiled != Fault::NoEcho) out.push_back({static_cast<std::uint8_t>(m_spoiled == Fault::WrongEcho ? c ^ 1 : c)});
  if (c == 0x04 || !m_inRequest) return out;
  m_chars.push_back(c);
  if (m_chars.size() < 6 || m_chars.size() % 2) return out;
  std::vector<std::uint8_t> frame;
  for (std::size_t i = 0; i < m_chars.size(); i += 2)
    frame.push_back(static_cast<std::uint8_t>((m_chars[i] - 0x30) * 16 + (m_chars[i + 1] - 0x30)));
  const std::size_t data = frame[1] == 0x79 ? 0 : frame[2];
  if (frame.size() < data + 6) return out;
  m_inRequest = false;
  m_chars.clear();
  if (m_spoiled) return out;  // a request whose echo was spoiled gets no reply
  auto reply = handleFrame(frame);
  out.insert(out.end(), reply.begin(), reply.end());
  return out;
}

std::vector<Out> SimRadio::handleFrame(const std::vector<std::uint8_t>& frame) {
  // The sum includes the checksum byte and must come to zero modulo 256: 00 21 00 00 00 DF adds up
  // to 0x100.
  std::uint8_t sum = 0;
  for (auto b : frame) sum = static_cast<std::uint8_t>(sum + b);
  const std::uint8_t opcode = frame[1], length = frame[2];
  const std::uint16_t address = static_cast<std::uint16_t>(frame[3] << 8 | frame[4]);
  std::vector<std::uint8_t> data(frame.begin() + 5, frame.end() - 1);
  // The request's data is appended whole: a written block is up to 128 bytes.
  char head[32];
  std::snprintf(head, sizeof head, "%d %02X %02X %04X ", m_rate, opcode, length, address);
  std::string line = head + hex(data);
  if (sum != 0) {
    transcript.push_back(line + " bad-checksum");
    return {};
  }
  std::uint8_t replyOp = opcode;
  // The command runs before the reply faults are applied, so a write whose reply is dropped or
  // turned into a NAK has still changed memory.
  auto replyData = execute(opcode, length, address, data, replyOp);
  if (takeFault(Fault::DropReply)) {
    transcript.push_back(line + " -> dropped");
    return {};
  }
  if (takeFault(Fault::Nak)) replyOp = 0x25;
  if (replyOp == 0x25) replyData.clear();
  transcript.push_back(line + " -> " + hex({replyOp}) + " " + hex(replyData));
  auto out = codeReply(replyOp, address, replyData);
  // The rate changes only after the reply is built; the caller reads the rate before passing the
  // character in, so this reply is still paced at the old one.
  if (m_pendingRate) m_rate = m_pendingRate;
  m_pendingRate = 0;
  return out;
}

// Carries out a command; returns the reply data and may turn the reply into a NAK.
std::vector<std::uint8_t> SimRadio::execute(std::uint8_t opcode, std::uint8_t length, std::uint16_t address,
                                            const std::vector<std::uint8_t>& data, std::uint8_t& replyOp) {
  switch (opcode) {
    case 0x21: m_open = true; return {};
    case 0x23: m_open = false; m_pendingRate = 952; return {};
    case 0x2E:
      if (data.size() == 2 && data[1] == 0x04) m_pendingRate = 7680;
      else if (data.size() == 2 && data[1] == 0x07) m_pendingRate = 952;
      else replyOp = 0x25;
      return {};
    case 0x79: {
      // The first reply byte is zero and counts towards the length: a read of 5 at 0xB600 returns
      // 0 and then 0xB600 to 0xB603. Length 0 is treated as 1.
      std::vector<std::uint8_t> r(length ? length : 1, 0);
      for (std::size_t i = 1; i < r.size(); i++) r[i] = memory[(address + i - 1) & 0xFFFF];
      if (takeFault(Fault::ShortReply) && r.size() > 1) r.pop_back();
      return r;
    }
    case 0x59:
    case 0x58:
      // The first data byte is not stored; data[1] goes to the address itself, mirroring the read
      // reply.
      for (std::size_t i = 1; i < data.size(); i++) memory[(address + i - 1) & 0xFFFF] = data[i];
      return {};
    case 0x4C: memory[kStatusAt] ^= 0x80; return {};
    case 0x30: case 0x31: case 0x33: case 0x3E: case 0x40: return {};
    default: replyOp = 0x25; return {};
  }
}

std::vector<Out> SimRadio::codeReply(std::uint8_t opcode, std::uint16_t address, std::vector<std::uint8_t> data) {
  std::vector<Out> out;
  if (takeFault(Fault::Noise)) {
    for (std::uint8_t c : {std::uint8_t{'#'}, std::uint8_t{0x7F}, std::uint8_t{'z'}}) out.push_back({c});
  }
  out.push_back({0x1C});
  std::vector<std::uint8_t> frame = {0x00, opcode, static_cast<std::uint8_t>(data.size()),
                                     static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address)};
  // Set before the sum is taken, so the checksum still matches and only the length field disagrees
  // with the data sent.
  if (takeFault(Fault::Oversize)) frame[2] = 0xAF;
  frame.insert(frame.end(), data.begin(), data.end());
  std::uint8_t sum = 0;
  for (auto b : frame) sum = static_cast<std::uint8_t>(sum + b);
  frame.push_back(static_cast<std::uint8_t>(-sum + (takeFault(Fault::BadChecksum) ? 1 : 0)));
  for (auto b : frame) nibbles(out, b);
  // Without noise, index 8 is the low nibble of the address high byte, so the 300 ms pause splits
  // a byte in mid-frame.
  if (takeFault(Fault::Gaps) && out.size() > 8) out[8].pauseMicros = 300000;
  return out;
}

}  // namespace zd418::bussim
