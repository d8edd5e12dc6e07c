// Option-board replies from the input arrive on the fake port after each command line (and
// after each byte of a block upload), one reply segment per try. Whatever arrives, every
// operation returns one of its own result codes and leaves it as the link's result, no
// buffer is read or written past its end (the buffers are heap blocks of the exact size),
// an identification line stays within 63 characters without its CR, a length never passes
// the caller's buffer, and a first-try success holds exactly the bytes the reply carries.
//
// Input: op, size, flags, then per reply: length code, timing, line error, and that many
// characters (codes below 0xC0 are the length itself, higher ones count in steps of six, so
// that random input mostly makes short replies). Flags: bit 0 the fast rate, bits 3-5 an echo fault
// (6 none, 7 wrong), bit 6 mend the check value of a read reply, bit 7 repeat the last reply
// once the input is used up.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "service/bus/bus.h"
#include "service/bus/optboard.h"
#include "service/pc/clock.h"
#include "service/pc/fakeport.h"
#include "service/pc/platform.h"
#include "service/program/context.h"
#include "service/tests/support/fuzz_support.h"
#include "tools/fuzz/fuzzdriver.h"

using namespace zd418;

namespace {

constexpr std::size_t kHeader = 3;
constexpr std::size_t kLongCodes = 0xC0;

std::size_t segmentLength(std::uint8_t code) {
  return code < kLongCodes ? code : kLongCodes + (code - kLongCodes) * 6u;
}

std::uint8_t lengthCode(std::size_t len) {
  return static_cast<std::uint8_t>(len < kLongCodes ? len : kLongCodes + (len - kLongCodes + 5) / 6);
}
constexpr std::uint8_t kAck = 0x06;

std::uint8_t nibble(std::uint8_t c) {
  std::uint8_t n = static_cast<std::uint8_t>(c - 0x30);
  return (n & 0x10) ? static_cast<std::uint8_t>(n - 7) : n;
}

std::uint8_t hexByte(const std::vector<std::uint8_t>& s, std::size_t at) {
  return static_cast<std::uint8_t>(nibble(s[at]) << 4 | nibble(s[at + 1]));
}

// The board end of the line: echoes every character (or spoils one echo when told) and
// answers the command line, and in block mode every character after it, with the next
// reply segment of the input.
class Board {
 public:
  Board(FakePort& port, std::span<const std::uint8_t> in, std::string line, bool perChar, std::uint8_t flags,
        int baud)
      : m_port(port), m_in(in), m_line(std::move(line)), m_perChar(perChar), m_flags(flags),
        m_charMicros(10000000 / baud) {
    m_port.peer = [this](std::uint8_t c, std::int64_t at) { onChar(c, at); };
  }
  // True when the operation got exactly one line, every echo and one reply: a clean first
  // try (a missing echo lets the first reply character stand in for it).
  bool firstTry() const { return m_lines == 1 && m_replies == 1 && !echoFault(); }
  const std::vector<std::uint8_t>& last() const { return m_last; }

 private:
  void onChar(std::uint8_t c, std::int64_t at) {
    m_count++;
    const bool spoil = m_count == 3 && echoFault();
    if (!(spoil && ((m_flags >> 3) & 7) == 6)) m_port.deliver(spoil ? static_cast<std::uint8_t>(c ^ 1) : c, at + m_charMicros);
    m_seen.push_back(static_cast<char>(c));
    // An empty line stands for any line that a CR ends (the write commands' data lines).
    const bool lineDone = m_line.empty() ? c == '\r' && m_seen.size() > 1
                                         : m_seen.size() >= m_line.size() &&
                                               m_seen.compare(m_seen.size() - m_line.size(), m_line.size(), m_line) == 0;
    if (lineDone) {
      m_seen.clear();
      m_lines++;
    }
    if (lineDone || (m_perChar && m_lineSeen)) deliverSegment(at + m_charMicros + 200);
    m_lineSeen = m_lineSeen || lineDone;
  }
  bool echoFault() const { return ((m_flags >> 3) & 7) >= 6; }
  std::uint8_t take() { return m_pos < m_in.size() ? m_in[m_pos++] : 0; }

