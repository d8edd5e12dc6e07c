// The 3-byte settings file "parameter": lock flag, serial port number ComPort and default
// language, one byte each, no header. It is read once at start-up (a missing file is created
// empty, a missing byte reads as 0) and written once at exit; the write replaces the first
// three bytes and keeps whatever follows them, atomically.
//
// Where it lives: the folder named by Q7310PROG_HOME; without it the program's folder; when
// that folder cannot be written, the user's configuration folder ($XDG_CONFIG_HOME or
// ~/.config, sub-folder q7310prog). The tool's settings file "q7310prog.ini" (its [ports]
// group) lives in the same folder.
#pragma once
#include <string>
#include <vector>

#include "link/linkerror.h"

namespace q7 {

inline constexpr char kParameterFileName[] = "parameter";
inline constexpr char kSettingsFileName[] = "q7310prog.ini";

struct ParameterValues {
  int lockFlag = 0;  // 1 locked, 0 unlocked; other values kept as read
  int comPort = 0;
  int language = 0;
  bool operator==(const ParameterValues&) const = default;
};

// The folder of the tool's files. `home` is the value of Q7310PROG_HOME (null when unset);
// `xdgConfig` and `userHome` those of XDG_CONFIG_HOME and HOME.
std::string settingsFolder(const std::string& programFolder, const char* home,
                           const char* xdgConfig, const char* userHome);
// The same from the process environment.
std::string settingsFolder(const std::string& programFolder);

// The text of the settings file: empty when it is missing. One that is not a regular file, or
// is longer than any settings file (kSettingsFileLimit), is reported in `problems` and left
// unread.
inline constexpr std::size_t kSettingsFileLimit = 64 * 1024;
std::string readSettingsFile(const std::string& path, std::vector<LinkError>& problems);

class ParameterFile {
 public:
  explicit ParameterFile(std::string path) : m_path(std::move(path)) {}
  const std::string& path() const { return m_path; }

  // The three bytes; a file that cannot be read gives zeros (the error is kept).
  ParameterValues read();
  LinkResult write(const ParameterValues& values);
  const LinkResult& lastError() const { return m_lastError; }

 private:
  std::string m_path;
  LinkResult m_lastError;
};

}  // namespace q7
