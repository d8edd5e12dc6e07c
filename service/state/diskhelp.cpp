// Path and disk helpers over the program's DOS drives.
#include "service/state/diskhelp.h"

#include <sys/stat.h>

#include <cerrno>

#include "service/pc/platform.h"

namespace zd418 {
namespace {

// Answers path and disk questions by going through the platform's drives first, so a path that
// does not resolve never reaches the system call. The text helpers above them return character
// counts, not status codes.
constexpr size_t kMaxDirPath = 65;

}  // namespace

int strtoc(std::string_view src, std::string& dst) {
  size_t n = src.size();
  while (n > 0 && src[n - 1] == ' ') --n;
  dst.assign(src.substr(0, n));
  return static_cast<int>(n);
}

int ctostr(std::string_view src, std::string& dst) {
  size_t n = src.find('\0');
  if (n == std::string_view::npos) n = src.size();
  // The copy is shortened but the count is not: 300 characters leave 44 in dst and return 300.
  dst.assign(src.substr(0, n % 256));
  return static_cast<int>(n);
}

void addslash(std::string& path) {
  if (!path.empty() && path.back() != '\\') path += '\\';
}

int fileattr(std::string_view path) {
  std::string host;
  // An unresolved path gives the same code as a missing file.
  if (platform().drives.resolve(path, host)) return ENOENT;
  struct stat st {};
  if (::stat(host.c_str(), &st) != 0) return errno;
  return 0;
}

int pathok(std::string_view path) {
  std::string dir;
  // The cut comes before the trim, so blanks left at the end by the cut go too.
  strtoc(path.substr(0, kMaxDirPath), dir);
  std::string host;
  if (dir.empty() || platform().drives.resolve(dir, host)) return 1;
  if (::mkdir(host.c_str(), 0777) == 0) return 0;
  return (errno == EACCES || errno == EEXIST || errno == EPERM) ? 2 : 1;
}

int diskfree(int drive, std::uint32_t& bytes) {
  std::optional<DiskGeometry> g = platform().drives.geometry(drive);
  if (!g) return 1;
  // Widened so the product cannot wrap before the cap: 64 sectors x 200000 clusters x 512 bytes is
  // 6553600000, given as 0xFFFFFFFF.
  unsigned __int128 total = static_cast<unsigned __int128>(g->sectorsPerCluster) *
                            g->freeClusters * g->bytesPerSector;
  bytes = total > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(total);
  return 0;
}

int fixeddisk(int drive) {
  const DosDrives::Drive* d = platform().drives.drive(drive);
  return d != nullptr && d->fixed ? 1 : 0;
}

}  // namespace zd418
