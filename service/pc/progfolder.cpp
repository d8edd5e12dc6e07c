// The running program's folder, from the link the system keeps to its executable.
#include "service/pc/progfolder.h"

#include <unistd.h>

#include <array>

namespace zd418 {

std::string programFolder() {
  std::array<char, 4096> buf{};
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return {};
  std::string path(buf.data(), static_cast<std::size_t>(n));
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace zd418
