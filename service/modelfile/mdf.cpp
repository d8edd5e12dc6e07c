// The model definition file: opening, records, lookups and the whole-file check.
#include "service/modelfile/mdf.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>

#include "service/modelfile/mdf_io.h"
#include "service/pc/platform.h"
#include "service/state/userport.h"

namespace zd418 {
namespace mdfio {

// Keeps one file open at a time through a shared state that holds its descriptor, decoded
// directory and last error number. Opening decodes the directory, and record positions come from
// it, so record reads and writes need a successful open first. The lookups and checksum functions
// open and close the file themselves, so a file the caller had open is closed when they return.
MdfState& state() { return mdfstate(); }

std::string hostName(const std::string& extension) {
  std::string host;
  if (platform().drives.resolve(state().base + extension, host)) return {};
  return host;
}

// Each section takes eight bytes, low byte first: offset in four, size in two, count in two. A
// size of 300 (0x012C) is stored as 2C 01.
std::vector<std::uint8_t> encodeDirectory(const MdfDirectory& dir) {
  std::vector<std::uint8_t> out;
  for (const MdfSection& s : dir) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(s.offset >> (8 * i)));
    out.push_back(static_cast<std::uint8_t>(s.size));
    out.push_back(static_cast<std::uint8_t>(s.size >> 8));
    out.push_back(static_cast<std::uint8_t>(s.count));
    out.push_back(static_cast<std::uint8_t>(s.count >> 8));
  }
  return out;
}

MdfDirectory decodeDirectory(std::span<const std::uint8_t> b) {
  MdfDirectory dir{};
  for (int s = 0; s < kMdfSections; ++s) {
    const std::uint8_t* p = b.data() + 8 * s;
    // The top byte is widened to unsigned before the shift, since 0x80 or more shifted by 24 does
    // not fit a signed int.
    dir[s].offset = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    dir[s].size = static_cast<std::uint16_t>(p[4] | (p[5] << 8));
    dir[s].count = static_cast<std::uint16_t>(p[6] | (p[7] << 8));
  }
  return dir;
}

// A section that claims records of no bytes: every one of its records would read as zeros
// (a phantom model 00 00 at each position of the model records).
bool damagedDirectory(const MdfDirectory& dir) {
  // A section with both size and count zero passes, as it is merely empty.
  return std::any_of(dir.begin(), dir.end(), [](const MdfSection& s) { return s.size == 0 && s.count > 0; });
}

// Opens the file, for reading alone when writing is refused, and reads the directory: 0, -1
// not opened or not read, kDamagedFile for a directory no file can hold (the file is closed).
int openFile() {
  MdfState& st = state();
  mdfclose();
  st.damaged = false;
  std::string host = hostName(".MDF");
  if (host.empty()) {
    st.lastErrno = ENOENT;
    return -1;
  }
  st.readOnly = false;
  st.fd = st.fs->open(host, O_RDWR, 0);
  if (st.fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    // Saved before the second open can overwrite errno; mdfwrite reports it later as the reason
    // for refusing.
    st.readOnlyErrno = errno;
    st.fd = st.fs->open(host, O_RDONLY, 0);
    st.readOnly = st.fd >= 0;
  }
  if (st.fd < 0) {
    st.lastErrno = errno;
    return -1;
  }
  std::array<std::uint8_t, kMdfDirSize> raw{};
  if (st.fs->pread(st.fd, raw.data(), raw.size(), 0) != kMdfDirSize) {
    st.lastErrno = errno;
    mdfclose();
    return -1;
  }
  st.dir = decodeDirectory(raw);
  // The flag outlives the close below, so it can still be read after the open has failed.
  st.damaged = damagedDirectory(st.dir);
  if (st.damaged) {
    mdfclose();
    return kDamagedFile;
  }
  return 0;
}

int openQuiet() { return openFile(); }

long long recordOffset(int section, int record) {
  if (section < 0 || section >= kMdfSections || record < 0) return -1;
  const MdfSection& s = state().dir[section];
  // Widened before multiplying, so a large record number cannot overflow int. Offset 100, size 20
  // and record 3 give 160.
  return static_cast<long long>(s.offset) + static_cast<long long>(record) * s.size;
}

int readModels(std::vector<std::uint8_t>& bytes, bool& complete) {
  MdfState& st = state();
  const MdfSection& s = st.dir[4];
  long long fileSize = st.fs->size(st.fd);
  if (fileSize < 0) return -1;
  long long want = static_cast<long long>(s.size) * s.count;
  // A truncated file still returns 0, with complete false. Offset 100, 10 records of 20 bytes and
  // a file of 250 bytes give 150 bytes: seven records and half of another. A section starting past
  // the end gives none.
  long long have = std::clamp<long long>(fileSize - s.offset, 0, want);
  complete = have == want;
  bytes.assign(static_cast<size_t>(have), 0);
  if (have > 0 && st.fs->pread(st.fd, bytes.data(), bytes.size(), s.offset) != have) return -1;
  return 0;
}

int writeAt(int fd, std::span<const std::uint8_t> bytes, long long offset) {
  MdfState& st = state();
  long n = st.fs->pwrite(fd, bytes.data(), bytes.size(), offset);
  if (n != static_cast<long>(bytes.size())) {
    st.lastErrno = n < 0 ? errno : ENOSPC;  // a short write means the disk is full
    return -1;
  }
  // Success is reported only once the data has been flushed as well as written.
  if (st.fs->fsync(fd) != 0) {
    st.lastErrno = errno;
    return -1;
  }
  return 0;
}

}  // namespace mdfio

