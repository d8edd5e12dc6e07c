// The ground of the end-to-end runs: a fresh temporary folder named by the process id, and a
// fixture that starts the demo (tools/demo-zd418.sh) in it in a tmux pane with extra
// environment and simulator options, takes it from the title screen to the main menu, sends
// each key once the screen waits for it (with the screen check after it, where the run asks
// for one), types, leaves through the exit confirmation, and reads the bus simulator's
// transcript of the demo folder.
#pragma once
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "service/tests/tmux/support/screen_check.h"
#include "service/tests/tmux/support/tmux_session.h"

namespace zd418::test {

// temp/zd418-<name>-<pid>, emptied and made again.
std::filesystem::path freshFolder(const std::string& name);

// One request of the simulator's transcript: opcode, length field, address and data (hex;
// empty when the request carries none).
struct Logged {
  std::string op, length, address, data;
};

class DemoTest : public ::testing::Test {
 protected:
  enum class Checks { None, EachKey };
  // name tags the folders; wait is the deadline of every wait; with Checks::EachKey the
  // program's standard error goes to the check's file and key() checks the screen.
  DemoTest(std::string name, std::chrono::milliseconds wait, Checks checks = Checks::EachKey);
  void SetUp() override;     // the folder m_dir, empty
  void TearDown() override;  // removes it and the standard error file
  std::filesystem::path demo() const { return m_dir / "demo"; }

  // Starts the demo with its folder at demo(); `after` is shell text run once it ends.
  void launch(const std::vector<std::string>& env = {}, const std::string& simOptions = "",
              const std::string& after = "");
  // launch(), then the title screen and x to the main menu.
  void start(const std::vector<std::string>& env = {}, const std::string& simOptions = "");
  // Waits for the text (for the wait of the run).
  void see(const std::string& text);
  // Once the program waits for a key, sends the key, waits for the text it leads to, then
  // (Checks::EachKey) checks the screen.
  void key(const std::string& k, const std::string& text, const ScreenExpect& expect = {});
  // Each character as its key, into a field that is waiting.
  void type(const std::string& s);
  // The prompt's F10 (the exit confirmation by default), a second F10, and the program's end.
  void quit(const std::string& prompt = "Press F10 to Exit to DOS or");
  // The simulator's transcript of the demo folder so far.
  std::vector<Logged> transcript() const;
  // Waits until the transcript holds more than `from` requests and ends in a close command.
  bool closedAfter(std::size_t from, std::chrono::milliseconds deadline) const;

  const std::chrono::milliseconds m_wait;
  std::filesystem::path m_dir;
  TmuxSession m_tmux;
  ScreenCheck m_check;

 private:
  const std::string m_name;
  const Checks m_checks;
};

}  // namespace zd418::test
