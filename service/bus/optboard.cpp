// The option-board link: character send and receive with echo check and a one-second
// character time-out (the latency allowance added to receive waits), reply frames with
// their character sum, three tries per operation, and the raw block transfers.
#include "service/bus/optboard.h"

#include <functional>
#include <string_view>

#include "service/bus/bus.h"

namespace zd418 {
namespace {

// Just over 18 ticks of the 18.2 Hz time-of-day clock.
constexpr std::int64_t kCharTimeoutMicros = 19 * 54925;
constexpr std::uint8_t kAck = 0x06, kEnd = 0x15, kCr = 0x0D;

std::int64_t receiveWait() { return kCharTimeoutMicros + busstate().latencyMicros; }

std::uint16_t recvChar(std::uint8_t& c) {
  SerialPort* port = busstate().port.get();
  RxChar ch;
  if (!port || port->readByte(ch, receiveWait())) return kOptTimeout;
  if (ch.errors & kLineOverrun) return kOptOverrun;
  if (ch.errors & kLineErrors) return kOptLineError;
  c = ch.value;
  return kOptOk;
}

std::uint16_t sendChar(std::uint8_t c) {
  SerialPort* port = busstate().port.get();
  if (!port || port->writeByte(c, kCharTimeoutMicros)) return kOptTimeout;
  std::uint8_t echo = 0;
  if (std::uint16_t r = recvChar(echo)) return r;
  return echo == c ? kOptOk : kOptEcho;
}

std::uint16_t sendLine(std::string_view text) {
  if (busstate().port) busstate().port->discardInput();
  for (char c : text)
    if (std::uint16_t r = sendChar(static_cast<std::uint8_t>(c))) return r;
  return kOptOk;
}

std::uint16_t expect(std::uint8_t want) {
  std::uint8_t c = 0;
  if (std::uint16_t r = recvChar(c)) return r;
  return c == want ? kOptOk : kOptForm;
}

std::string hex2(std::uint8_t b) {
  static const char* d = "0123456789ABCDEF";
  return {d[b >> 4], d[b & 15]};
}

std::uint8_t charSum(std::string_view s) {
  std::uint8_t sum = 0;
  for (char c : s) sum = static_cast<std::uint8_t>(sum + static_cast<std::uint8_t>(c));
  return sum;
}

// The reply of a reading command, from the acknowledgement to the final CR, with the running
// character sum of "<" through the last data digit.
class Reply {
 public:
  std::uint16_t start() {
    if (std::uint16_t r = expect(kAck)) return r;
    return exact('<');
  }
  std::uint16_t exact(std::uint8_t want) {
    std::uint8_t c = 0;
    if (std::uint16_t r = recvChar(c)) return r;
    m_sum = static_cast<std::uint8_t>(m_sum + c);
    return c == want ? kOptOk : kOptForm;
  }
  std::uint16_t byte(std::uint8_t& b, bool summed = true) {
    std::uint8_t hi = 0, lo = 0;
    if (std::uint16_t r = recvChar(hi)) return r;
    if (std::uint16_t r = recvChar(lo)) return r;
    if (summed) m_sum = static_cast<std::uint8_t>(m_sum + hi + lo);
    b = static_cast<std::uint8_t>(nibble(hi) << 4 | nibble(lo));
    return kOptOk;
  }
  // The check value and the final CR.
  std::uint16_t finish() {
    const std::uint8_t sum = m_sum;
    std::uint8_t check = 0;
    if (std::uint16_t r = byte(check, false)) return r;
    if (check != sum) return kOptCheck;
    return expect(kCr);
  }
  std::uint8_t sum() const { return m_sum; }

