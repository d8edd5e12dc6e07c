// Writing a whole file so that it is never left half-written: the bytes go to an unnamed
// temporary file in the same folder (O_TMPFILE), are flushed to the disk, and the file is then
// linked in under the fixed name "<target>.new" and renamed over the target. A program killed
// while writing leaves nothing behind (an unnamed file vanishes with it); killed between the
// link and the rename, it leaves "<target>.new", which the next write of that target removes
// first. Where the file system has no unnamed files, the bytes are written to "<target>.new"
// itself. A failure at any step removes the temporary file and leaves the target as it was.
#pragma once
#include <cstdint>
#include <span>
#include <sys/types.h>
#include <string>
#include <vector>

#include "link/linkerror.h"

namespace q7 {

// The system calls of a write. Tests replace one to make that step fail (a full disk, a
// failing flush or rename, a file system without unnamed files) whatever the user's rights.
struct FileWriteCalls {
  int (*open)(const char* path, int flags, mode_t mode);
  ssize_t (*write)(int fd, const void* data, std::size_t size);
  int (*fsync)(int fd);
  int (*rename)(const char* from, const char* to);
};
FileWriteCalls& fileWriteCalls();  // the ones in force
FileWriteCalls systemFileWriteCalls();

// The fixed temporary name of a target.
std::string temporaryNameOf(const std::string& path);

// Replaces the content of `path` with `bytes`. An existing target keeps its permissions.
LinkResult writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

// The first `limit` bytes of a file (all of a shorter one); an error when it cannot be
// opened or read, or is not a regular file (a named pipe or a device is never waited on).
// The limit keeps a huge file from being read without end.
LinkResult readFilePrefix(const std::string& path, std::size_t limit,
                          std::vector<std::uint8_t>& out);
// The whole of a file that can hold at most `limit` bytes; a longer one is an error and
// gives no bytes.
LinkResult readSmallFile(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& out);

}  // namespace q7
