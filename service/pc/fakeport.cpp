// The fake serial port: a time-ordered queue of characters for the program to read, and a
// peer function that sees every character the program writes.
#include "service/pc/fakeport.h"

#include <algorithm>

namespace zd418 {

Error FakePort::open(const std::string& device) {
  opened.push_back(device);
  if (openError) return openError;
  m_open = true;
  return Error::ok();
}

void FakePort::close() {
  if (m_open) closes++;
  m_open = false;
}

Error FakePort::configure(int baud, std::uint8_t lineControl) {
  if (!m_open) return Error::make(ErrorKind::InvalidArgument, "the serial port is not open");
  if (configureError) return configureError;
  configs.push_back({baud, lineControl});
  return Error::ok();
}

Error FakePort::writeByte(std::uint8_t value, std::int64_t timeoutMicros) {
  if (!m_open) return Error::make(ErrorKind::InvalidArgument, "the serial port is not open");
  if (writeBlocked) {
    m_clock.advance(timeoutMicros);
    return Error::make(ErrorKind::TimedOut, "the serial port did not take a character");
  }
  written.push_back({value, now()});
  if (peer) peer(value, now());
  return Error::ok();
}

Error FakePort::readByte(RxChar& out, std::int64_t timeoutMicros) {
  if (!m_open) return Error::make(ErrorKind::InvalidArgument, "the serial port is not open");
  const std::int64_t limit = now() + std::max<std::int64_t>(timeoutMicros, 0);
  if (!m_rx.empty() && m_rx.front().at <= limit) {
    if (m_rx.front().at > now()) m_clock.advance(m_rx.front().at - now());
    out = m_rx.front().ch;
    m_rx.pop_front();
    return Error::ok();
  }
  m_clock.advance(limit - now());
  return Error::make(ErrorKind::TimedOut, "no character arrived");
}

void FakePort::discardInput() {
  discards++;
  while (!m_rx.empty() && m_rx.front().at <= now()) m_rx.pop_front();
}

void FakePort::deliver(std::uint8_t value, std::int64_t atMicros, std::uint8_t errors) {
  Pending p{{value, errors}, atMicros};
  if (m_rx.empty() || m_rx.back().at <= atMicros) {  // the usual case: in time order
    m_rx.push_back(p);
    return;
  }
  auto pos = std::upper_bound(m_rx.begin(), m_rx.end(), atMicros,
                              [](std::int64_t t, const Pending& q) { return t < q.at; });
  m_rx.insert(pos, p);
}

void FakePort::deliver(const std::string& chars, std::int64_t atMicros, std::int64_t gapMicros) {
  for (char c : chars) {
    deliver(static_cast<std::uint8_t>(c), atMicros);
    atMicros += gapMicros;
  }
}

std::string FakePort::writtenText() const {
  std::string s;
  for (const Written& w : written) s.push_back(static_cast<char>(w.value));
  return s;
}

}  // namespace zd418
