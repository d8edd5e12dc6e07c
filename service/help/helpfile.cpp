// Help file decoding: the index end, index entries, topic lookup and topic lines.
#include "service/help/helpfile.h"

#include <fcntl.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace zd418 {
namespace {

// Decodes the help file through a HelpSource, so disk and memory bytes are treated alike.
// helpIndexEnd gives the limit helpFindTopic needs for its walk over the entries; the start and
// end it finds then bound helpReadLine, whose next offset is passed back in for the following
// line. Fixed-width fields must be read whole, while a topic line may end early with the file.
constexpr std::size_t kChunk = 256;

// A fixed-width decimal field: leading blanks, then at least one digit and digits only.
std::optional<long long> decimalField(const std::uint8_t* p, std::size_t n) {
  std::size_t i = 0;
  while (i < n && p[i] == ' ') ++i;
  // A field of blanks only is refused, and so is a blank after a digit: "  120" gives 120, but "12
  // 0" gives nothing.
  if (i == n) return std::nullopt;
  long long v = 0;
  for (; i < n; ++i) {
    if (p[i] < '0' || p[i] > '9') return std::nullopt;
    v = v * 10 + (p[i] - '0');
  }
  return v;
}

bool readExact(HelpSource& src, long long offset, std::uint8_t* buf, std::size_t n) {
  return src.read(offset, buf, n) == static_cast<long>(n);
}

}  // namespace

bool HelpFileSource::open(const std::string& hostPath) {
  close();
  m_fd = m_fs.open(hostPath, O_RDONLY, 0);
  return m_fd >= 0;
}

void HelpFileSource::close() {
  if (m_fd < 0) return;
  m_fs.close(m_fd);
  m_fd = -1;
}

long HelpFileSource::read(long long offset, std::uint8_t* buf, std::size_t n) {
  if (m_fd < 0 || offset < 0) return -1;
  return m_fs.pread(m_fd, buf, n, offset);
}

long HelpMemorySource::read(long long offset, std::uint8_t* buf, std::size_t n) {
  if (offset < 0) return -1;
  if (offset >= static_cast<long long>(m_bytes.size())) return 0;
  std::size_t from = static_cast<std::size_t>(offset);
  // Clamping to what remains makes a read across the end come back short: 10 bytes at offset 95 of
  // 100 give 5.
  std::size_t k = std::min(n, m_bytes.size() - from);
  std::memcpy(buf, m_bytes.data() + from, k);
  return static_cast<long>(k);
}

std::optional<long long> helpIndexEnd(HelpSource& src) {
  std::array<std::uint8_t, kHelpIndexStart> b{};
  if (!readExact(src, 0, b.data(), b.size())) return std::nullopt;
  return decimalField(b.data(), b.size());
}

std::optional<HelpEntry> helpEntryAt(HelpSource& src, long long offset) {
  std::array<std::uint8_t, kHelpEntrySize> b{};
  if (!readExact(src, offset, b.data(), b.size())) return std::nullopt;
  auto topic = decimalField(b.data(), 5);
  auto start = decimalField(b.data() + 5, 6);
  auto count = decimalField(b.data() + 11, 2);
  if (!topic || !start || !count) return std::nullopt;
  return HelpEntry{static_cast<int>(*topic), *start, static_cast<int>(*count)};
}

std::optional<HelpTopic> helpFindTopic(HelpSource& src, long long indexEnd, int topic) {
  for (long long at = kHelpIndexStart; at + kHelpEntrySize <= indexEnd; at += kHelpEntrySize) {
    std::optional<HelpEntry> e = helpEntryAt(src, at);
    if (!e) return std::nullopt;
    if (e->topic != topic) continue;
    long long nextAt = at + kHelpEntrySize;
    // The last entry only marks where the one before it ends, so a match on it gives nothing. With
    // indexEnd 31 the entries lie at 5 and 18; a match at 18 would need another at 31.
    if (nextAt + kHelpEntrySize > indexEnd) return std::nullopt;
    std::optional<HelpEntry> next = helpEntryAt(src, nextAt);
    if (!next) return std::nullopt;
    return HelpTopic{e->offset, next->offset, e->count};
  }
  return std::nullopt;
}

HelpLine helpReadLine(HelpSource& src, long long offset, long long end) {
  HelpLine line;
  line.next = offset;
  std::array<std::uint8_t, kChunk> buf{};
  while (line.next < end) {
    std::size_t want = static_cast<std::size_t>(std::min<long long>(kChunk, end - line.next));
    long got = src.read(line.next, buf.data(), want);
    if (got < 0) {
      line.failed = true;
      break;
    }
    if (got == 0) break;  // the file is shorter than its index says
    for (long i = 0; i < got; ++i) {
      // Counting bytes one by one, not by chunk, leaves next just past the newline; the rest of
      // the chunk is read again by the next call.
      ++line.next;
      if (buf[i] == '\n') {
        line.ended = true;
        break;
      }
      // One character beyond the limit is kept so that a CR after exactly 255 characters is still
      // seen and dropped below. Further characters are consumed but not stored.
      if (line.text.size() < static_cast<std::size_t>(kHelpLineMax) + 1)
        line.text.push_back(static_cast<char>(buf[i]));
    }
    if (line.ended) break;
  }
  if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
  if (line.text.size() > static_cast<std::size_t>(kHelpLineMax)) line.text.resize(kHelpLineMax);
  return line;
}

}  // namespace zd418
