// The fake serial port: a time-ordered queue of characters for the program to read (a heap,
// so a peer may queue in any order at the same cost), and a peer function that sees every
// character the program writes.
#include "service/pc/fakeport.h"

#include <algorithm>

namespace zd418 {
namespace {

// Heap order: the character due later, or queued later at the same time, sinks.
bool later(const auto& a, const auto& b) { return a.at != b.at ? a.at > b.at : a.order > b.order; }

}  // namespace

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
  if (hasDue(limit)) {
    if (m_rx.front().at > now()) m_clock.advance(m_rx.front().at - now());
    out = takeFirst();
    return Error::ok();
  }
  m_clock.advance(limit - now());
  return Error::make(ErrorKind::TimedOut, "no character arrived");
}

void FakePort::discardInput() {
  discards++;
  while (hasDue(now())) takeFirst();
}

RxChar FakePort::takeFirst() {
  std::pop_heap(m_rx.begin(), m_rx.end(), later<Pending, Pending>);
  RxChar ch = m_rx.back().ch;
  m_rx.pop_back();
  return ch;
}

void FakePort::deliver(std::uint8_t value, std::int64_t atMicros, std::uint8_t errors) {
  m_rx.push_back({{value, errors}, atMicros, m_queued++});
  std::push_heap(m_rx.begin(), m_rx.end(), later<Pending, Pending>);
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
