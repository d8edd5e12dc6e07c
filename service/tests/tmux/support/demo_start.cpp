// Starting the demo in a tmux pane.
#include "service/tests/tmux/support/demo_start.h"

namespace zd418::test {

::testing::AssertionResult startDemo(TmuxSession& tmux, const std::string& folder,
                                     const std::vector<std::string>& env, const std::string& simOptions,
                                     std::chrono::milliseconds wait) {
  // The quotes keep each path one word, while simOptions is left bare so that the shell splits it
  // into separate options.
  const std::string command = std::string("'") + TEST_SOURCE_DIR + "/tools/demo-zd418.sh' '" + TEST_BIN_DIR +
                              "' " + simOptions;
  TmuxSession::Options o;
  o.folder = folder;
  o.env = {"LANG=C.UTF-8", "ZD418_DEMO_DIR=" + folder + "/demo"};
  o.env.insert(o.env.end(), env.begin(), env.end());
  if (!tmux.start(command, o)) return ::testing::AssertionFailure() << "tmux did not start";
  if (!tmux.waitForText("Press Any Key To Continue", wait))
    return ::testing::AssertionFailure() << "no title screen\n" << tmux.lastCapture();
  // The title was awaited above, so the key meets a screen that takes it; the result carries the
  // failure text of keyShows.
  return keyShows(tmux, "x", "MAIN MENU", wait);
}

::testing::AssertionResult keyShows(TmuxSession& tmux, const std::string& key, const std::string& text,
                                    std::chrono::milliseconds wait) {
  // No wait comes before the key: the caller must already have seen the screen that is to take it.
  // Each failure names the key, as the caller may send several.
  if (!tmux.sendKeys({key})) return ::testing::AssertionFailure() << "tmux did not take " << key;
  if (!tmux.waitForText(text, wait))
    return ::testing::AssertionFailure() << key << " -> " << text << "\n" << tmux.lastCapture();
  return ::testing::AssertionSuccess();
}

}  // namespace zd418::test
