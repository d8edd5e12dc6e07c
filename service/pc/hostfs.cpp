// The real host file operations.
#include "service/pc/hostfs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "service/pc/termination.h"

namespace zd418 {
namespace {

// Retries a call a signal broke off, unless the signal asked the program to end.
template <typename F>
long retry(F f) {
  long r;
  do {
    r = f();
  } while (r < 0 && errno == EINTR && terminationSignal() == 0);
  return r;
}

// Only regular files (and folders, when asked for) are used: a named pipe or a device in a
// file's place would block the program or feed it without end. The open itself never waits.
bool usable(int fd, int flags) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  if (S_ISREG(st.st_mode) || ((flags & O_DIRECTORY) && S_ISDIR(st.st_mode))) return true;
  errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  return false;
}

int openRegular(const std::string& path, int flags, unsigned mode) {
  int fd = static_cast<int>(
      retry([&] { return ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, mode); }));
  if (fd < 0) return -1;
  if (!usable(fd, flags)) {
    int err = errno;
    ::close(fd);
    errno = err;
    return -1;
  }
  if (!(flags & O_NONBLOCK)) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// Reads or writes until all n bytes moved, the file ended, or an error came.
template <typename F>
long whole(std::size_t n, F step) {
  std::size_t done = 0;
  while (done < n) {
    long r = retry([&] { return step(done); });
    if (r < 0) return -1;
    if (r == 0) break;
    done += static_cast<std::size_t>(r);
  }
  return static_cast<long>(done);
}

class SystemFs final : public HostFs {
 public:
  int open(const std::string& path, int flags, unsigned mode) override {
    return openRegular(path, flags, mode);
  }
  long pread(int fd, void* buf, std::size_t n, long long offset) override {
    char* p = static_cast<char*>(buf);
    return whole(n, [&](std::size_t done) {
      return ::pread(fd, p + done, n - done, static_cast<off_t>(offset + done));
    });
  }
  long pwrite(int fd, const void* buf, std::size_t n, long long offset) override {
    const char* p = static_cast<const char*>(buf);
    return whole(n, [&](std::size_t done) {
      return ::pwrite(fd, p + done, n - done, static_cast<off_t>(offset + done));
    });
  }
  long long size(int fd) override {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return -1;
    return st.st_size;
  }
  int fsync(int fd) override { return static_cast<int>(retry([&] { return ::fsync(fd); })); }
  int close(int fd) override { return ::close(fd); }
  int rename(const std::string& from, const std::string& to) override {
    return ::rename(from.c_str(), to.c_str());
  }
  int unlink(const std::string& path) override { return ::unlink(path.c_str()); }
  int syncFolder(const std::string& path) override {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) folder = ".";
    int fd = open(folder.string(), O_RDONLY | O_DIRECTORY, 0);
    if (fd < 0) return -1;
    int r = fsync(fd);
    ::close(fd);
    return r;
  }
};

}  // namespace

HostFs& systemFs() {
  static SystemFs fs;
  return fs;
}

}  // namespace zd418