 private:
  static std::uint8_t nibble(std::uint8_t c) {
    std::uint8_t n = static_cast<std::uint8_t>(c - 0x30);
    if (n & 0x10) n = static_cast<std::uint8_t>(n - 7);
    return n;
  }
  std::uint8_t m_sum = 0;
};

// Runs an exchange up to three times, each try from the first character of the command.
std::uint16_t tries(const std::function<std::uint16_t()>& exchange) {
  std::uint16_t r = kOptOk;
  for (int i = 0; i < 3; i++) {
    r = exchange();
    if (r == kOptOk) break;
  }
  return r;
}

// A fixed reply header ("<" and four characters), then count data bytes and the check.
std::uint16_t fixedRead(std::string_view line, std::string_view head, std::span<std::uint8_t> out, std::size_t count) {
  if (out.size() < count) return kOptForm;
  return tries([&]() -> std::uint16_t {
    if (std::uint16_t r = sendLine(line)) return r;
    Reply reply;
    if (std::uint16_t r = reply.start()) return r;
    for (char c : head)
      if (std::uint16_t r = reply.exact(static_cast<std::uint8_t>(c))) return r;
    for (std::size_t i = 0; i < count; i++)
      if (std::uint16_t r = reply.byte(out[i])) return r;
    return reply.finish();
  });
}

// A short command acknowledged with 0x06; every failure counts as a reply of the wrong form.
std::uint16_t shortCommand(std::string_view line) {
  return tries([&]() -> std::uint16_t {
    if (sendLine(line) || expect(kAck)) return kOptForm;
    return kOptOk;
  });
}

// The data part of the write commands: digits, their 16-bit byte sum, the character sum.
std::string dataPart(std::string head, std::span<const std::uint8_t> bytes) {
  std::uint16_t sum = 0;
  for (std::uint8_t b : bytes) {
    head += hex2(b);
    sum = static_cast<std::uint16_t>(sum + b);
  }
  head += hex2(static_cast<std::uint8_t>(sum >> 8)) + hex2(static_cast<std::uint8_t>(sum));
  head += hex2(charSum(head));
  return "\r" + head + "\r";
}

std::uint16_t writeCommand(const std::string& line) {
  return tries([&]() -> std::uint16_t {
    if (std::uint16_t r = sendLine(line)) return r;
    return expect(kAck);
  });
}

}  // namespace

std::uint16_t optident(std::string& text) {
  return tries([&]() -> std::uint16_t {
    text.clear();
    if (std::uint16_t r = sendLine("\r?\r")) return r;
    for (int n = 0; n < 64; n++) {
      std::uint8_t c = 0;
      if (std::uint16_t r = recvChar(c)) return r;
      if (c == kCr || n == 63) break;
      text.push_back(static_cast<char>(c));
    }
    return kOptOk;
  });
}

std::uint16_t optread0b(std::span<std::uint8_t> out) {
  return tries([&]() -> std::uint16_t {
    if (std::uint16_t r = sendLine("\r>070B17\r")) return r;
    Reply reply;
    std::uint8_t n = 0, code = 0;
    if (std::uint16_t r = reply.start()) return r;
    if (std::uint16_t r = reply.byte(n)) return r;
    if (std::uint16_t r = reply.byte(code)) return r;
    // A length below 6 announces no whole reply; a count the buffer cannot hold is refused.
    if (code != 0x0B || n < 6 || out.empty() || static_cast<std::size_t>(n / 2 - 3) + 1 > out.size())
      return kOptForm;
    const std::size_t count = n / 2 - 3;
    out[0] = static_cast<std::uint8_t>(count);
    for (std::size_t i = 0; i < count; i++)
      if (std::uint16_t r = reply.byte(out[1 + i])) return r;
    if (count == 0 && reply.sum() != 0x15) return kOptForm;
    return reply.finish();
  });
}

std::uint16_t optread102(std::span<std::uint8_t> out) { return fixedRead("\r>07050A\r", "D305", out, 102); }

std::uint16_t optuser(std::uint8_t record, std::span<std::uint8_t> out) {
  std::string cmd = ">0907" + hex2(record);
  return fixedRead("\r" + cmd + hex2(charSum(cmd)) + "\r", "3B07", out, 26);
}

std::uint16_t optwrite100(std::span<const std::uint8_t> data) {
  if (data.size() < 100) return kOptForm;
  return writeCommand(dataPart(">D304", data.first(100)));
}

std::uint16_t optwrite23(std::uint8_t record, std::span<const std::uint8_t> rec) {
  if (rec.size() < 24) return kOptForm;
  return writeCommand(dataPart(">3B06" + hex2(record), rec.subspan(1, 23)));
}

std::uint16_t opt0703() { return shortCommand("\r>070308\r"); }
std::uint16_t opt0700() { return shortCommand("\r>070005\r"); }
std::uint16_t opt0701() { return shortCommand("\r>070106\r"); }
std::uint16_t optsrec() { return shortCommand("\rSREC"); }
std::uint16_t optbye() { return shortCommand("BYE"); }

std::uint16_t optblk1(std::span<std::uint8_t> block) {
  if (block.size() < kOptBlockSize) return kOptCheck;
  if (sendLine("<") || expect(kAck)) return kOptCheck;
  for (std::size_t i = 0; i < kOptBlockSize; i++)
    if (recvChar(block[i])) return kOptCheck;
  if (expect(kEnd) || sendChar(kAck)) return kOptCheck;
  return kOptOk;
}

std::uint16_t optblk2(std::span<const std::uint8_t> block) {
  if (block.size() < kOptBlockSize) return kOptTimeout;
  if (sendLine(">") || expect(kAck)) return kOptTimeout;
  for (std::size_t i = 0; i < kOptBlockSize; i++)
    if (sendChar(block[i]) || expect(kAck)) return kOptTimeout;
  if (sendChar(kEnd) || expect(kAck)) return kOptTimeout;
  return kOptOk;
}

}  // namespace zd418
