// The map from port numbers COM1-COM20 to device paths. Defaults: COM1-4 /dev/ttyS0-3,
// COM5-12 /dev/ttyUSB0-7, COM13-20 /dev/ttyACM0-7. Entries of the `[ports]` group of the
// tool's settings file change single ports ("5=/dev/ttyUSB3" or "COM5=/dev/ttyUSB3"; an empty
// path takes the port away); the environment variable Q7310PROG_PORTS
// ("1=/dev/pts/7,5=/dev/ttyUSB0") replaces the whole map, every port it leaves out absent.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "link/linkerror.h"

namespace q7 {

constexpr int kFirstComPort = 1;
constexpr int kLastComPort = 20;

class ComPortMap {
 public:
  static ComPortMap defaults();
  static ComPortMap empty() { return ComPortMap(); }

  // Device of port n; empty when n is outside 1-20 or the port has no device.
  std::string device(int port) const;
  void set(int port, std::string path);

  // Applies the entries of the `[ports]` group found in an INI text; other groups are
  // skipped. Each malformed entry is left out and reported.
  std::vector<LinkError> applySettings(std::string_view iniText);
  // The map from the settings text (may be empty) and the environment value (null when the
  // variable is not set), with the problems found in either.
  static ComPortMap fromSources(std::string_view iniText, const char* envValue,
                                std::vector<LinkError>& problems);
  // Parses a Q7310PROG_PORTS value into a map of its entries alone.
  static ComPortMap fromEnvironment(std::string_view value, std::vector<LinkError>& problems);

 private:
  // One "n=path" or "COMn=path" entry; false when it names no port 1-20.
  bool applyEntry(std::string_view key, std::string_view value);
  std::array<std::string, kLastComPort> m_devices;
};

// Whether the device exists but this user may not open it for reading and writing (on
// Debian: a user outside the dialout group).
bool permissionDenied(const std::string& device);

// The device that permissions keep a port from: the chosen port's when it is denied, else,
// when no port is chosen, the first denied device of the map. Empty when there is none.
std::string deniedDevice(const ComPortMap& map, int chosenPort,
                         const std::function<bool(const std::string&)>& denied = permissionDenied);

}  // namespace q7
