// hlpbuild: builds the help file ZD418.HLP from its plain-text sources, one file per topic
// named by its topic number (1000.txt, 1300.txt, ...). The file it writes is the viewer's
// format: five digits giving the offset at which the index ends, 13-character entries (topic
// number in 5 digits, offset of the topic's first line in 6, its number of lines in 2), a
// closing entry past the last topic, then the topic texts with CR LF line ends. Lines that
// begin with "." end a page early and are not shown.
//
// Usage: hlpbuild <output file> <topic folder>. A source that is not a topic number, a line
// longer than the viewer's line buffer, a topic of more than 99 lines or a file too large
// for the index's offsets is refused with a message naming it, and nothing is written.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLineMax = 255;
constexpr std::size_t kCountMax = 99;
constexpr long long kOffsetMax = 999999;
constexpr int kTopicMax = 99998;  // 99999 is the closing entry
constexpr int kEntrySize = 13;

std::string digits(long long v, int width) {
  std::string s = std::to_string(v);
  return std::string(static_cast<std::size_t>(width) - std::min<std::size_t>(s.size(), width), '0') + s;
}

bool topicNumber(const fs::path& p, int& topic) {
  std::string stem = p.stem().string();
  if (p.extension() != ".txt" || stem.empty() || stem.size() > 5) return false;
  if (!std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  topic = std::stoi(stem);
  return topic > 0 && topic <= kTopicMax;
}

// The lines of one source, without their line ends; false (why set) when one is refused.
bool readLines(const fs::path& p, std::vector<std::string>& lines, std::string& why) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return why = "cannot be read", false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kLineMax) return why = "has a line longer than 255 characters", false;
    lines.push_back(line);
  }
  if (lines.size() > kCountMax) return why = "has more than 99 lines", false;
  return true;
}

std::string topicText(const std::vector<std::string>& lines) {
  std::string t;
  for (const std::string& l : lines) t += l + "\r\n";
  return t;
}

// The whole help file from the topics in ascending order; empty when an offset overflows.
std::string helpFile(const std::map<int, std::vector<std::string>>& topics) {
  long long indexEnd = 5 + kEntrySize * static_cast<long long>(topics.size() + 1);
  std::string index, texts;
  for (const auto& [topic, lines] : topics) {
    index += digits(topic, 5) + digits(indexEnd + static_cast<long long>(texts.size()), 6) +
             digits(static_cast<long long>(lines.size()), 2);
    texts += topicText(lines);
  }
  long long end = indexEnd + static_cast<long long>(texts.size());
  if (end > kOffsetMax) return {};
  index += digits(kTopicMax + 1, 5) + digits(end, 6) + "00";
  return digits(indexEnd, 5) + index + texts;
}

// Writes through a temporary file renamed into place, so a build never leaves half a file.
bool writeFile(const fs::path& out, const std::string& bytes) {
  fs::path tmp = out;
  tmp += ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
  }
  std::error_code ec;
  fs::rename(tmp, out, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: hlpbuild <output file> <topic folder>\n";
    return 2;
  }
  std::map<int, std::vector<std::string>> topics;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(argv[2], ec)) {
    int topic = 0;
    if (!e.is_regular_file() || !topicNumber(e.path(), topic)) {
      std::cerr << "hlpbuild: " << e.path().string() << " is not a topic (NNNN.txt)\n";
      return 1;
    }
    std::string why;
    if (!readLines(e.path(), topics[topic], why)) {
      std::cerr << "hlpbuild: " << e.path().string() << " " << why << "\n";
      return 1;
    }
  }
  if (ec || topics.empty()) {
    std::cerr << "hlpbuild: no topics in " << argv[2] << "\n";
    return 1;
  }
  std::string file = helpFile(topics);
  if (file.empty()) {
    std::cerr << "hlpbuild: the topics are too large for the index's offsets\n";
    return 1;
  }
  if (!writeFile(argv[1], file)) {
    std::cerr << "hlpbuild: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
