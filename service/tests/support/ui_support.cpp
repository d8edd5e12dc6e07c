// Key-driven screen test harness.
#include "service/tests/support/ui_support.h"

#include <algorithm>

#include "service/pc/platform.h"
#include "service/program/context.h"
#include "service/tests/support/screen_support.h"

namespace zd418::test {

void UiTest::SetUp() {
  freshScreen();
  platform().clock = &m_clock;
  platform().terminal = &m_term;
  m_next = 0;
}

void UiTest::TearDown() { resetContext(); }

// The clock, the terminal and m_next carry over from the case before, so m_firstFrame moves past
// the frames already recorded.
void UiTest::freshCase() {
  freshScreen();
  platform().clock = &m_clock;
  platform().terminal = &m_term;
  m_firstFrame = m_term.frames().size();
}

void UiTest::keyAt(KeyWord k, std::int64_t atMicros) {
  // Never moves back: with m_next at 50000, a key at 20000 leaves it there, and keys() goes on
  // from 60000.
  m_term.pushKey(k, atMicros);
  m_next = std::max(m_next, atMicros);
}

void UiTest::runKeys(std::initializer_list<KeyWord> ks, const std::function<void()>& run) {
  keys(ks);
  try {
    run();
  } catch (...) {
    ADD_FAILURE() << "input ended on:\n" << screen();
  }
  // Checked after an exception too; keys left over mean the screen returned early.
  EXPECT_EQ(m_term.keysLeft(), 0u);
}

void UiTest::keys(std::initializer_list<KeyWord> ks) {
  for (KeyWord k : ks) {
    // Counts from the clock once it has passed the last key: m_next 30000 and clock 50000 give
    // 60000, then 70000.
    m_next = std::max(m_next, m_clock.nowMicros()) + kKeyGap;
    m_term.pushKey(k, m_next);
  }
}

void UiTest::text(std::string_view s) {
  // The cast keeps bytes from 0x80 up from turning negative where char is signed.
  for (char c : s) keys({charKey(static_cast<std::uint8_t>(c))});
}

std::string UiTest::row(int r) const { return rowBytes(platform().video, r); }

std::string UiTest::screen() const {
  std::string s;
  for (int r = 1; r <= 25; ++r) s += rowBytes(platform().video, r) + "\n";
  return s;
}

bool UiTest::shown(std::string_view text) const {
  const std::vector<Video>& f = m_term.frames();
  // Searches recorded frames, not the current video memory; text split across two rows is not
  // found.
  for (std::size_t i = m_firstFrame; i < f.size(); ++i)
    for (int r = 1; r <= 25; ++r)
      if (rowBytes(f[i], r).find(text) != std::string::npos) return true;
  return false;
}

int UiTest::attr(int col, int r) const { return attrAt(platform().video, col, r); }

// Video::at takes the row first and counts from 0, so ch(1, 1) reads at(0, 0).
std::uint8_t UiTest::ch(int col, int r) const { return platform().video.at(r - 1, col - 1).ch; }

}  // namespace zd418::test
