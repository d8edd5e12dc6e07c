// The key sequence table and the decoder.
#include "service/pc/keydecode.h"

#include <string_view>

#include "service/pc/cp437.h"

namespace zd418 {
namespace {

// Turns the bytes a terminal sends into PC key words. feed appends bytes and next decodes from
// m_head on, while decodeKey picks the escape, UTF-8 or single-byte decoder by the first byte.
// NeedMore leaves the bytes for a later call, and Invalid bytes are skipped. Once
// kSequenceWaitMicros have passed since the last feed, next uses decodeKeyFinal, which settles
// unfinished input, so a lone Esc gets through; deadline gives that moment. feed and next must be
// given times from the same clock.
struct Sequence {
  std::string_view bytes;
  KeyWord key;
};

constexpr KeyWord f(int n) { return functionKey(n); }
constexpr KeyWord sf(int n) { return shiftFunctionKey(n); }
constexpr KeyWord ext(std::uint8_t s) { return extendedKey(s); }

// Escape sequences. xterm and tmux send SS3 P-S for F1-F4 and CSI n ~ for the others, with
// ";2" for Shift; rxvt and the Linux console send CSI 11-14 ~ or CSI [ A-E for F1-F5 and
// F11-F20 (CSI 23-34 ~) for Shift-F1 to Shift-F10.
const Sequence kSequences[] = {
    {"\x1bOP", f(1)}, {"\x1bOQ", f(2)}, {"\x1bOR", f(3)}, {"\x1bOS", f(4)},
    {"\x1b[11~", f(1)}, {"\x1b[12~", f(2)}, {"\x1b[13~", f(3)}, {"\x1b[14~", f(4)},
    {"\x1b[[A", f(1)}, {"\x1b[[B", f(2)}, {"\x1b[[C", f(3)}, {"\x1b[[D", f(4)}, {"\x1b[[E", f(5)},
    {"\x1b[15~", f(5)}, {"\x1b[17~", f(6)}, {"\x1b[18~", f(7)}, {"\x1b[19~", f(8)},
    {"\x1b[20~", f(9)}, {"\x1b[21~", f(10)},
    {"\x1b[1;2P", sf(1)}, {"\x1b[1;2Q", sf(2)}, {"\x1b[1;2R", sf(3)}, {"\x1b[1;2S", sf(4)},
    {"\x1bO2P", sf(1)}, {"\x1bO2Q", sf(2)}, {"\x1bO2R", sf(3)}, {"\x1bO2S", sf(4)},
    {"\x1b[15;2~", sf(5)}, {"\x1b[17;2~", sf(6)}, {"\x1b[18;2~", sf(7)}, {"\x1b[19;2~", sf(8)},
    {"\x1b[20;2~", sf(9)}, {"\x1b[21;2~", sf(10)},
    {"\x1b[23~", sf(1)}, {"\x1b[24~", sf(2)}, {"\x1b[25~", sf(3)}, {"\x1b[26~", sf(4)},
    {"\x1b[28~", sf(5)}, {"\x1b[29~", sf(6)}, {"\x1b[31~", sf(7)}, {"\x1b[32~", sf(8)},
    {"\x1b[33~", sf(9)}, {"\x1b[34~", sf(10)},
    {"\x1b[A", ext(scan::kUp)}, {"\x1b[B", ext(scan::kDown)}, {"\x1b[C", ext(scan::kRight)},
    {"\x1b[D", ext(scan::kLeft)}, {"\x1bOA", ext(scan::kUp)}, {"\x1bOB", ext(scan::kDown)},
    {"\x1bOC", ext(scan::kRight)}, {"\x1bOD", ext(scan::kLeft)},
    {"\x1b[H", ext(scan::kHome)}, {"\x1bOH", ext(scan::kHome)}, {"\x1b[1~", ext(scan::kHome)},
    {"\x1b[7~", ext(scan::kHome)}, {"\x1b[F", ext(scan::kEnd)}, {"\x1bOF", ext(scan::kEnd)},
    {"\x1b[4~", ext(scan::kEnd)}, {"\x1b[8~", ext(scan::kEnd)},
    {"\x1b[2~", ext(scan::kIns)}, {"\x1b[3~", ext(scan::kDel)},
    {"\x1b[5~", ext(scan::kPgUp)}, {"\x1b[6~", ext(scan::kPgDn)},
    {"\x1b[Z", kKeyShiftTab}, {"\x1bOM", kKeyEnter},
};

// Single control bytes that are keys of their own on a PC keyboard.
KeyWord controlKey(std::uint8_t b) {
  switch (b) {
    // Terminals differ in which of the two bytes Backspace sends, so both are taken; Ctrl-H
    // therefore reads as Backspace as well.
    case 0x7F: case 0x08: return kKeyBackspace;
    case 0x0D: case 0x0A: return kKeyEnter;
    case 0x09: return kKeyTab;
    case 0x1B: return kKeyEsc;
    default: return charKey(b);
  }
}

bool startsWith(std::span<const std::uint8_t> b, std::string_view s) {
  if (b.size() < s.size()) return false;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (b[i] != static_cast<std::uint8_t>(s[i])) return false;
  return true;
}

// An escape sequence that is not in the table: how many bytes it spans, or 0 when it is not
// whole yet. CSI runs to its final byte; SS3 and the console's CSI [ take one byte more.
std::size_t unknownSequenceLength(std::span<const std::uint8_t> b) {
  // Needs at least two bytes, the second '[' or 'O'; decodeEscape has checked both.
  if (b[1] == 'O') return b.size() >= 3 ? 3 : 0;
  if (b.size() >= 3 && b[2] == '[') return b.size() >= 4 ? 4 : 0;
  for (std::size_t i = 2; i < b.size(); ++i) {
    // For ESC [ 9 9 ~ the final byte is at index 4, so the length is 5.
    if (b[i] >= 0x40 && b[i] <= 0x7E) return i + 1;
    // The breaking byte is not counted: in ESC [ 5 ESC the length is 3, and the second ESC starts
    // a sequence of its own.
    if (b[i] < 0x20 || b[i] > 0x3F) return i;  // broken off by a byte no CSI holds
  }
  // Without this limit a CSI that never ends would hold back the keys after it for as long as
  // bytes kept coming.
  return b.size() > 32 ? b.size() : 0;
}

Decoded decodeEscape(std::span<const std::uint8_t> b) {
  if (b.size() == 1) return {DecodeStatus::NeedMore, 0, {}};
  // Only the Esc is used up, so ESC x gives Esc and then x.
  if (b[1] != '[' && b[1] != 'O') return {DecodeStatus::Complete, 1, kKeyEsc};
  bool prefix = false;
  for (const Sequence& s : kSequences) {
    // No table entry is the beginning of another, so the order of entries does not matter. A new
    // entry must keep to this, or the shorter one could hide the longer.
    if (startsWith(b, s.bytes)) return {DecodeStatus::Complete, s.bytes.size(), s.key};
    if (s.bytes.size() > b.size() && s.bytes.substr(0, b.size()) ==
        std::string_view(reinterpret_cast<const char*>(b.data()), b.size()))
      prefix = true;
  }
  // ESC [ 1 may still become Home (ESC [ 1 ~) or F5 (ESC [ 1 5 ~), so it has to wait.
  if (prefix) return {DecodeStatus::NeedMore, 0, {}};
  std::size_t len = unknownSequenceLength(b);
  if (len == 0) return {DecodeStatus::NeedMore, 0, {}};
  return {DecodeStatus::Invalid, len, {}};
}

Decoded decodeUtf8(std::span<const std::uint8_t> b) {
  std::uint8_t lead = b[0];
  std::size_t len = lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  // Length 0 covers stray continuation bytes and the leads C0 and C1. Leads from F8 up need their
  // own test because the line above gives them length 3.
  if (len == 0 || lead >= 0xF8) return {DecodeStatus::Invalid, 1, {}};
  // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. C3 A9 gives 3,
  // then 3 << 6 | 0x29 = 0xE9, the é.
  char32_t cp = lead & (0x7F >> len);
  for (std::size_t i = 1; i < len; ++i) {
    if (i >= b.size()) return {DecodeStatus::NeedMore, 0, {}};
    // The bad byte stays in the buffer, since it may begin the next key.
    if ((b[i] & 0xC0) != 0x80) return {DecodeStatus::Invalid, i, {}};
    cp = cp << 6 | (b[i] & 0x3F);
  }
  auto c = unicodeToCp437(cp);
  if (!c) return {DecodeStatus::Invalid, len, {}};
  return {DecodeStatus::Complete, len, charKey(*c)};
}

}  // namespace

Decoded decodeKey(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return {DecodeStatus::NeedMore, 0, {}};
  if (bytes[0] == 0x1B) return decodeEscape(bytes);
  if (bytes[0] >= 0x80) return decodeUtf8(bytes);
  return {DecodeStatus::Complete, 1, controlKey(bytes[0])};
}

Decoded decodeKeyFinal(std::span<const std::uint8_t> bytes) {
  Decoded d = decodeKey(bytes);
  if (d.status != DecodeStatus::NeedMore || bytes.empty()) return d;
  // Only the ESC is taken, so a cut-off ESC [ 1 comes out as Esc, '[' and '1' over three calls of
  // next.
  if (bytes[0] == 0x1B) return {DecodeStatus::Complete, 1, kKeyEsc};
  return {DecodeStatus::Invalid, bytes.size(), {}};
}

void KeyDecoder::feed(std::span<const std::uint8_t> bytes, std::int64_t nowMicros) {
  if (bytes.empty()) return;
  if (m_head > 0) {  // drop what was decoded before adding more
    m_bytes.erase(m_bytes.begin(), m_bytes.begin() + static_cast<std::ptrdiff_t>(m_head));
    m_head = 0;
  }
  m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
  // Each feed restarts the wait for all undecoded bytes, so a sequence that arrives slowly in
  // pieces is not cut.
  m_lastByteAt = nowMicros;
}

std::optional<KeyWord> KeyDecoder::next(std::int64_t nowMicros) {
  bool final = nowMicros >= m_lastByteAt + kSequenceWaitMicros;
  while (m_head < m_bytes.size()) {
    std::span<const std::uint8_t> b(m_bytes.data() + m_head, m_bytes.size() - m_head);
    Decoded d = final ? decodeKeyFinal(b) : decodeKey(b);
    if (d.status == DecodeStatus::NeedMore) return std::nullopt;
    // Complete and Invalid use at least one byte, so the loop moves on each time and ends.
    m_head += d.used;
    if (d.status == DecodeStatus::Complete) return d.key;
  }
  return std::nullopt;
}

// Complete keys still in the buffer also give a deadline, so call next until it returns nothing
// before waiting on this.
std::optional<std::int64_t> KeyDecoder::deadline() const {
  if (m_head >= m_bytes.size()) return std::nullopt;
  return m_lastByteAt + kSequenceWaitMicros;
}

}  // namespace zd418
