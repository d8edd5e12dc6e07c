// The screen check that every end-to-end run applies after each step while zd418's frame is
// up: the frame's borders and the row-6 separator whole, the title rows holding only the title
// path (and a page counter), the key-bar rows equal to one bar of the program's sets (or the
// help viewer's), at most one field drawn as being edited (black on light grey in the work
// area, a pop-up's answer rows aside), and nothing written to the terminal but by the screen
// layer (the program's standard error, which would land on the screen, goes to a file that
// must stay empty).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "service/tests/tmux/support/tmux_session.h"
#include "service/ui/keybar.h"

namespace zd418::test {

// What a step expects beyond the generic checks.
struct ScreenExpect {
  std::optional<std::string> title;  // the title path shown on row 5 (its last 39 characters)
  std::optional<std::pair<KeyBarSet, int>> bar;  // the bar the screen set: its set and number
};

// The faults of one screen (its rows as text, and the same rows with their colours), one line
// each; empty when the screen is sound.
std::vector<std::string> screenFaults(const std::vector<std::string>& rows,
                                      const std::vector<std::string>& coloured,
                                      const ScreenExpect& expect = {});

// The check over a tmux session: wraps the command so that the program's standard error goes to
// a file, and checks the pane.
class ScreenCheck {
 public:
  ScreenCheck(TmuxSession& session, std::string stderrFile);
  // The command with its standard error sent to the file (emptied now).
  std::string command(const std::string& command) const;
  // The faults of the pane (a screen still being drawn gets a second to settle) and the file's
  // text, with the pane; empty when sound.
  std::string faults(const ScreenExpect& expect = {});
  const std::string& stderrFile() const { return m_stderr; }

 private:
  TmuxSession& m_session;
  std::string m_stderr;
};

}  // namespace zd418::test
