// A private tmux server for end-to-end tests of zd418: its own socket name, no user
// configuration, a fixed pane size, the program started in a given folder with a given
// environment; keys go in with send-keys, the screen comes back with capture-pane, and every
// wait runs against a deadline. The server is killed when the session object goes.
#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zd418::test {

class TmuxSession {
 public:
  struct Options {
    std::string folder;                // working folder of the program
    std::vector<std::string> env;      // "NAME=value" entries
    std::string term = "tmux-256color";  // TERM inside the pane
    int columns = 80, rows = 25;
  };

  TmuxSession();
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Starts the server with the command (run by /bin/sh) in its only pane; the pane stays
  // after the command ends, so its exit status can be read.
  bool start(const std::string& command, const Options& options);
  // Keys by tmux name ("F10", "Enter", "x", "C-c").
  bool sendKeys(const std::vector<std::string>& keys);
  // Changes the window's (and so the pane's) size.
  bool resize(int columns, int rows);
  // The pane's rows as UTF-8 text.
  std::vector<std::string> capture();
  // The same with the SGR escape sequences of the cells' colours and attributes.
  std::vector<std::string> captureWithAttributes();
  // Waits until the condition holds for a capture; false when the deadline passed first.
  bool waitFor(const std::function<bool(const std::vector<std::string>&)>& condition,
               std::chrono::milliseconds deadline);
  bool waitForText(const std::string& text, std::chrono::milliseconds deadline);
  // Waits until the command has ended (tmux does not always know its status: commands that
  // need it write it to a file); false when the deadline passed first.
  bool waitForExit(std::chrono::milliseconds deadline);
  // The process id of the command in the pane.
  std::optional<int> panePid();
  // Waits until the program named `program` below the pane is asleep in its terminal's key
  // wait on three looks in a row; false when the deadline passed first. A key sent then
  // reaches the key read rather than the type-ahead a key read drops on its way in.
  bool waitForInputWait(std::chrono::milliseconds deadline, const std::string& program = "zd418");
  // The captures of the last wait, for failure messages.
  std::string lastCapture() const { return m_last; }

 private:
  bool tmux(const std::vector<std::string>& args, std::string* out = nullptr);
  std::string m_socket;
  std::string m_config;
  bool m_started = false;
  std::string m_last;
};

// The program under test.
std::string zd418Binary();

}  // namespace zd418::test
