// Test helpers for printing and help: a printer that keeps what it was sent and can fail
// chosen bytes, and a builder of help files from topics.
#pragma once
#include <cerrno>
#include <ctime>
#include <string>
#include <vector>

#include "service/pc/printer.h"

namespace zd418::test {

class FakePrinter final : public Printer {
 public:
  std::string sent;         // every byte taken
  int openErrno = 0;        // open fails with it while openFailures > 0
  int openFailures = 0;
  int failAtByte = -1;      // the write of this byte (0 is the first) fails ...
  int writeFailures = 1;    // ... this many times in a row
  int writeErrno = ENOSPC;
  int opens = 0, closes = 0, writes = 0;

  Error open() override;
  Error write(std::uint8_t byte) override;
  void close() override { ++closes; }
};

struct HelpTopicText {
  int topic;
  std::vector<std::string> lines;
  int count = -1;  // the index entry's line count; -1: the number of lines
};

// A help file: index end, entries (with the closing entry) and the texts, lines ending CR LF.
std::string helpFileText(const std::vector<HelpTopicText>& topics);
// A local date and time as the clock counts it (for printed headers).
std::time_t localTime(int year, int month, int day, int hour, int minute);
// The lines "<prefix>01" .. "<prefix>nn".
std::vector<std::string> numberedLines(const std::string& prefix, int n);

}  // namespace zd418::test
