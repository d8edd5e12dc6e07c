// The host file operations open only regular files (and folders when asked for one), at once:
// a named pipe, a device or a folder in a file's place fails without waiting, and a file that
// opens is left for blocking reads and writes.
#include "service/pc/hostfs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace zd418 {
namespace {

namespace fs = std::filesystem;

TEST(HostFs, OnlyRegularFilesOpenAndNothingWaits) {
  const fs::path dir = fs::temp_directory_path() / ("zd418-hostfs-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "file") << "x";
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0644), 0);
  struct Case {
    std::string path;
    int flags;
    int err;  // 0: opens
  };
  const Case cases[] = {
      {(dir / "file").string(), O_RDONLY, 0},
      {(dir / "file").string(), O_RDWR, 0},
      {(dir / "pipe").string(), O_RDONLY, EINVAL},
      {(dir / "pipe").string(), O_WRONLY | O_CREAT | O_TRUNC, ENXIO},  // no reader: refused at once
      {dir.string(), O_RDONLY, EISDIR},
      {dir.string(), O_RDONLY | O_DIRECTORY, 0},
      {"/dev/null", O_RDONLY, EINVAL},
      {(dir / "missing").string(), O_RDONLY, ENOENT},
  };
  for (const Case& c : cases) {
    errno = 0;
    int fd = systemFs().open(c.path, c.flags, 0644);
    if (c.err == 0) {
      ASSERT_GE(fd, 0) << c.path;
      EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << c.path << ": left non-blocking";
      systemFs().close(fd);
    } else {
      EXPECT_EQ(fd, -1) << c.path;
      EXPECT_EQ(errno, c.err) << c.path;
    }
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zd418
