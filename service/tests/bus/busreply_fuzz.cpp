// Reply characters from the input arrive on the fake port in answer to bus requests (a
// codeplug read through rdcp, the open command, and a raw busxfer into a buffer of the
// input's size), one reply segment per try. Whatever arrives, the status stays in 0..8, no
// buffer is read or written past its end, a failure leaves the caller's buffer as it was, a
// read succeeds only with at least the bytes it asked for, and a first-try success holds
// exactly the frame the reply characters carry.
//
// Input: op, p1, p2, flags, then per try: length code, timing, line error, and that many
// characters (codes below 0xC0 are the length itself, higher ones count in steps of six, so
// that random input mostly makes short replies). Flags: bit 0 the fast rate, bits 3-5 an echo fault (6 none,
// 7 wrong), bit 6 mend the checksum, bit 7 repeat the last reply.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "service/bus/bus.h"
#include "service/bus/radio.h"
#include "service/pc/clock.h"
#include "service/pc/fakeport.h"
#include "service/pc/platform.h"
#include "service/program/context.h"
#include "service/tests/support/fuzz_support.h"
#include "tools/fuzz/fuzzdriver.h"

using namespace zd418;

namespace {

constexpr std::size_t kLongCodes = 0xC0;

std::size_t segmentLength(std::uint8_t code) {
  return code < kLongCodes ? code : std::min<std::size_t>(kLongCodes + (code - kLongCodes) * 6u, 380);
}

std::uint8_t lengthCode(std::size_t len) {
  return static_cast<std::uint8_t>(len < kLongCodes ? len : kLongCodes + (len - kLongCodes + 5) / 6);
}

struct Segment {
  std::vector<std::uint8_t> chars;
  std::vector<std::uint8_t> errors;
};

// The radio end of the line: echoes every character (or spoils one echo when told), and
// after the last character of each request delivers the next reply segment.
class Peer {
 public:
  Peer(FakePort& port, std::span<const std::uint8_t> in, std::size_t requestChars, std::uint8_t flags, int baud)
      : m_port(port), m_in(in), m_requestChars(requestChars), m_flags(flags), m_charMicros(10000000 / baud) {
    m_port.peer = [this](std::uint8_t c, std::int64_t at) { onChar(c, at); };
  }
  // True when exactly one request went out whole and got one reply: the first try.
  bool firstTry() const { return m_requests == 1 && m_replies == 1; }
  const Segment& last() const { return m_last; }

 private:
  void onChar(std::uint8_t c, std::int64_t at) {
    if (c == kRequestLead) m_count = 0;
    m_count++;
    const int echoFault = (m_flags >> 3) & 7;
    const bool spoil = m_count == 5 && (echoFault == 6 || echoFault == 7);
    if (!(spoil && echoFault == 6)) m_port.deliver(spoil ? static_cast<std::uint8_t>(c ^ 1) : c, at + m_charMicros);
    if (m_count != m_requestChars) return;
    m_requests++;
    deliverSegment(at + m_charMicros + 300);
  }
  std::uint8_t take() { return m_pos < m_in.size() ? m_in[m_pos++] : 0; }

  // Flags bit 6 mends the checksum of a mutated reply, so that the checks after it are
  // reached; bit 7 repeats the last reply for further tries once the input is used up.
  void deliverSegment(std::int64_t at) {
    if (m_pos + 3 > m_in.size()) {
      if (!(m_flags & 0x80) || m_replies == 0) return;  // the radio stays silent
      sendChars(m_last, at, m_timing);
      return;
    }
    const std::size_t len = segmentLength(take());
    m_timing = take();
    const std::uint8_t err = take();
    m_last = {};
    for (std::size_t i = 0; i < len && m_pos < m_in.size(); i++) {
      m_last.chars.push_back(take());
      m_last.errors.push_back(0);
    }
    if (m_flags & 0x40) mendChecksum(m_last.chars);
    if ((err & 0x80) && !m_last.chars.empty()) {
      static const std::uint8_t kinds[] = {kLineParity, kLineFraming, kLineOverrun, kLineBreak};
      m_last.errors[(err & 0x1F) % m_last.chars.size()] = kinds[(err >> 5) & 3];
    }
    sendChars(m_last, at, m_timing);
  }

