// Test harness for the key-driven screens: a fresh program context with the colour scheme
// and defaults, a fake clock and a scripted terminal. Keys are scripted one after another,
// each due a little after the one before, so that none of them is pending type-ahead (which
// the key reader discards) when a read starts.
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "service/pc/clock.h"
#include "service/pc/headless_terminal.h"

namespace zd418::test {

inline constexpr std::int64_t kKeyGap = 10000;  // microseconds between scripted keys

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts a new case within one test: a fresh context, and shown() looks only at the frames
  // shown from now on.
  void freshCase();

  // Scripts keys (typed characters for text), each kKeyGap after the previous one.
  void keys(std::initializer_list<KeyWord> ks);
  void text(std::string_view s);
  // Scripts a key due at an absolute time on the clock.
  void keyAt(KeyWord k, std::int64_t atMicros);
  // Scripts the keys, runs the screen and expects it to have taken every key; input that ends
  // before the screen returns is a failure that shows the screen.
  void runKeys(std::initializer_list<KeyWord> ks, const std::function<void()>& run);

  // Row r (1-based) of the video memory as text (code page 437 bytes).
  std::string row(int r) const;
  // The whole screen as 25 lines joined by newlines.
  std::string screen() const;
  // True when some frame shown while waiting (since the case began) had the text on a row.
  bool shown(std::string_view text) const;
  int attr(int col, int row) const;
  std::uint8_t ch(int col, int row) const;

  FakeClock m_clock;
  HeadlessTerminal m_term{m_clock};
  std::int64_t m_next = 0;
  std::size_t m_firstFrame = 0;
};

}  // namespace zd418::test