  void deliverSegment(std::int64_t at) {
    if (m_pos + 3 > m_in.size()) {
      if ((m_flags & 0x80) && m_replies > 0) sendChars(at);  // the same reply again
      return;                                                // else the board stays silent
    }
    const std::size_t len = segmentLength(take());
    m_timing = take();
    const std::uint8_t err = take();
    m_last.clear();
    m_errors.clear();
    for (std::size_t i = 0; i < len && m_pos < m_in.size(); i++) {
      m_last.push_back(take());
      m_errors.push_back(0);
    }
    if (m_flags & 0x40) mendCheck(m_last);
    if ((err & 0x80) && !m_last.empty()) {
      static const std::uint8_t kinds[] = {kLineParity, kLineFraming, kLineOverrun, kLineBreak};
      m_errors[(err & 0x1F) % m_last.size()] = kinds[(err >> 5) & 3];
    }
    sendChars(at);
  }

  void sendChars(std::int64_t at) {
    const std::uint8_t t = m_timing;
    const std::int64_t gap = (t & 3) == 0 ? 0 : (t & 3) == 3 ? (t >> 2) * 40 : m_charMicros;
    const std::size_t late = (t & 3) == 2 ? (t >> 2) : SIZE_MAX;
    for (std::size_t i = 0; i < m_last.size(); i++) {
      if (i == late) at += 1200000;  // past the one-second character time-out
      m_port.deliver(m_last[i], at, m_errors[i]);
      at += gap;
    }
    m_replies++;
  }

  // Rewrites the check digits of a read reply for the length its digits announce.
  static void mendCheck(std::vector<std::uint8_t>& s) {
    if (s.size() < 4 || s[0] != kAck || s[1] != '<') return;
    const std::size_t n = hexByte(s, 2);
    if (n < 6) return;
    const std::size_t end = 6 + 2 * (n / 2 - 3);  // index after the last data digit
    if (s.size() < end + 2) return;
    std::uint8_t sum = 0;
    for (std::size_t i = 1; i < end; i++) sum = static_cast<std::uint8_t>(sum + s[i]);
    static const char* digits = "0123456789ABCDEF";
    s[end] = static_cast<std::uint8_t>(digits[sum >> 4]);
    s[end + 1] = static_cast<std::uint8_t>(digits[sum & 15]);
  }

