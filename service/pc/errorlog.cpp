// The standard error output sent to a log file while the screen is up.
#include "service/pc/errorlog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace zd418 {

ErrorLog::ErrorLog(const std::string& path) {
  std::fflush(stderr);
  m_saved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY, 0644);
  m_toFile = fd >= 0;
  if (fd < 0) fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (fd < 0) return;
  ::dup2(fd, STDERR_FILENO);
  ::close(fd);
}

ErrorLog::~ErrorLog() {
  std::fflush(stderr);
  if (m_saved < 0) return;
  ::dup2(m_saved, STDERR_FILENO);
  ::close(m_saved);
}

}  // namespace zd418
