// The help file: five ASCII digits giving the offset at which the index ends, then 13-character
// index entries (topic number in 5 digits, offset of the topic's first line in 6, its number
// of lines in 2), then the topic texts: lines ending with CR LF. A topic runs from its offset
// to the offset of the entry after it, so the index closes with one entry past the last topic.
//
// These are the decoding steps alone, over any source of bytes; nothing here trusts the file:
// digits are checked, every read is bounded by what the source holds, and a topic whose
// offsets are out of order is simply empty.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "service/pc/hostfs.h"

namespace zd418 {

inline constexpr int kHelpLineMax = 255;  // characters kept of one line
inline constexpr int kHelpEntrySize = 13;
inline constexpr int kHelpIndexStart = 5;

// Where the bytes of a help file come from.
class HelpSource {
 public:
  virtual ~HelpSource() = default;
  // Up to n bytes from offset (fewer at the end of the file); -1 when reading fails.
  virtual long read(long long offset, std::uint8_t* buf, std::size_t n) = 0;
};

// A help file on disk, open while the object lives.
class HelpFileSource final : public HelpSource {
 public:
  explicit HelpFileSource(HostFs& fs) : m_fs(fs) {}
  ~HelpFileSource() override { close(); }
  HelpFileSource(const HelpFileSource&) = delete;
  HelpFileSource& operator=(const HelpFileSource&) = delete;
  bool open(const std::string& hostPath);  // false (errno set) when it cannot be opened
  void close();
  long read(long long offset, std::uint8_t* buf, std::size_t n) override;

 private:
  HostFs& m_fs;
  int m_fd = -1;
};

// Bytes in memory (tests and the fuzz target).
class HelpMemorySource final : public HelpSource {
 public:
  explicit HelpMemorySource(std::string bytes) : m_bytes(std::move(bytes)) {}
  long read(long long offset, std::uint8_t* buf, std::size_t n) override;

 private:
  std::string m_bytes;
};

struct HelpEntry {
  int topic = 0;
  long long offset = 0;
  int count = 0;
};

struct HelpTopic {
  long long start = 0;  // offset of the first line
  long long end = 0;    // offset of the entry after it
  int count = 0;        // number of lines
};

// The offset at which the index ends, or nothing when the five digits cannot be read.
std::optional<long long> helpIndexEnd(HelpSource& src);
// The index entry at an offset, or nothing when it cannot be read or is not all digits
// (leading blanks allowed in each field).
std::optional<HelpEntry> helpEntryAt(HelpSource& src, long long offset);
// The topic's place in the file: entries are read from the first one on; nothing when the
// topic is missing, an entry cannot be read, or an entry would end beyond the index end.
std::optional<HelpTopic> helpFindTopic(HelpSource& src, long long indexEnd, int topic);

// One line of a topic text read from an offset.
struct HelpLine {
  std::string text;       // without CR LF, at most kHelpLineMax characters
  long long next = 0;     // offset of the next line
  bool ended = false;     // a line end was read (else the topic or the file ended first)
  bool failed = false;    // the source could not be read
};
// Reads the line at offset, not past end. An offset at or past end gives an empty line
// with next == offset.
HelpLine helpReadLine(HelpSource& src, long long offset, long long end);

}  // namespace zd418
