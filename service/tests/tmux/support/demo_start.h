// The demo (tools/demo-zd418.sh) in a tmux pane for end-to-end tests: started with its folder,
// extra environment and simulator options and taken from the title screen to the main menu;
// and a key sent once the screen waits for it, with the text it leads to.
#pragma once
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "service/tests/tmux/support/tmux_session.h"

namespace zd418::test {

// The demo folder is folder/demo; env adds "NAME=value" entries to LANG and ZD418_DEMO_DIR.
::testing::AssertionResult startDemo(TmuxSession& tmux, const std::string& folder,
                                     const std::vector<std::string>& env, const std::string& simOptions,
                                     std::chrono::milliseconds wait);
::testing::AssertionResult keyShows(TmuxSession& tmux, const std::string& key, const std::string& text,
                                    std::chrono::milliseconds wait);

}  // namespace zd418::test
