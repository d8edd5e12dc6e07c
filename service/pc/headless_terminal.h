// A terminal without a screen, for tests: keys come from a script (each due at a time on the
// fake clock), every show is recorded as a frame, beeps are counted. A wait for a key lets
// the fake clock run to the next scripted key, or by the whole time-out when none is due in
// it; once the script is used up, a wait without limit ends the input.
#pragma once
#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "service/pc/clock.h"
#include "service/pc/terminal.h"

namespace zd418 {

class HeadlessTerminal final : public Terminal {
 public:
  explicit HeadlessTerminal(FakeClock& clock) : m_clock(clock) {}

  // Scripts a key, due at the given time on the clock (default: at once).
  void pushKey(KeyWord k, std::int64_t atMicros = 0) { m_keys.push_back({k, atMicros}); }
  // Scripts typed characters, all due at once.
  void pushText(std::string_view text);
  // Drops the keys not read yet.
  void dropKeys() { m_keys.clear(); }

  void show(const Video& video) override {
    m_frames.push_back(video);
    m_frameTimes.push_back(m_clock.nowMicros());
  }
  void beep() override { m_beepTimes.push_back(m_clock.nowMicros()); }
  std::optional<KeyWord> readKey(std::int64_t timeoutMicros) override;
  bool keyWaiting() override;
  bool inputEnded() const override { return m_ended; }

  const std::vector<Video>& frames() const { return m_frames; }
  const Video& lastFrame() const { return m_frames.back(); }
  // When each frame was shown, on the fake clock.
  const std::vector<std::int64_t>& frameTimes() const { return m_frameTimes; }
  std::size_t beeps() const { return m_beepTimes.size(); }
  const std::vector<std::int64_t>& beepTimes() const { return m_beepTimes; }
  std::size_t keysLeft() const { return m_keys.size(); }

 private:
  struct Scripted {
    KeyWord key;
    std::int64_t at;
  };
  FakeClock& m_clock;
  std::deque<Scripted> m_keys;
  std::vector<Video> m_frames;
  std::vector<std::int64_t> m_frameTimes;
  std::vector<std::int64_t> m_beepTimes;
  bool m_ended = false;
};

}  // namespace zd418
