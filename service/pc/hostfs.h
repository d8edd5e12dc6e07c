// The host file operations the model file needs, behind an interface so that tests can make
// any single step fail (a full disk, a read-only file, a crash between two steps) without
// special permissions. Every call returns what the system call returns and leaves errno set
// on failure; EINTR is retried inside unless a termination signal came. open gives only
// regular files (and folders when O_DIRECTORY is asked for) and never waits: anything else
// fails with EINVAL (EISDIR for a folder).
#pragma once
#include <cstddef>
#include <string>

namespace zd418 {

class HostFs {
 public:
  virtual ~HostFs() = default;
  virtual int open(const std::string& path, int flags, unsigned mode) = 0;  // fd or -1
  virtual long pread(int fd, void* buf, std::size_t n, long long offset) = 0;
  virtual long pwrite(int fd, const void* buf, std::size_t n, long long offset) = 0;
  virtual long long size(int fd) = 0;  // -1 on failure
  virtual int fsync(int fd) = 0;
  virtual int close(int fd) = 0;
  virtual int rename(const std::string& from, const std::string& to) = 0;
  virtual int unlink(const std::string& path) = 0;
  virtual int syncFolder(const std::string& path) = 0;  // makes a rename in path's folder durable
};

// The real file system.
HostFs& systemFs();

}  // namespace zd418
