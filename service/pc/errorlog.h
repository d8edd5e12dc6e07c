// While zd418's full screen is up nothing but the screen layer may write to the terminal. The
// standard error output, where the program's own reports (an index that could not be created)
// and any library's messages go, would land on the screen at the cursor; it is sent to a log
// file in the current folder instead, appended to, until the terminal is given back. A log
// that cannot be opened takes the reports nowhere rather than onto the screen.
#pragma once
#include <string>

namespace zd418 {

inline constexpr const char* kErrorLogName = "ZD418.LOG";

class ErrorLog {
 public:
  // Sends the standard error output to the file at path from now on.
  explicit ErrorLog(const std::string& path);
  // Puts the standard error output back where it was.
  ~ErrorLog();
  ErrorLog(const ErrorLog&) = delete;
  ErrorLog& operator=(const ErrorLog&) = delete;
  // False when the file could not be opened (the reports then go nowhere).
  bool toFile() const { return m_toFile; }

 private:
  int m_saved = -1;  // the standard error output as it was
  bool m_toFile = false;
};

}  // namespace zd418