  // Rewrites the checksum characters of the reply the receiver would take from `chars`.
  static void mendChecksum(std::vector<std::uint8_t>& chars) {
    auto start = std::find(chars.begin(), chars.end(), kReplyStart);
    if (start == chars.end()) return;
    const std::size_t first = static_cast<std::size_t>(start - chars.begin()) + 1;
    if (chars.size() < first + 10) return;
    const std::size_t len = ((chars[first + 4] & 15u) << 4) | (chars[first + 5] & 15u);
    const std::size_t total = 10 + 2 * (len + 1);
    if (chars.size() < first + total) return;
    std::uint8_t sum = 0;
    for (std::size_t i = first; i + 2 < first + total; i += 2)
      sum = static_cast<std::uint8_t>(sum + (chars[i] - 0x30) * 16 + (chars[i + 1] - 0x30));
    const std::uint8_t want = static_cast<std::uint8_t>(-sum);
    chars[first + total - 2] = static_cast<std::uint8_t>(0x30 + (want >> 4));
    chars[first + total - 1] = static_cast<std::uint8_t>(0x30 + (want & 15));
  }

  std::int64_t sendChars(const Segment& seg, std::int64_t at, std::uint8_t timing) {
    const std::int64_t gap = (timing & 3) == 0 ? 0 : (timing & 3) == 3 ? (timing >> 2) * 40 : m_charMicros;
    const std::size_t late = (timing & 3) == 2 ? (timing >> 2) : SIZE_MAX;
    for (std::size_t i = 0; i < seg.chars.size(); i++) {
      if (i == late) at += 700000;  // longer than any character wait
      m_port.deliver(seg.chars[i], at, seg.errors[i]);
      at += gap;
    }
    m_replies++;
    return at;
  }

  FakePort& m_port;
  std::span<const std::uint8_t> m_in;
  std::size_t m_pos = 4;
  std::size_t m_requestChars;
  std::uint8_t m_flags;
  std::int64_t m_charMicros;
  std::size_t m_count = 0;
  int m_replies = 0;
  int m_requests = 0;
  std::uint8_t m_timing = 0;
  Segment m_last;
};

// The frame a clean reply segment carries, decoded on its own; empty when it holds none.
std::vector<std::uint8_t> expectedFrame(const Segment& s) {
  auto start = std::find(s.chars.begin(), s.chars.end(), kReplyStart);
  if (start == s.chars.end()) return {};
  std::vector<std::uint8_t> c(start + 1, s.chars.end());
  if (c.size() < 10) return {};
  const std::size_t len = ((c[4] & 15u) << 4) | (c[5] & 15u);
  if (c.size() < 10 + 2 * (len + 1)) return {};
  std::vector<std::uint8_t> frame;
  for (std::size_t i = 0; i < 10 + 2 * (len + 1); i += 2)
    frame.push_back(static_cast<std::uint8_t>((c[i] - 0x30) * 16 + (c[i + 1] - 0x30)));
  return frame;
}

FakeClock g_clock;
void freshBus(int baud) { test::fuzzBus(g_clock, baud, kBusLineControl); }

// A read of `count` bytes through the command layer.
void fuzzRead(std::span<const std::uint8_t> in, std::uint8_t p1, std::uint8_t p2, std::uint8_t flags, int baud) {
  const std::size_t count = (static_cast<std::size_t>(p1) | (p2 & 1u) << 8) % 300;
  const std::uint16_t offset = static_cast<std::uint16_t>((p2 >> 1) * 20);
  const auto request = codeRequest(0x79, static_cast<std::uint8_t>(count + 1), cpaddress(offset), {}, kRequestLead);
  Peer peer(*test::fuzzPort(), in, request.size(), flags, baud);
  for (std::size_t i = 0; i < kBusBufSize; i++) busstate().busbuf[i] = static_cast<std::uint8_t>(i * 7 + 1);
  busstate().busbuf[0] = 0;
  const auto before = busstate().busbuf;
  rdcp(offset, count);
  const std::uint16_t s = busstate().busstatus;
  FUZZ_CHECK(s <= 8);
  if (count + 1 > 254) FUZZ_CHECK(s == kBusNoAck && test::fuzzPort()->written.empty());
  if (s != 0) {
    // Only a verified reply with too few bytes may leave its bytes behind.
    if (busstate().busbuf != before) FUZZ_CHECK(s == kBusNoAck && busstate().busbuf[3] < count + 1);
    return;
  }
  const std::size_t len = busstate().busbuf[3];
  FUZZ_CHECK(len >= count + 1 && len <= 174);
  if (peer.firstTry()) {
    const auto frame = expectedFrame(peer.last());
    FUZZ_CHECK(frame.size() == len + 6);
    FUZZ_CHECK(std::equal(frame.begin(), frame.end() - 1, busstate().busbuf.begin() + 1));
  }
}

// The open command: a status request with no data and an empty reply expected.
void fuzzStatus(std::span<const std::uint8_t> in, std::uint8_t flags, int baud) {
  const auto request = codeRequest(0x21, 0, 0, {}, kRequestLead);
  Peer peer(*test::fuzzPort(), in, request.size(), flags, baud);
  const auto before = busstate().busbuf;
  cmdopen();
  const std::uint16_t s = busstate().busstatus;
  FUZZ_CHECK(s <= 8);
  if (s != 0) FUZZ_CHECK(busstate().busbuf == before);
}

// busxfer straight into a heap buffer of exactly the size asked, so a stray write shows.
void fuzzRaw(std::span<const std::uint8_t> in, std::uint8_t p1, std::uint8_t p2, std::uint8_t flags, int baud) {
  const std::size_t size = 1 + p1;
  const std::size_t n = (p2 & 0x80) ? 24 : p2 % 8;  // 24 data bytes wait longer for the reply
  std::vector<std::uint8_t> buffer(size);
  for (std::size_t i = 0; i < size; i++) buffer[i] = static_cast<std::uint8_t>(i * 5 + 3);
  const auto before = buffer;
  const auto request = codeRequest(0x0059, static_cast<std::uint8_t>(n), 0x1234,
                                   std::span<const std::uint8_t>(buffer).first(std::min(n, size)), kRequestLead);
  Peer peer(*test::fuzzPort(), in, request.size(), flags, baud);
  std::uint16_t status = 0xFFFF;
  const std::uint16_t s = busxfer(status, buffer, 0x1234, static_cast<std::uint8_t>(n), 0x0059, kRequestLead, n);
  FUZZ_CHECK(s == status && s <= 8);
  if (n > size) FUZZ_CHECK(s == kBusNoAck && test::fuzzPort()->written.empty());
  if (s != 0) {
    FUZZ_CHECK(buffer == before);
    return;
  }
  FUZZ_CHECK(buffer[0] == before[0] && 6 + static_cast<std::size_t>(buffer[3]) <= size);
}

}  // namespace

