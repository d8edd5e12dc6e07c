// Fuzz target: help files of any content through the index, the topic lookup and the line
// reader, which must answer within the file: no read outside the bytes there are, every line
// within its topic and the buffer, and a reader that always moves on or stops.
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "service/help/helpfile.h"
#include "tools/fuzz/fuzzdriver.h"

namespace {

using namespace zd418;

// A memory source that checks each read lies within the file.
class CheckedSource final : public HelpSource {
 public:
  explicit CheckedSource(const std::string& b) : m_bytes(b) {}
  long read(long long offset, std::uint8_t* buf, std::size_t n) override {
    if (offset < 0) throw std::logic_error("read before the file");
    if (offset >= static_cast<long long>(m_bytes.size())) return 0;
    std::size_t k = std::min(n, m_bytes.size() - static_cast<std::size_t>(offset));
    std::memcpy(buf, m_bytes.data() + offset, k);
    return static_cast<long>(k);
  }

 private:
  const std::string& m_bytes;
};

void readTopic(CheckedSource& src, const HelpTopic& t) {
  long long pos = t.start;
  for (int lines = 0; pos < t.end; ++lines) {
    HelpLine l = helpReadLine(src, pos, t.end);
    if (l.text.size() > static_cast<std::size_t>(kHelpLineMax)) throw std::logic_error("long line");
    if (l.next > t.end) throw std::logic_error("line past the topic");
    if (l.next == pos) break;
    if (l.next < pos) throw std::logic_error("reader went back");
    pos = l.next;
  }
}

}  // namespace

std::vector<std::string> fuzzSeeds() {
  return {
      "00044"
      "0100000004402"
      "0400000005701"
      "9999900006600"
      "line one\r\n.\r\n"
      "section\r\n",
      "00031" "0100000003100" "9999900003100",
  };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  CheckedSource src(bytes);
  std::optional<long long> end = helpIndexEnd(src);
  if (!end) return 0;
  // The topics the index names (the first few) and one it cannot name.
  std::vector<int> topics = {1000, -1};
  for (long long at = kHelpIndexStart; at + kHelpEntrySize <= *end && topics.size() < 8;
       at += kHelpEntrySize) {
    std::optional<HelpEntry> e = helpEntryAt(src, at);
    if (!e) break;
    topics.push_back(e->topic);
  }
  for (int topic : topics) {
    std::optional<HelpTopic> t = helpFindTopic(src, *end, topic);
    if (t) readTopic(src, *t);
  }
  return 0;
}
