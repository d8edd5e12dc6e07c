// A host file system for tests that passes calls to the real one but can refuse writing to
// given files or folders (as a read-only file or folder would) and can make one numbered
// call fail, or that call and every later one (the program stopped at that point).
#pragma once
#include <cerrno>
#include <string>

#include "service/pc/hostfs.h"

namespace zd418::test {

class FaultFs final : public HostFs {
 public:
  int failAt = -1;       // number of the call that fails (0 is the first), -1 none
  bool crash = false;    // every call after failAt fails too
  int failErrno = EIO;
  std::string readOnlyFile;    // opening this path for writing fails with EACCES
  std::string readOnlyFolder;  // creating, renaming or deleting in this folder fails
  int calls = 0;

  int open(const std::string& path, int flags, unsigned mode) override;
  long pread(int fd, void* buf, std::size_t n, long long offset) override;
  long pwrite(int fd, const void* buf, std::size_t n, long long offset) override;
  long long size(int fd) override;
  int fsync(int fd) override;
  int close(int fd) override;
  int rename(const std::string& from, const std::string& to) override;
  int unlink(const std::string& path) override;
  int syncFolder(const std::string& path) override;

 private:
  bool fails();  // counts the call; true when it is to fail (errno set)
  bool inReadOnlyFolder(const std::string& path) const;
};

}  // namespace zd418::test
