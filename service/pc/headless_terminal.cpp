// The scripted terminal.
#include "service/pc/headless_terminal.h"

namespace zd418 {

// Plays scripted keys in the order queued and moves the fake clock in place of waiting. Only the
// front key is examined, so one due late holds back the keys behind it.
void HeadlessTerminal::pushText(std::string_view text) {
  for (char c : text) pushKey(charKey(static_cast<std::uint8_t>(c)));
}

bool HeadlessTerminal::keyWaiting() {
  return !m_keys.empty() && m_keys.front().at <= m_clock.nowMicros();
}

std::optional<KeyWord> HeadlessTerminal::readKey(std::int64_t timeoutMicros) {
  std::int64_t now = m_clock.nowMicros();
  if (m_keys.empty()) {
    if (timeoutMicros < 0) {
      m_ended = true;
      return std::nullopt;
    }
    m_clock.advance(timeoutMicros);
    return std::nullopt;
  }
  Scripted next = m_keys.front();
  // At time 0 with a key due at 500, a time-out of 300 leaves it queued; 500 delivers it.
  if (timeoutMicros >= 0 && next.at > now + timeoutMicros) {
    m_clock.advance(timeoutMicros);
    return std::nullopt;
  }
  if (next.at > now) m_clock.advance(next.at - now);
  m_keys.pop_front();
  return next.key;
}

}  // namespace zd418
