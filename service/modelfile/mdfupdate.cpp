// Changes to the model definition file: the rebuild that extends a section, the append of a
// model record, and the update codes a technician types in.
//
// The rebuild never writes to the ".MDF" file: it writes the new file as ".TMP" and syncs it,
// replaces the copy of the old file, ".BDF", atomically with the old file, and then puts ".TMP"
// in place of ".MDF" with one rename, so whenever it stops there is a complete ".MDF", old or
// new, and a complete ".BDF".
#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "service/modelfile/mdf.h"
#include "service/modelfile/mdf_io.h"
#include "service/pc/wholefile.h"

namespace zd418 {
namespace {

using namespace mdfio;

constexpr std::string_view kSymbols = "123456789ABCDEFGHJKLMNPQRSTUVWXY";
constexpr int kHighestSection = 5;  // 5 names the second half of a model record
constexpr const char* kDamagedText = "The file is damaged: a record size is 0.";

// The new file: the old records in section order with the section extended.
int buildRebuilt(const std::vector<std::uint8_t>& old, int section, int record,
                 std::span<const std::uint8_t> data, std::vector<std::uint8_t>& body,
                 MdfDirectory& dir) {
  dir = state().dir;
  const MdfSection s = dir[section];
  if (record < s.count) return -1;
  const unsigned added = static_cast<unsigned>(record - s.count + 1);
  if (s.count + added > 0xFFFF) return -1;
  const std::uint64_t addedBytes = std::uint64_t{added} * s.size;
  size_t at = kMdfDirSize;
  body.clear();
  for (int i = 0; i < kMdfSections; ++i) {
    size_t n = static_cast<size_t>(dir[i].count) * dir[i].size;
    if (at + n > old.size()) return -1;  // the directory names more than the file holds
    body.insert(body.end(), old.begin() + static_cast<long>(at), old.begin() + static_cast<long>(at + n));
    at += n;
    if (i == section) {
      body.resize(body.size() + static_cast<size_t>(added - 1) * s.size, 0);
      std::vector<std::uint8_t> rec(s.size, 0);
      std::copy_n(data.begin(), std::min(data.size(), rec.size()), rec.begin());
      body.insert(body.end(), rec.begin(), rec.end());
      dir[i].count = static_cast<std::uint16_t>(s.count + added);
    } else if (i > section) {
      if (dir[i].offset + addedBytes > 0xFFFFFFFFu) return -1;
      dir[i].offset += static_cast<std::uint32_t>(addedBytes);
    }
  }
  return 0;
}

int readWholeFile(std::vector<std::uint8_t>& bytes) {
  MdfState& st = state();
  long long size = st.fs->size(st.fd);
  if (size < 0) return -1;
  bytes.assign(static_cast<size_t>(size), 0);
  if (st.fs->pread(st.fd, bytes.data(), bytes.size(), 0) != size) {
    st.lastErrno = errno;
    return -1;
  }
  return 0;
}

// Writes the complete new model file at a host path and syncs it: 0 or -1.
int writeNewFile(const std::string& path, const std::vector<std::uint8_t>& body, const MdfDirectory& dir) {
  MdfState& st = state();
  int fd = -1;
  int result = mdfcreate(path, fd);
  if (result == 0 && !body.empty()) result = writeAt(fd, body, kMdfDirSize);
  if (result == 0) result = mdfdirwrite(fd, dir);
  if (result == 0 && st.fs->fsync(fd) != 0) st.lastErrno = errno, result = -1;
  if (fd >= 0 && st.fs->close(fd) != 0 && result == 0) st.lastErrno = errno, result = -1;
  return result;
}

// Replaces the backup with the old file whole, so a stop leaves the earlier backup or this
// one, never a part: 0 or -1.
int writeBackup(const std::string& path, const std::vector<std::uint8_t>& old) {
  int err = replaceWholeFile(*state().fs, path, old);
  if (err != 0) state().lastErrno = err;
  return err == 0 ? 0 : -1;
}

}  // namespace

int mdfinsert(int section, int record, std::span<const std::uint8_t> data) {
  MdfState& st = state();
  if (section < 0 || section >= kMdfSections) return -1;
  const std::string mdf = hostName(".MDF"), bdf = hostName(".BDF"), tmp = hostName(".TMP");
  if (mdf.empty() || mdfopen() != 0) return -1;
  std::vector<std::uint8_t> old, body;
  MdfDirectory dir{};
  int result = 0;
  if (st.readOnly) st.lastErrno = st.readOnlyErrno, result = -1;  // a protected file stays
  if (result == 0) result = readWholeFile(old);
  if (result == 0) result = buildRebuilt(old, section, record, data, body, dir);
  if (result == 0) result = writeNewFile(tmp, body, dir);
  if (result == 0) result = writeBackup(bdf, old);
  mdfclose();
  if (result == 0 && st.fs->rename(tmp, mdf) != 0) st.lastErrno = errno, result = -1;
  if (result == 0) st.fs->syncFolder(mdf);
  return result;
}

int mdfappend(std::span<const std::uint8_t> record) {
  MdfState& st = state();
  if (mdfopen() != 0) return -1;
  MdfSection& s = st.dir[4];
  int result = 0;
  if (st.readOnly) st.lastErrno = st.readOnlyErrno, result = -1;
  if (s.count == 0xFFFF) st.lastErrno = EFBIG, result = -1;
  if (result == 0) {
    // The record first, then the count: a stop between leaves the old, consistent directory.
    std::vector<std::uint8_t> rec(s.size, 0);
    std::copy_n(record.begin(), std::min(record.size(), rec.size()), rec.begin());
    result = writeAt(st.fd, rec, recordOffset(4, s.count));
  }
  if (result == 0) {
    ++s.count;
    result = writeAt(st.fd, encodeDirectory(st.dir), 0);
  }
  mdfclose();
  return result;
}

int b32unpack(const std::string& text, std::vector<std::uint8_t>& bytes) {
  for (char c : text)
    if (kSymbols.find(c) == std::string_view::npos) return 1;
  bytes.assign((text.size() * 5 + 7) / 8, 0);
  size_t bit = 0;
  for (char c : text) {
    unsigned v = static_cast<unsigned>(kSymbols.find(c));
    for (int k = 4; k >= 0; --k, ++bit)
      if ((v >> k) & 1) bytes[bit / 8] |= static_cast<std::uint8_t>(0x80 >> (bit % 8));
  }
  return 0;
}

int zerosum(std::span<const std::uint8_t> bytes) {
  unsigned sum = 0;
  for (std::uint8_t b : bytes) sum += b;
  return (sum & 0xFF) == 0 ? 0 : 1;
}

namespace {

// The bytes of a code: header and record data, then the byte that completes the sum, then
// at most a few padding bits of the last symbol. Byte i of the data is 0 past its end, so a
// code shorter than its record fills the rest with zeros.
struct CodeBytes {
  const std::vector<std::uint8_t>& b;
  size_t dataSize;  // whole bytes before the sum byte
  std::uint8_t operator[](size_t i) const { return i < dataSize ? b[i] : 0; }
};

CodeBytes codeBytes(const std::string& code, const std::vector<std::uint8_t>& bytes) {
  size_t whole = code.size() * 5 / 8;
  return CodeBytes{bytes, whole > 0 ? whole - 1 : 0};
}

int updateRecord(int section, int record, const CodeBytes& b, size_t from) {
  std::vector<std::uint8_t> data(state().dir[section].size);
  for (size_t i = 0; i < data.size(); ++i) data[i] = b[from + i];
  if (record < state().dir[section].count) {
    int r = mdfwrite(section, record, data);
    mdfclose();
    return r;
  }
  mdfclose();
  return mdfinsert(section, record, data);
}

// Sections 4 and 5: bytes 0-14 or 15-20 of the model record keyed by b2, b3.
int updateModel(int section, const CodeBytes& b) {
  MdfState& st = state();
  int n = findModel([&](const auto& r) { return r[0] == b[2] && r[1] == b[3]; });
  if (n == -2) {
    mdfclose();
    return -1;
  }
  std::array<std::uint8_t, kMdfModelSize> rec{};
  if (n >= 0) rec = st.model;
  if (n < 0) rec[0] = b[2], rec[1] = b[3];
  if (section == 4)
    for (int i = 0; i <= 14; ++i) rec[i] = b[2 + i];
  else
    for (int i = 15; i <= 20; ++i) rec[i] = b[4 + i - 15];
  if (n < 0) {
    mdfclose();
    return mdfappend(rec) == 0 ? 0 : 4;
  }
  int r = mdfwrite(4, n, rec);
  mdfclose();
  return r == 0 ? 0 : -1;
}

}  // namespace

int mdfupdate(const std::string& code, std::string& errorText) {
  MdfState& st = state();
  std::vector<std::uint8_t> bytes;
  if (b32unpack(code, bytes) != 0) return 1;
  if (zerosum(bytes) != 0) return 2;
  CodeBytes b = codeBytes(code, bytes);
  // A code without its section and record numbers names nothing.
  if (b.dataSize == 0 || (b[0] == 0 && b.dataSize < 3)) return 2;
  const int section = b[0] != 0 ? 3 : b[1];
  const int record = b[0] != 0 ? b[0] : b[2];
  const size_t from = b[0] != 0 ? 1 : 3;
  if (section > kHighestSection) {
    errorText = std::strerror(EINVAL);
    return 4;
  }
  if (mdfopen() != 0) {
    errorText = st.damaged ? kDamagedText : std::strerror(st.lastErrno);
    return 3;
  }
  int result = section <= 3 ? (updateRecord(section, record, b, from) == 0 ? 0 : 4)
                            : updateModel(section, b);
  if (result == 4) errorText = std::strerror(st.lastErrno);
  return result;
}

}  // namespace zd418
