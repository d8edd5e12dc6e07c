// Message framing and answers of the simulated radio.
#include "radio.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace q7sim {
namespace {

// Cuts the incoming byte stream into messages and answers them through a small state machine.
// receive() appends to m_input, lets frontLength() find each complete message, names it and passes
// it to handle(), which appends the answer to the caller's reply. The expected order is PROG,
// HANDSHAKE, ACK, then reads, each followed by an ACK, and writes, until END. A message that does
// not fit the current state gets no answer and changes nothing, but is still counted and reported.
constexpr std::uint8_t kAck = 0x06;
constexpr std::uint8_t kHandshake = 0x02;
constexpr std::uint8_t kEnd = 0x45;
constexpr std::uint8_t kRead = 0x52;
constexpr std::uint8_t kWrite = 0x57;
constexpr char kProgCommand[] = "PD-PROG";
constexpr std::size_t kProgLength = 7;

}  // namespace

std::string hexText(const std::vector<std::uint8_t>& bytes) {
  std::string s;
  char buf[3];
  for (std::uint8_t b : bytes) {
    std::snprintf(buf, sizeof buf, "%02X", b);
    s += buf;
  }
  return s;
}

Radio::Radio(std::vector<std::uint8_t> memory, Faults faults)
    : m_memory(std::move(memory)), m_faults(faults) {
  m_memory.resize(kMemorySize, 0xFF);
}

std::size_t Radio::frontLength() const {
  if (m_input.empty()) return 0;
  switch (m_input[0]) {
    case 'P': {
      // Compares only what has arrived: "PD-" matches so far and waits for more, while "PX" gives
      // 1, so the P alone becomes JUNK and the X is looked at next.
      std::size_t n = std::min(m_input.size(), kProgLength);
      if (std::memcmp(m_input.data(), kProgCommand, n) != 0) return 1;  // not the command
      return m_input.size() >= kProgLength ? kProgLength : 0;
    }
    case kRead: return m_input.size() >= 4 ? 4 : 0;
    case kWrite: {
      if (m_input.size() < 4) return 0;
      // Byte 3 is the data length: 0x40 makes a message of 4 + 64 = 68 bytes.
      std::size_t n = 4 + m_input[3];
      return m_input.size() >= n ? n : 0;
    }
    default: return 1;
  }
}

bool Radio::receive(const std::vector<std::uint8_t>& bytes, std::vector<Message>& messages,
                    std::vector<std::uint8_t>& reply) {
  m_input.insert(m_input.end(), bytes.begin(), bytes.end());
  bool ended = false;
  for (std::size_t n = frontLength(); n > 0; n = frontLength()) {
    Message m;
    m.bytes.assign(m_input.begin(), m_input.begin() + static_cast<long>(n));
    m_input.erase(m_input.begin(), m_input.begin() + static_cast<long>(n));
    switch (m.bytes[0]) {
      case 'P': m.kind = n == kProgLength ? "PROG" : "JUNK"; break;
      case kHandshake: m.kind = "HANDSHAKE"; break;
      case kAck: m.kind = "ACK"; break;
      case kEnd: m.kind = "END"; break;
      case kRead: m.kind = "READ"; break;
      case kWrite: m.kind = "WRITE"; break;
      default: m.kind = "JUNK"; break;
    }
    ++m_count;
    ended = ended || m.kind == "END";
    // Every message counts, JUNK too: with silentAfter 2 the third is the first left unanswered.
    // It is still handled, so state and memory change as usual; only its reply is thrown away.
    bool silent = m_faults.silentAfter >= 0 && m_count > m_faults.silentAfter;
    std::vector<std::uint8_t> ignored;
    handle(m, silent ? ignored : reply);
    messages.push_back(std::move(m));
  }
  return ended;
}

void Radio::handle(const Message& m, std::vector<std::uint8_t>& reply) {
  if (m.kind == "PROG") {  // a fresh command restarts the conversation in any state
    m_state = State::WaitHandshake;
    ack(reply);
  } else if (m.kind == "END") {
    m_state = State::Idle;
  } else if (m.kind == "HANDSHAKE" && m_state == State::WaitHandshake) {
    m_state = State::WaitIdentAck;
    identify(reply);
  } else if (m.kind == "ACK" &&
             (m_state == State::WaitIdentAck || m_state == State::WaitBlockAck)) {
    m_state = State::Ready;
    ack(reply);
  } else if (m.kind == "READ" && m_state == State::Ready) {
    readBlock(m, reply);
  } else if (m.kind == "WRITE" && m_state == State::Ready) {
    writeBlock(m, reply);
  }
}

void Radio::ack(std::vector<std::uint8_t>& reply) const {
  reply.push_back(kAck);
  if (m_faults.strayAfterAck) reply.push_back(0x00);
}

void Radio::identify(std::vector<std::uint8_t>& reply) const {
  std::vector<std::uint8_t> id(8, 0x00);
  const char* name = m_faults.identWrong ? "TW732" : "TW731";
  // At most 3, so that the five name characters end within the 8 bytes (3 + 5 = 8).
  int at = std::clamp(m_faults.identOffset, 0, 3);
  std::memcpy(id.data() + at, name, 5);
  id.resize(static_cast<std::size_t>(std::clamp(m_faults.identLength, 1, 16)), 0x30);
  reply.insert(reply.end(), id.begin(), id.end());
}

void Radio::readBlock(const Message& m, std::vector<std::uint8_t>& reply) {
  std::size_t addr = static_cast<std::size_t>(m.bytes[1] << 8 | m.bytes[2]);
  std::size_t length = m.bytes[3];
  std::size_t echoed = m_faults.wrongAddress ? addr + 0x10 : addr;
  std::vector<std::uint8_t> out = {kWrite, static_cast<std::uint8_t>(echoed >> 8),
                                   static_cast<std::uint8_t>(echoed & 0xFF),
                                   static_cast<std::uint8_t>(length)};
  // Past the end of memory the block is filled with 0xFF: address 0x0400 with length 0x40 gives 16
  // stored bytes and 48 of 0xFF.
  for (std::size_t i = 0; i < length; ++i) {
    out.push_back(addr + i < m_memory.size() ? m_memory[addr + i] : 0xFF);
  }
  if (m_faults.blockReplyLength > 0) {
    // This length includes the 4 header bytes, and the header still states the requested data
    // length: 67 drops the last data byte of a 68-byte reply.
    out.resize(static_cast<std::size_t>(m_faults.blockReplyLength), 0xFF);
  }
  reply.insert(reply.end(), out.begin(), out.end());
  // Until the tool acknowledges the block, handle() leaves further reads and writes unanswered.
  m_state = State::WaitBlockAck;
}

void Radio::writeBlock(const Message& m, std::vector<std::uint8_t>& reply) {
  std::size_t addr = static_cast<std::size_t>(m.bytes[1] << 8 | m.bytes[2]);
  for (std::size_t i = 4; i < m.bytes.size(); ++i) {
    // Bytes that fall past the end of memory are dropped, yet the write is acknowledged as usual.
    std::size_t at = addr + i - 4;
    if (at < m_memory.size()) m_memory[at] = m.bytes[i];
  }
  ack(reply);
}

}  // namespace q7sim