std::vector<std::string> fuzzSeeds() {
  auto withReply = [](std::string head, const std::vector<std::uint8_t>& frameNoSum, std::uint8_t timing) {
    std::vector<std::uint8_t> f = frameNoSum;
    std::uint8_t sum = 0;
    for (auto b : f) sum = static_cast<std::uint8_t>(sum + b);
    f.push_back(static_cast<std::uint8_t>(-sum));
    std::string chars(1, '\x1c');
    for (auto b : f) {
      chars.push_back(static_cast<char>(0x30 + (b >> 4)));
      chars.push_back(static_cast<char>(0x30 + (b & 15)));
    }
    head.push_back(static_cast<char>(lengthCode(chars.size())));
    head.push_back(static_cast<char>(timing));
    head.push_back('\0');
    return head + chars;
  };
  auto readFrame = [](std::size_t dataLen) {
    std::vector<std::uint8_t> f = {0x00, 0x79, static_cast<std::uint8_t>(dataLen), 0xB6, 0x00};
    for (std::size_t i = 0; i < dataLen; i++) f.push_back(static_cast<std::uint8_t>(i * 31));
    return f;
  };
  using S = std::string;
  return {
      withReply(S("\x00\x01\x00\x00", 4), readFrame(2), 1),
      withReply(S("\x00\x10\x00\xC1", 4), readFrame(17), 0),
      withReply(S("\x00\xAD\x00\x40", 4), readFrame(174), 1),
      withReply(S("\x00\x09\x00\x00", 4), readFrame(3), 1),   // shorter than asked
      withReply(S("\x01\x00\x00\xC0", 4), {0x00, 0x21, 0x00, 0x00, 0x00}, 1),
      withReply(S("\x01\x00\x00\x80", 4), {0x00, 0x25, 0x00, 0x00, 0x00}, 0),
      withReply(S("\x02\x10\x04\x41", 4), {0x00, 0x59, 0x03, 0x12, 0x34, 1, 2, 3}, 3),
      withReply(S("\x02\x03\x02\xC0", 4), {0x00, 0x59, 0x03, 0x12, 0x34, 1, 2, 3}, 1),  // too big
  };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  // A read gets room for one longest reply and its header, the other requests for shorter
  // ones (their replies take the same path); more input would only cost time.
  const std::uint8_t op = data[0], p1 = data[1], p2 = data[2], flags = data[3];
  std::span<const std::uint8_t> in(data, std::min<std::size_t>(size, op % 3 == 0 ? 400 : 200));
  const int baud = (flags & 1) ? kFastBaud : kSlowBaud;
  freshBus(baud);
  switch (op % 3) {
    case 0: fuzzRead(in, p1, p2, flags, baud); break;
    case 1: fuzzStatus(in, flags, baud); break;
    default: fuzzRaw(in, p1, p2, flags, baud); break;
  }
  uartrest();
  return 0;
}