  FakePort& m_port;
  std::span<const std::uint8_t> m_in;
  std::size_t m_pos = kHeader;
  std::string m_line;
  bool m_perChar;
  std::uint8_t m_flags;
  std::int64_t m_charMicros;
  std::string m_seen;
  bool m_lineSeen = false;
  std::size_t m_count = 0;
  int m_replies = 0;
  int m_lines = 0;
  std::uint8_t m_timing = 0;
  std::vector<std::uint8_t> m_last, m_errors;
};

FakeClock g_clock;
void freshPort(int baud) { test::fuzzBus(g_clock, baud, 0x03); }

bool oneOf(std::uint16_t r, std::initializer_list<std::uint16_t> codes) {
  return std::find(codes.begin(), codes.end(), r) != codes.end();
}

// The data bytes of a clean first reply: "<", length, code, data digits from index 6.
void checkData(const Board& b, std::span<const std::uint8_t> out, std::size_t count) {
  if (!b.firstTry()) return;
  const auto& s = b.last();
  FUZZ_CHECK(s.size() >= 6 + 2 * count + 3);
  for (std::size_t i = 0; i < count; i++) FUZZ_CHECK(out[i] == hexByte(s, 6 + 2 * i));
}

std::uint16_t fuzzRead(int op, std::span<const std::uint8_t> in, std::uint8_t size, std::uint8_t flags, int baud) {
  static const std::string lines[] = {"\r>070B17\r", "\r>07050A\r", "\r>09072F86\r"};
  const std::uint8_t record = 0x2F;
  const std::size_t want = op == 0 ? 1 + size % 120 : op == 1 ? 102 : 26;
  std::vector<std::uint8_t> out(want);
  Board b(*test::fuzzPort(), in, lines[op], false, flags, baud);
  std::uint16_t r = op == 0 ? optread0b(out) : op == 1 ? optread102(out) : optuser(record, out);
  FUZZ_CHECK(oneOf(r, {kOptOk, kOptLineError, kOptTimeout, kOptCheck, kOptEcho, kOptOverrun, kOptForm}));
  if (r != kOptOk) return r;
  if (op == 0) {
    FUZZ_CHECK(static_cast<std::size_t>(out[0]) + 1 <= out.size());
    if (b.firstTry()) FUZZ_CHECK(out[0] == hexByte(b.last(), 2) / 2 - 3);
    checkData(b, std::span<const std::uint8_t>(out).subspan(1), out[0]);
  } else {
    checkData(b, out, want);
  }
  return r;
}

std::uint16_t fuzzIdent(std::span<const std::uint8_t> in, std::uint8_t flags, int baud) {
  Board b(*test::fuzzPort(), in, "\r?\r", false, flags, baud);
  std::string text = "old";
  std::uint16_t r = optident(text);
  FUZZ_CHECK(oneOf(r, {kOptOk, kOptLineError, kOptTimeout, kOptEcho, kOptOverrun}));
  FUZZ_CHECK(text.size() <= 63 && text.find('\r') == std::string::npos);
  if (r == kOptOk && b.firstTry()) {
    const auto& s = b.last();
    FUZZ_CHECK(s.size() >= text.size() && std::equal(text.begin(), text.end(), s.begin(), [](char a, std::uint8_t b) {
            return static_cast<std::uint8_t>(a) == b;
          }));
  }
  return r;
}

std::uint16_t fuzzWrite(int op, std::span<const std::uint8_t> in, std::uint8_t flags, int baud) {
  std::vector<std::uint8_t> data(op == 0 ? 100 : 24);
  for (std::size_t i = 0; i < data.size(); i++) data[i] = static_cast<std::uint8_t>(i * 11);
  Board b(*test::fuzzPort(), in, "", false, flags, baud);
  std::uint16_t r = op == 0 ? optwrite100(data) : optwrite23(5, data);
  FUZZ_CHECK(oneOf(r, {kOptOk, kOptLineError, kOptTimeout, kOptEcho, kOptOverrun, kOptForm}));
  return r;
}

std::uint16_t fuzzShort(int op, std::span<const std::uint8_t> in, std::uint8_t flags, int baud) {
  static const std::string lines[] = {"\r>070308\r", "\r>070005\r", "\r>070106\r", "\rSREC", "BYE"};
  Board b(*test::fuzzPort(), in, lines[op], false, flags, baud);
  std::uint16_t (*const ops[])() = {opt0703, opt0700, opt0701, optsrec, optbye};
  std::uint16_t r = ops[op]();
  FUZZ_CHECK(oneOf(r, {kOptOk, kOptForm}));
  return r;
}

std::uint16_t fuzzBlock(bool upload, std::span<const std::uint8_t> in, std::uint8_t flags, int baud) {
  std::vector<std::uint8_t> block(kOptBlockSize);
  for (std::size_t i = 0; i < block.size(); i++) block[i] = static_cast<std::uint8_t>(i * 3);
  Board b(*test::fuzzPort(), in, upload ? ">" : "<", upload, flags, baud);
  if (upload) {
    std::uint16_t r = optblk2(block);
    FUZZ_CHECK(oneOf(r, {kOptOk, kOptTimeout}));
    return r;
  }
  std::uint16_t r = optblk1(block);
  FUZZ_CHECK(oneOf(r, {kOptOk, kOptCheck}));
  if (r == kOptOk) {
    const auto& s = b.last();
    FUZZ_CHECK(s.size() >= 514 && std::equal(block.begin(), block.end(), s.begin() + 1));
  }
  return r;
}

std::string reply(std::uint8_t timing, const std::string& chars) {
  std::string s;
  s.push_back(static_cast<char>(lengthCode(chars.size())));
  s.push_back(static_cast<char>(timing));
  s.push_back('\0');
  return s + chars;
}

std::string readFrame(const std::string& code, std::size_t count) {
  static const char* d = "0123456789ABCDEF";
  auto hex = [](unsigned b) { return std::string{d[(b >> 4) & 15], d[b & 15]}; };
  std::string s = "<" + hex(static_cast<unsigned>(7 + 2 * count)) + code;
  for (std::size_t i = 0; i < count; i++) s += hex(static_cast<unsigned>(i * 37 + 5));
  unsigned sum = 0;
  for (char c : s) sum += static_cast<std::uint8_t>(c);
  return "\x06" + s + hex(sum & 255) + "\r";
}

}  // namespace

