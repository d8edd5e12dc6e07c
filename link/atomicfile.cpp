// Atomic whole-file writes (unnamed or fixed temporary file, fsync, rename) and bounded reads.
#include "link/atomicfile.h"

#include <cerrno>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace q7 {
namespace {

std::string folderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

int systemOpen(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

// Writes everything, retrying after signals and short writes.
bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = fileWriteCalls().write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The rename is only durable once the folder entry itself is on the disk.
void syncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A new file gets the usual permissions, a replaced one keeps its own.
mode_t modeFor(const std::string& path) {
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0) return old.st_mode & 07777;
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Fills the temporary file and flushes it to the disk; errno of the failing step, or 0.
int fill(int fd, std::span<const std::uint8_t> bytes) {
  errno = 0;
  if (!writeAll(fd, bytes)) return errno == 0 ? EIO : errno;
  return fileWriteCalls().fsync(fd) != 0 ? errno : 0;
}

bool noUnnamedFiles(int err) { return err == EOPNOTSUPP || err == EISDIR || err == EINVAL; }

// An unnamed file in the folder, filled and flushed, then linked in as `temp` (closed either
// way). -1 when the file system has no unnamed files, else errno of the failing step or 0.
int writeUnnamed(const std::string& folder, const std::string& temp, mode_t mode,
                 std::span<const std::uint8_t> bytes) {
  int fd = fileWriteCalls().open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return noUnnamedFiles(errno) ? -1 : errno;
  ::fchmod(fd, mode);
  int err = fill(fd, bytes);
  std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (err == 0 && ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) != 0)
    err = errno;
  ::close(fd);
  return err;
}

// The same through the named temporary file itself.
int writeNamed(const std::string& temp, mode_t mode, std::span<const std::uint8_t> bytes) {
  int fd = fileWriteCalls().open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  ::fchmod(fd, mode);
  int err = fill(fd, bytes);
  if (::close(fd) != 0 && err == 0) err = errno;
  return err;
}

}  // namespace

FileWriteCalls systemFileWriteCalls() { return {systemOpen, ::write, ::fsync, ::rename}; }

FileWriteCalls& fileWriteCalls() {
  static FileWriteCalls calls = systemFileWriteCalls();
  return calls;
}

std::string temporaryNameOf(const std::string& path) { return path + ".new"; }

LinkResult writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
  if (path.empty()) return LinkError{LinkErrorKind::InvalidArgument, 0, "write: empty file name"};
  std::string folder = folderOf(path), temp = temporaryNameOf(path);
  mode_t mode = modeFor(path);
  ::unlink(temp.c_str());  // what a write killed before its rename left
  int err = writeUnnamed(folder, temp, mode, bytes);
  if (err < 0) err = writeNamed(temp, mode, bytes);
  if (err == 0 && fileWriteCalls().rename(temp.c_str(), path.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(temp.c_str());
    return linkErrorFromErrno(err, "write " + path);
  }
  syncFolder(folder);
  return std::nullopt;
}

LinkResult readFilePrefix(const std::string& path, std::size_t limit,
                          std::vector<std::uint8_t>& out) {
  out.clear();
  // Not blocking: a named pipe or a device in the file's place must not hang the program.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return linkErrorFromErrno(errno, "open " + path);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return LinkError{LinkErrorKind::InvalidArgument, 0, path + " is not a regular file"};
  }
  std::uint8_t buf[4096];
  while (out.size() < limit) {
    ssize_t n = ::read(fd, buf, std::min(sizeof buf, limit - out.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int err = errno;
      ::close(fd);
      return linkErrorFromErrno(err, "read " + path);
    }
    if (n == 0) break;
    out.insert(out.end(), buf, buf + n);
  }
  ::close(fd);
  return std::nullopt;
}

LinkResult readSmallFile(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& out) {
  if (LinkResult e = readFilePrefix(path, limit + 1, out)) return e;
  if (out.size() <= limit) return std::nullopt;
  out.clear();
  return LinkError{LinkErrorKind::InvalidArgument, 0,
                   path + " is longer than " + std::to_string(limit) + " bytes"};
}

}  // namespace q7
