// Whole-file reads and atomic replacement over the host file operations.
#include "service/pc/wholefile.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace zd418 {
namespace {

// Reads and replaces whole files through HostFs, reporting each failure as an errno value. Public
// calls clear errno before their first file operation, so a short transfer that sets no errno
// comes out as EIO. A replacement goes through writeTemp first, and the rename happens only after
// its write, sync and close have all succeeded.
int lastError() { return errno != 0 ? errno : EIO; }

// Writes bytes to a new file at tmp and syncs it: 0 or an errno.
int writeTemp(HostFs& fs, const std::string& tmp, std::span<const std::uint8_t> bytes,
              std::size_t blockSize, const std::function<void(std::size_t)>& beforeBlock) {
  int fd = fs.open(tmp, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) return lastError();
  // Block size 0 means one block; 1000 bytes in blocks of 512 are written as 512 at position 0 and
  // 488 at 512. Empty input skips the loop and leaves an empty file.
  std::size_t step = blockSize == 0 ? bytes.size() : blockSize;
  int err = 0;
  for (std::size_t at = 0; at < bytes.size() && err == 0; at += step) {
    if (beforeBlock) beforeBlock(at);
    std::size_t n = std::min(step, bytes.size() - at);
    if (fs.pwrite(fd, bytes.data() + at, n, static_cast<long long>(at)) != static_cast<long>(n))
      err = lastError();
  }
  if (err == 0 && fs.fsync(fd) != 0) err = lastError();
  // The descriptor is closed after a failure too, but the first error is the one kept.
  if (fs.close(fd) != 0 && err == 0) err = lastError();
  return err;
}

}  // namespace

// The buffer is sized before the read, so its contents count only when 0 is returned.
int readFilePrefix(HostFs& fs, const std::string& host, std::size_t limit,
                   std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  errno = 0;
  int fd = fs.open(host, O_RDONLY, 0);
  if (fd < 0) return lastError();
  long long size = fs.size(fd);
  int err = 0;
  if (size < 0) {
    err = lastError();
  } else {
    bytes.assign(std::min(static_cast<std::size_t>(size), limit), 0);
    if (fs.pread(fd, bytes.data(), bytes.size(), 0) != static_cast<long>(bytes.size()))
      err = lastError();
  }
  fs.close(fd);
  return err;
}

int readWholeFile(HostFs& fs, const std::string& host, std::vector<std::uint8_t>& bytes,
                  std::size_t limit) {
  // The one extra byte reveals a longer file: with limit 100, a 5000-byte file yields 101 bytes
  // and so EFBIG.
  int err = readFilePrefix(fs, host, limit + 1, bytes);
  if (err == 0 && bytes.size() > limit) err = EFBIG;
  if (err != 0) bytes.clear();
  return err;
}

int readWholeFile(HostFs& fs, const std::string& host, std::vector<std::uint8_t>& bytes) {
  return readFilePrefix(fs, host, SIZE_MAX, bytes);
}

// err is written only on failure.
long long wholeFileSize(HostFs& fs, const std::string& host, int& err) {
  errno = 0;
  int fd = fs.open(host, O_RDONLY, 0);
  if (fd < 0) {
    err = lastError();
    return -1;
  }
  long long size = fs.size(fd);
  if (size < 0) err = lastError();
  fs.close(fd);
  return size;
}

int replaceWholeFile(HostFs& fs, const std::string& host, std::span<const std::uint8_t> bytes,
                std::size_t blockSize, const std::function<void(std::size_t)>& beforeBlock) {
  errno = 0;
  const std::string tmp = host + ".$$$";
  int err = writeTemp(fs, tmp, bytes, blockSize, beforeBlock);
  if (err == 0 && fs.rename(tmp, host) != 0) err = lastError();
  if (err != 0) {
    // The error is already held in err, so the unlink cannot change what is returned.
    fs.unlink(tmp);
    return err;
  }
  fs.syncFolder(host);  // the new file is complete either way; this only makes the rename last
  return 0;
}

}  // namespace zd418
