// The bus transaction: request coding, the wait for an idle bus, echo-checked sending, and
// the reception, decoding and check of the reply, tried up to three times.
#include "service/bus/bus.h"

#include <algorithm>

#include "service/pc/clock.h"
#include "service/pc/platform.h"

namespace zd418 {
namespace {

void putNibbles(std::vector<std::uint8_t>& out, std::uint8_t b) {
  out.push_back(static_cast<std::uint8_t>(0x30 + (b >> 4)));
  out.push_back(static_cast<std::uint8_t>(0x30 + (b & 0x0F)));
}

// One transaction over the open port; statuses as the BusStatus values.
class Transaction {
 public:
  Transaction(SerialPort& port, Clock& clock, const BusState& bus)
      : m_port(port), m_clock(clock), m_timing(bus.timing), m_latency(bus.latencyMicros) {}

  std::uint16_t waitIdle();
  std::uint16_t send(const std::vector<std::uint8_t>& chars, std::size_t n);
  std::uint16_t receive(std::vector<std::uint8_t>& chars);

 private:
  std::uint16_t readFurther(std::uint8_t& value);
  std::int64_t us(std::uint32_t ticks) const { return m_timing.ticksToMicros(ticks); }

  SerialPort& m_port;
  Clock& m_clock;
  BusTiming m_timing;
  std::int64_t m_latency;
  std::uint32_t m_replyWait = 0;
};

// Waits for a gap of 35 ticks without a character. One deadline, the busy limit, covers
// the whole wait, so a line that keeps chattering cannot hold the program longer.
std::uint16_t Transaction::waitIdle() {
  m_port.discardInput();
  const std::int64_t deadline = m_clock.nowMicros() + us(m_timing.busyLimit);
  for (;;) {
    const std::int64_t now = m_clock.nowMicros();
    if (now >= deadline) return kBusBusy;
    const std::int64_t quietEnd = now + us(kQuietTicks);
    RxChar ch;
    Error e = m_port.readByte(ch, std::min(quietEnd, deadline) - now);
    if (!e) continue;  // bus traffic: discard it and start the gap again
    if (e.kind != ErrorKind::TimedOut) return kBusNoEcho;  // the port itself failed
    return quietEnd <= deadline ? kBusOk : kBusBusy;
  }
}

// Sends the request; every character must come back as its echo before the next goes.
std::uint16_t Transaction::send(const std::vector<std::uint8_t>& chars, std::size_t n) {
  m_replyWait = n >= 24 ? 3u * m_timing.ticksPerSecond : m_timing.ticksPerSecond / 2u;
  const std::int64_t echoWait = us(kEchoTicks) + m_latency;
  for (std::uint8_t c : chars) {
    m_port.discardInput();
    if (m_port.writeByte(c, echoWait)) return kBusNoEcho;
    RxChar echo;
    if (m_port.readByte(echo, echoWait)) return kBusNoEcho;
    if (echo.errors & kLineErrors) return kBusCollision;
    if (echo.value != c) return kBusCollision;
  }
  return kBusOk;
}

// One reply character after the start: line errors checked, at most 255 ticks away.
std::uint16_t Transaction::readFurther(std::uint8_t& value) {
  RxChar ch;
  Error e = m_port.readByte(ch, us(kCharPolls) + m_latency);
  if (e) return kBusCharDelay;
  if (ch.errors & kLineParity) return kBusParity;
  if (ch.errors & kLineErrors) return kBusCollision;
  value = ch.value;
  return kBusOk;
}

// Waits for the start character (noise before it is dropped), then reads the header and
// as many further characters as the length byte announces.
std::uint16_t Transaction::receive(std::vector<std::uint8_t>& chars) {
  chars.clear();
  const std::int64_t deadline = m_clock.nowMicros() + us(m_replyWait) + m_latency;
  for (;;) {
    RxChar ch;
    std::int64_t left = deadline - m_clock.nowMicros();
    if (left <= 0 || m_port.readByte(ch, left)) return kBusNoAck;
    if (ch.value == kReplyStart) break;
  }
  for (int i = 0; i < 10; i++) {
    std::uint8_t v = 0;
    if (std::uint16_t s = readFurther(v)) return s;
    chars.push_back(v);
  }
  // The length byte is frame byte 2: the 5th and 6th characters after the start.
  const std::size_t len = static_cast<std::size_t>(((chars[4] & 0x0F) << 4) | (chars[5] & 0x0F));
  const std::size_t further = 2 * (len + 1);
  if (further > kMaxReplyChars) return kBusNoAck;
  for (std::size_t i = 0; i < further; i++) {
    std::uint8_t v = 0;
    if (std::uint16_t s = readFurther(v)) return s;
    chars.push_back(v);
  }
  return kBusOk;
}

std::uint16_t finish(std::uint16_t& status, std::uint16_t value) {
  status = value;
  return value;
}

}  // namespace

std::vector<std::uint8_t> codeRequest(std::uint16_t header, std::uint8_t length, std::uint16_t address,
                                      std::span<const std::uint8_t> data, std::uint8_t lead) {
  std::vector<std::uint8_t> frame = {static_cast<std::uint8_t>(header >> 8),
                                     static_cast<std::uint8_t>(header & 0xFF), length,
                                     static_cast<std::uint8_t>(address >> 8),
                                     static_cast<std::uint8_t>(address & 0xFF)};
  frame.insert(frame.end(), data.begin(), data.end());
  std::uint8_t sum = 0;
  for (std::uint8_t b : frame) sum = static_cast<std::uint8_t>(sum + b);
  frame.push_back(static_cast<std::uint8_t>(-sum));
  std::vector<std::uint8_t> chars;
  chars.reserve(1 + 2 * frame.size());
  chars.push_back(lead);
  for (std::uint8_t b : frame) putNibbles(chars, b);
  return chars;
}

std::uint16_t decodeReply(std::span<const std::uint8_t> chars, std::vector<std::uint8_t>& frame) {
  frame.clear();
  for (std::size_t i = 0; i + 1 < chars.size(); i += 2)
    frame.push_back(static_cast<std::uint8_t>((chars[i] - 0x30) * 16 + (chars[i + 1] - 0x30)));
  if (frame.size() < 6) return kBusChecksum;
  std::uint8_t sum = 0;
  for (std::size_t i = 0; i + 1 < frame.size(); i++) sum = static_cast<std::uint8_t>(sum + frame[i]);
  if (frame.back() != static_cast<std::uint8_t>(-sum)) return kBusChecksum;
  // The receiver counted the data from the low nibbles of the length characters; a length
  // byte that decodes to another number (characters past "?") would pass for a longer
  // reply than arrived, so the frame does not verify.
  if (frame[2] != frame.size() - 6) return kBusChecksum;
  if (frame[1] == kNakOpcode) return kBusNak;
  return kBusOk;
}

std::uint16_t busxfer(std::uint16_t& status, std::span<std::uint8_t> buffer, std::uint16_t address,
                      std::uint8_t length, std::uint16_t header, std::uint8_t lead, std::size_t n,
                      int tries) {
  BusState& bus = busstate();
  // A request that the buffer cannot hold is refused before anything goes on the wire.
  if (n > kBusBufSize || n > buffer.size()) return finish(status, kBusNoAck);
  if (!bus.port || !bus.port->isOpen()) return finish(status, kBusNoEcho);
  const auto chars = codeRequest(header, length, address, buffer.first(n), lead);
  Transaction t(*bus.port, *platform().clock, bus);
  std::vector<std::uint8_t> reply, frame;
  std::uint16_t s = kBusOk;
  for (; tries > 0; tries--) {
    s = t.waitIdle();
    if (s == kBusBusy) break;  // a busy bus is not tried again
    if (!s) s = t.send(chars, n);
    if (!s) s = t.receive(reply);
    if (!s) s = decodeReply(reply, frame);
    if (!s) break;
  }
  if (s) return finish(status, s);
  const std::size_t dataLen = frame.size() - 6;
  if (6 + dataLen > buffer.size()) return finish(status, kBusNoAck);
  std::copy(frame.begin(), frame.begin() + 5, buffer.begin() + 1);
  std::copy(frame.begin() + 5, frame.end() - 1, buffer.begin() + 6);
  return finish(status, kBusOk);
}

}  // namespace zd418
