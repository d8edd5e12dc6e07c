// Shared steps of the model definition file's operations (not for other modules).
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "service/modelfile/mdf.h"

namespace zd418::mdfio {

MdfState& state();
// The host path of base + extension on the current drive; empty when the drive is not valid.
std::string hostName(const std::string& extension);
// openFile's result for a damaged directory (a section of records of size 0).
inline constexpr int kDamagedFile = -2;
// Opens without the not-found screen (the check, the sum): 0, or -1 / kDamagedFile.
int openQuiet();
// The records of section 4 that lie inside the file, in one buffer; `complete` is false when
// the directory names more records than the file holds. 0 or -1.
int readModels(std::vector<std::uint8_t>& bytes, bool& complete);
// Index of the first model record for which match() is true; -1 none, -2 read failure.
template <typename Match>
int findModel(Match match) {
  std::vector<std::uint8_t> bytes;
  bool complete = false;
  if (readModels(bytes, complete) != 0) return -2;
  const MdfSection& s = state().dir[4];
  std::array<std::uint8_t, kMdfModelSize> rec{};
  for (int n = 0; n < s.count; ++n) {
    size_t at = static_cast<size_t>(n) * s.size;
    if (at + s.size > bytes.size()) return complete ? -1 : -2;
    rec.fill(0);
    std::copy_n(bytes.begin() + at, std::min<size_t>(s.size, kMdfModelSize), rec.begin());
    if (match(rec)) {
      state().model = rec;
      return n;
    }
  }
  return -1;
}
// Byte offset of a record; -1 for a section outside 0-4.
long long recordOffset(int section, int record);
// Little-endian directory bytes and back.
std::vector<std::uint8_t> encodeDirectory(const MdfDirectory& dir);
MdfDirectory decodeDirectory(std::span<const std::uint8_t> bytes);
// Reads a record into a fixed place, zero-filled when the record is shorter. 0 or -1.
template <size_t N>
int readInto(int section, int record, std::array<std::uint8_t, N>& place) {
  std::vector<std::uint8_t> rec;
  if (mdfread(section, record, rec) != 0) return -1;
  place.fill(0);
  std::copy_n(rec.begin(), std::min(rec.size(), N), place.begin());
  return 0;
}
// Writes all bytes at an offset and syncs them: 0 or -1 (errno kept in lastErrno).
int writeAt(int fd, std::span<const std::uint8_t> bytes, long long offset);

}  // namespace zd418::mdfio
