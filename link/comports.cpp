// Port number to device path map, from defaults, the settings group and the environment.
#include "link/comports.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <sys/stat.h>
#include <unistd.h>

namespace q7 {
namespace {

// Resolves numbered ports to device paths and finds the device that permissions block.
// ComPortMap::fromSources picks one route: a non-null environment value gives a map of its entries
// alone, otherwise the settings text is laid over the defaults. Both parsers cut pieces off the
// front of a view, split each at its first '=' and hand the halves to applyEntry, which stores
// through set. A malformed entry is added to a list of problems and parsing goes on. deniedDevice
// then queries the finished map.
std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// "7" or "COM7" (any case) gives 7; anything else 0.
int portNumber(std::string_view key) {
  key = trim(key);
  if (key.size() > 3 && equalsIgnoringCase(key.substr(0, 3), "com")) key.remove_prefix(3);
  int n = 0;
  auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), n);
  // from_chars must consume the whole key, so "7x" and "COM 7" give 0, as does a number too large
  // for int. 0 can mark failure because ports start at 1.
  if (ec != std::errc() || end != key.data() + key.size()) return 0;
  return n >= kFirstComPort && n <= kLastComPort ? n : 0;
}

LinkError badEntry(std::string_view where, std::string_view entry) {
  return LinkError{LinkErrorKind::InvalidArgument, 0,
                   std::string(where) + ": entry \"" + std::string(entry) +
                       "\" is not <port 1-20>=<device>"};
}

}  // namespace

ComPortMap ComPortMap::defaults() {
  ComPortMap m;
  for (int i = 0; i < 4; ++i) m.set(1 + i, "/dev/ttyS" + std::to_string(i));
  for (int i = 0; i < 8; ++i) m.set(5 + i, "/dev/ttyUSB" + std::to_string(i));
  for (int i = 0; i < 8; ++i) m.set(13 + i, "/dev/ttyACM" + std::to_string(i));
  return m;
}

std::string ComPortMap::device(int port) const {
  // The check must come before the cast: port 0 would otherwise turn into a huge index.
  if (port < kFirstComPort || port > kLastComPort) return {};
  return m_devices[static_cast<std::size_t>(port - 1)];
}

void ComPortMap::set(int port, std::string path) {
  if (port < kFirstComPort || port > kLastComPort) return;
  m_devices[static_cast<std::size_t>(port - 1)] = std::move(path);
}

// An empty value is valid and stores an empty path, which removes the port; only a bad key returns
// false.
bool ComPortMap::applyEntry(std::string_view key, std::string_view value) {
  int n = portNumber(key);
  if (n == 0) return false;
  set(n, std::string(trim(value)));
  return true;
}

std::vector<LinkError> ComPortMap::applySettings(std::string_view iniText) {
  std::vector<LinkError> problems;
  bool inPorts = false;
  while (!iniText.empty()) {
    std::size_t eol = iniText.find('\n');
    std::string_view line = trim(iniText.substr(0, eol));
    // The last line may have no newline; npos + 1 wraps to 0, so without this case nothing would
    // be removed and the loop would never end.
    iniText.remove_prefix(eol == std::string_view::npos ? iniText.size() : eol + 1);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      // Any other header, or one without its closing bracket, ends the group; a later [ports]
      // header opens it again.
      inPorts = line.size() >= 2 && line.back() == ']' &&
                equalsIgnoringCase(trim(line.substr(1, line.size() - 2)), "ports");
      continue;
    }
    if (!inPorts) continue;
    std::size_t eq = line.find('=');
    // The npos test must come first: without it a line "5" would pass as both key and value and
    // map port 5 to a device named "5".
    if (eq == std::string_view::npos || !applyEntry(line.substr(0, eq), line.substr(eq + 1))) {
      problems.push_back(badEntry("[ports]", line));
    }
  }
  return problems;
}

ComPortMap ComPortMap::fromEnvironment(std::string_view value,
                                       std::vector<LinkError>& problems) {
  ComPortMap m;
  while (!value.empty()) {
    std::size_t comma = value.find(',');
    std::string_view entry = trim(value.substr(0, comma));
    value.remove_prefix(comma == std::string_view::npos ? value.size() : comma + 1);
    // Stray or trailing commas are not reported as problems.
    if (entry.empty()) continue;
    std::size_t eq = entry.find('=');
    if (eq == std::string_view::npos || !m.applyEntry(entry.substr(0, eq), entry.substr(eq + 1))) {
      problems.push_back(badEntry("Q7310PROG_PORTS", entry));
    }
  }
  return m;
}

ComPortMap ComPortMap::fromSources(std::string_view iniText, const char* envValue,
                                   std::vector<LinkError>& problems) {
  // A variable that is set but empty still counts: the map then has no ports and the settings text
  // is not read.
  if (envValue != nullptr) return fromEnvironment(envValue, problems);
  ComPortMap m = defaults();
  for (LinkError& e : m.applySettings(iniText)) problems.push_back(std::move(e));
  return m;
}

bool permissionDenied(const std::string& device) {
  struct stat st {};
  if (device.empty() || ::stat(device.c_str(), &st) != 0) return false;
  // errno is looked at only after access has failed, and only EACCES counts as denied; other
  // failures return false.
  return ::access(device.c_str(), R_OK | W_OK) != 0 && errno == EACCES;
}

std::string deniedDevice(const ComPortMap& map, int chosenPort,
                         const std::function<bool(const std::string&)>& denied) {
  // A valid chosen port settles the answer alone, even when other devices are denied. A number
  // outside 1-20, such as 0, means no choice and leads to the search below.
  if (chosenPort >= kFirstComPort && chosenPort <= kLastComPort) {
    std::string device = map.device(chosenPort);
    return denied(device) ? device : std::string();
  }
  for (int port = kFirstComPort; port <= kLastComPort; ++port) {
    std::string device = map.device(port);
    if (!device.empty() && denied(device)) return device;
  }
  return {};
}

}  // namespace q7
