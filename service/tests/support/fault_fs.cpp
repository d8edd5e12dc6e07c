// The fault-injecting file system.
#include "service/tests/support/fault_fs.h"

#include <fcntl.h>

#include <cerrno>

namespace zd418::test {

// Puts a counter in front of the real file system so a test can choose which operation breaks.
// Every operation first takes a number from the shared counter through fails, then checks the
// read-only rules where they apply, and only then reaches systemFs. An injected failure therefore
// wins over a read-only refusal, and refused calls use up numbers too. With failAt 2 the third
// call fails; with crash set, so do all after it.
bool FaultFs::fails() {
  int n = calls++;
  if (failAt >= 0 && (n == failAt || (crash && n > failAt))) {
    errno = failErrno;
    return true;
  }
  return false;
}

bool FaultFs::inReadOnlyFolder(const std::string& path) const {
  // The added slash keeps a folder /a/b from matching /a/bc/x, while files in its subfolders do
  // match.
  return !readOnlyFolder.empty() && path.rfind(readOnlyFolder + "/", 0) == 0;
}

int FaultFs::open(const std::string& path, int flags, unsigned mode) {
  if (fails()) return -1;
  bool writing = (flags & (O_WRONLY | O_RDWR)) != 0;
  // O_CREAT is refused in the folder even for a file that exists; opening one without that flag
  // passes.
  if ((writing && path == readOnlyFile) || ((flags & O_CREAT) && inReadOnlyFolder(path))) {
    errno = EACCES;
    return -1;
  }
  return systemFs().open(path, flags, mode);
}

long FaultFs::pread(int fd, void* buf, std::size_t n, long long offset) {
  return fails() ? -1 : systemFs().pread(fd, buf, n, offset);
}

long FaultFs::pwrite(int fd, const void* buf, std::size_t n, long long offset) {
  return fails() ? -1 : systemFs().pwrite(fd, buf, n, offset);
}

long long FaultFs::size(int fd) { return fails() ? -1 : systemFs().size(fd); }

int FaultFs::fsync(int fd) { return fails() ? -1 : systemFs().fsync(fd); }

int FaultFs::close(int fd) {
  bool failed = fails();
  systemFs().close(fd);  // the descriptor is gone either way
  return failed ? -1 : 0;
}

int FaultFs::rename(const std::string& from, const std::string& to) {
  if (fails()) return -1;
  if (inReadOnlyFolder(to)) {
    errno = EACCES;
    return -1;
  }
  return systemFs().rename(from, to);
}

int FaultFs::unlink(const std::string& path) {
  if (fails()) return -1;
  if (inReadOnlyFolder(path)) {
    errno = EACCES;
    return -1;
  }
  return systemFs().unlink(path);
}

int FaultFs::syncFolder(const std::string& path) {
  return fails() ? -1 : systemFs().syncFolder(path);
}

}  // namespace zd418::test