using namespace mdfio;

// Each failed open asks the user again, so this returns only with the file open, after a refusal,
// or for a damaged file.
int mdfopen() {
  // A damaged file is there: the "Not Found" screen's try again would not mend it.
  for (int r = openFile(); r != 0; r = openFile())
    if (r == kDamagedFile || !userport().retryModelFile()) return -1;
  return 0;
}

void mdfclose() {
  MdfState& st = state();
  if (st.fd >= 0) st.fs->close(st.fd);
  st.fd = -1;
  st.listing = -1;
}

// A record cut off by the end of the file counts as a failure, not as a short result.
int mdfread(int section, int record, std::vector<std::uint8_t>& out) {
  MdfState& st = state();
  long long at = recordOffset(section, record);
  if (st.fd < 0 || at < 0) return -1;
  out.assign(st.dir[section].size, 0);
  if (st.fs->pread(st.fd, out.data(), out.size(), at) != static_cast<long>(out.size())) {
    st.lastErrno = errno;
    return -1;
  }
  return 0;
}

int mdfwrite(int section, int record, std::span<const std::uint8_t> data) {
  MdfState& st = state();
  long long at = recordOffset(section, record);
  if (st.fd < 0 || at < 0) return -1;
  if (st.readOnly) {
    st.lastErrno = st.readOnlyErrno;
    return -1;
  }
  std::vector<std::uint8_t> rec(st.dir[section].size, 0);
  // Shorter data leaves the rest of the record zero and longer data is cut, so neighbouring
  // records stay untouched.
  std::copy_n(data.begin(), std::min(data.size(), rec.size()), rec.begin());
  return writeAt(st.fd, rec, at);
}

// Existing contents are discarded and the directory comes from the shared state, which must be
// filled beforehand. The descriptor belongs to the caller, even when writing the directory fails.
int mdfcreate(const std::string& hostPath, int& fd) {
  MdfState& st = state();
  fd = st.fs->open(hostPath, O_RDWR | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) {
    st.lastErrno = errno;
    return -1;
  }
  return mdfdirwrite(fd, st.dir);
}

int mdfdirwrite(int fd, const MdfDirectory& dir) {
  MdfState& st = state();
  std::vector<std::uint8_t> raw = encodeDirectory(dir);
  if (st.fs->pwrite(fd, raw.data(), raw.size(), 0) != static_cast<long>(raw.size())) {
    st.lastErrno = errno;
    return -1;
  }
  return 0;
}

int mdfkey(std::uint8_t code1, std::uint8_t code2) {
  MdfState& st = state();
  if (mdfopen() != 0) return -1;
  // The two codes are stored in reverse order: code2 in byte 0, code1 in byte 1.
  int n = findModel([&](const auto& r) { return r[1] == code1 && r[0] == code2; });
  int result = 1;
  if (n == -2) result = -1;
  if (n == -1) result = 0;
  // Bytes of the matched model serve as record numbers in sections 1 and 2; one failed read makes
  // the whole lookup fail.
  if (n >= 0 && (readInto(0, code2, st.name0) != 0 || readInto(1, st.model[2], st.name1) != 0 ||
                 readInto(2, st.model[15], st.band) != 0))
    result = -1;
  mdfclose();
  return result;
}

int mdffind(std::uint8_t code1, std::uint8_t code2, std::span<std::uint8_t> buffer) {
  MdfState& st = state();
  if (mdfopen() != 0) return 1;
  int n = findModel([&](const auto& r) { return r[1] == code1 && r[0] == code2; });
  int result = 0;
  std::vector<std::uint8_t> rec;
  if (n == -2) result = 2;
  // A zero in byte 16 means the model has no record in section 3, so record 0 is not fetched here.
  if (n == -1 || (n >= 0 && st.model[16] == 0)) result = 3;
  if (result == 0 && mdfread(3, st.model[16], rec) != 0) result = 2;
  // The first two bytes of the buffer are left for the caller; a 10-byte buffer receives at most
  // 8.
  if (result == 0 && buffer.size() > 2)
    std::copy_n(rec.begin(), std::min(rec.size(), buffer.size() - 2), buffer.begin() + 2);
  mdfclose();
  return result;
}

namespace {

// The two's complement of the byte sum of the open file, or -1 when a read fails.
int sumOpenFile() {
  MdfState& st = state();
  std::vector<std::uint8_t> chunk(65536);
  unsigned sum = 0;
  for (long long at = 0;;) {
    long n = st.fs->pread(st.fd, chunk.data(), chunk.size(), at);
    if (n < 0) return -1;
    if (n == 0) break;
    for (long i = 0; i < n; ++i) sum += chunk[i];
    at += n;
  }
  // A sum ending in 0x34 gives 0xCC, and one ending in 0x00 gives 0. Results stay within 0 to 255,
  // distinct from the -1 of a failed read.
  return static_cast<int>((0x100 - (sum & 0xFF)) & 0xFF);
}

}  // namespace

int mdfsum() {
  if (mdfopen() != 0) return -1;
  int sum = sumOpenFile();
  mdfclose();
  return sum;
}

// Unlike mdfsum, this never asks the user to retry. It gives 0 for a match or when no sum is
// configured, 1 for a mismatch and -1 when the file cannot be read.
int mdfcheck() {
  if (openQuiet() != 0) return -1;
  int sum = sumOpenFile();
  mdfclose();
  if (sum < 0) return -1;
  std::optional<int> expected = platform().settings.modelFileSum();
  return !expected || *expected == sum ? 0 : 1;
}

}  // namespace zd418
