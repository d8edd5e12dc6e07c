// Fake printer and help file builder.
#include "service/tests/support/print_support.h"

#include <cstdio>

namespace zd418::test {

// Stands in for a printer and builds help files in memory. FakePrinter keeps the bytes it takes,
// and each refused call uses up one planned failure, so a caller that tries again gets through
// once they run out. helpFileText derives its text offsets from the index size.
Error FakePrinter::open() {
  ++opens;
  if (openFailures > 0) {
    --openFailures;
    return Error::fromErrno(openErrno, "opening the fake printer");
  }
  return Error::ok();
}

Error FakePrinter::write(std::uint8_t byte) {
  // A refused byte leaves writes unchanged, so a retry meets the same position: with failAtByte 2
  // and writeFailures 1, the third byte fails once and is then taken.
  if (writes == failAtByte && writeFailures > 0) {
    --writeFailures;
    return Error::fromErrno(writeErrno, "printing to the fake printer");
  }
  ++writes;
  sent.push_back(static_cast<char>(byte));
  return Error::ok();
}

namespace {

std::string digits(long long v, int width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*lld", width, v);
  return buf;
}

}  // namespace

std::string helpFileText(const std::vector<HelpTopicText>& topics) {
  // Five digits, then 13 per entry (5 + 6 + 2), closing entry included: two topics give 5 + 13 * 3
  // = 44, the offset of the first text.
  long long indexEnd = 5 + 13 * static_cast<long long>(topics.size() + 1);
  std::string index, texts;
  for (const HelpTopicText& t : topics) {
    int count = t.count >= 0 ? t.count : static_cast<int>(t.lines.size());
    index += digits(t.topic, 5) + digits(indexEnd + static_cast<long long>(texts.size()), 6) +
             digits(count, 2);
    for (const std::string& l : t.lines) texts += l + "\r\n";
  }
  index += digits(99999, 5) + digits(indexEnd + static_cast<long long>(texts.size()), 6) + "00";
  return digits(indexEnd, 5) + index + texts;
}

std::time_t localTime(int year, int month, int day, int hour, int minute) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

std::vector<std::string> numberedLines(const std::string& prefix, int n) {
  std::vector<std::string> out;
  for (int i = 1; i <= n; ++i) out.push_back(prefix + (i < 10 ? "0" : "") + std::to_string(i));
  return out;
}

}  // namespace zd418::test