std::vector<std::string> fuzzSeeds() {
  using S = std::string;
  std::string blk1 = "\x06";
  for (int i = 0; i < 512; i++) blk1.push_back(static_cast<char>(i * 7));
  blk1.push_back('\x15');
  std::string blk2;
  for (int i = 0; i < 514; i++) blk2 += reply(0, "\x06");
  return {
      S("\x00\x10\xC0", 3) + reply(1, readFrame("0B", 5)),
      S("\x00\x00\x40", 3) + reply(0, readFrame("0B", 0)),
      S("\x00\x02\x00", 3) + reply(1, readFrame("0B", 9)),  // more than the buffer holds
      S("\x00\x04\x00", 3) + reply(0, readFrame("0B", 5)),  // one byte more than it holds
      S("\x00\x05\x00", 3) + reply(0, readFrame("0B", 5)),  // exactly what it holds
      S("\x01\x00\x41", 3) + reply(0, readFrame("05", 102)),
      S("\x02\x00\xC0", 3) + reply(1, readFrame("07", 26)),
      S("\x03\x00\x80", 3) + reply(1, "BOARD 7 REV C\r"),
      S("\x04\x00\x00", 3) + reply(0, "\x06"),
      S("\x05\x00\x81", 3) + reply(0, "\x06"),
      S("\x06\x00\x80", 3) + reply(0, "\x06"),
      S("\x0A\x00\x00", 3) + reply(0, "\x15") + reply(0, "\x06"),
      S("\x0B\x00\x00", 3) + reply(0, blk1),
      S("\x0C\x00\x00", 3) + blk2,
  };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kHeader) return 0;
  // A block upload takes 514 replies, a download one of 514 characters; every other
  // exchange fits in far less.
  const std::uint8_t op = data[0] % 13, bufSize = data[1], flags = data[2];
  std::span<const std::uint8_t> in(data, std::min<std::size_t>(size, op == 12 ? 2600 : op == 11 ? 600 : 300));
  const int baud = (flags & 1) ? kFastBaud : kSlowBaud;
  freshPort(baud);
  std::uint16_t r = 0;
  if (op < 3) r = fuzzRead(op, in, bufSize, flags, baud);
  else if (op == 3) r = fuzzIdent(in, flags, baud);
  else if (op < 6) r = fuzzWrite(op - 4, in, flags, baud);
  else if (op < 11) r = fuzzShort(op - 6, in, flags, baud);
  else r = fuzzBlock(op == 12, in, flags, baud);
  // Every exchange ends in one of the link's result codes.
  FUZZ_CHECK(r == kOptOk || r == kOptLineError || r == kOptTimeout || r == kOptCheck || r == kOptEcho ||
        r == kOptOverrun || r == kOptForm);
  uartrest();
  return 0;
}
