// Location, reading and writing of the "parameter" file.
#include "windows/parameterfile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "link/atomicfile.h"

namespace q7 {
namespace {

constexpr std::size_t kFieldCount = 3;
// The file is three bytes; whatever a longer one carries after them is kept, within reason.
constexpr std::size_t kKeptTailLimit = 1 << 20;

// Creates the folder and its parents; true when it exists afterwards.
bool makeFolders(const std::string& folder) {
  for (std::size_t at = 1; at <= folder.size(); ++at) {
    if (at == folder.size() || folder[at] == '/') {
      std::string part = folder.substr(0, at);
      if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
  }
  struct stat st {};
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool writable(const std::string& folder) { return ::access(folder.c_str(), W_OK | X_OK) == 0; }

}  // namespace

std::string settingsFolder(const std::string& programFolder, const char* home,
                           const char* xdgConfig, const char* userHome) {
  if (home != nullptr && *home != '\0') {
    makeFolders(home);
    return home;
  }
  if (writable(programFolder)) return programFolder;
  std::string base;
  if (xdgConfig != nullptr && *xdgConfig == '/') base = xdgConfig;
  else if (userHome != nullptr && *userHome != '\0') base = std::string(userHome) + "/.config";
  else return programFolder;
  std::string folder = base + "/q7310prog";
  return makeFolders(folder) ? folder : programFolder;
}

std::string settingsFolder(const std::string& programFolder) {
  return settingsFolder(programFolder, std::getenv("Q7310PROG_HOME"), std::getenv("XDG_CONFIG_HOME"),
                        std::getenv("HOME"));
}

std::string readSettingsFile(const std::string& path, std::vector<LinkError>& problems) {
  std::vector<std::uint8_t> bytes;
  LinkResult e = readSmallFile(path, kSettingsFileLimit, bytes);
  if (e && e->sysErrno != ENOENT) problems.push_back(*e);
  return std::string(bytes.begin(), bytes.end());
}

ParameterValues ParameterFile::read() {
  m_lastError.reset();
  // Created when missing, as the tool always did; not blocking on a named pipe in its place.
  int fd = ::open(m_path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) {
    m_lastError = linkErrorFromErrno(errno, "open " + m_path);
    return {};
  }
  ::close(fd);
  std::vector<std::uint8_t> bytes;
  if (LinkResult e = readFilePrefix(m_path, kFieldCount, bytes)) {
    m_lastError = e;
    return {};
  }
  bytes.resize(kFieldCount, 0);
  return {bytes[0], bytes[1], bytes[2]};
}

LinkResult ParameterFile::write(const ParameterValues& values) {
  std::vector<std::uint8_t> bytes;
  readFilePrefix(m_path, kKeptTailLimit, bytes);  // a missing file has no tail to keep
  if (bytes.size() < kFieldCount) bytes.resize(kFieldCount, 0);
  bytes[0] = static_cast<std::uint8_t>(values.lockFlag);
  bytes[1] = static_cast<std::uint8_t>(values.comPort);
  bytes[2] = static_cast<std::uint8_t>(values.language);
  m_lastError = writeFileAtomically(m_path, bytes);
  return m_lastError;
}

}  // namespace q7
