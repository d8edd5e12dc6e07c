// The paced line of the simulator. The master side is blocking, so that waiting for the
// program's next character and reading it are one call; a periodic signal (set up by the
// main loop) bounds every blocking call. Timed waits end a little before a character is due
// and the rest is spent looking at the clock, because a timer wakes a sleeping process some
// tens of microseconds late, which is a noticeable share of a character's time at 7680 baud.
#include "line.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace zd418::bussim {
namespace {

// A timed wait wakes this much before the character is due; the rest is spent spinning.
constexpr std::int64_t kSpinMicros = 60;
// Noise is not added while the program has this much unread.
constexpr int kUnreadLimit = 1024;
constexpr int kWriteTries = 10;

}  // namespace

std::int64_t nowMicros() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

void Line::schedule(const std::vector<Out>& outs, int rate, std::int64_t from) {
  const std::int64_t charTime = m_pace ? 10 * 1000000 / rate : 0;
  for (const Out& o : outs) {
    const std::int64_t start = std::max(from - m_roundTrip, m_nextFree);
    m_nextFree = start + o.pauseMicros + charTime;
    m_queue.push_back({o.value, m_nextFree});
  }
}

void Line::chatter(std::uint8_t value, int rate) {
  int unread = 0;
  if (ioctl(m_slave, FIONREAD, &unread) == 0 && unread >= kUnreadLimit) return;
  schedule({{value}}, rate, nowMicros());
}

void Line::readInto(std::vector<std::uint8_t>& in) {
  std::uint8_t buf[512];
  const ssize_t n = ::read(m_master, buf, sizeof buf);
  if (n > 0) in.insert(in.end(), buf, buf + n);
}

void Line::wait(std::vector<std::uint8_t>& in, std::int64_t maxMicros) {
  if (m_queue.empty() && maxMicros < 0) {
    readInto(in);  // blocks until the program sends or a signal comes
    return;
  }
  std::int64_t wait = m_queue.empty() ? maxMicros : std::max<std::int64_t>(0, m_queue.front().due - nowMicros());
  const bool untilDue = !m_queue.empty() && (maxMicros < 0 || wait <= maxMicros);
  if (maxMicros >= 0) wait = std::min(wait, maxMicros);
  if (m_pace && untilDue) {
    if (wait <= kSpinMicros) {
      // What the program sends meanwhile waits in the driver for the next read.
      const std::int64_t due = m_queue.front().due;
      while (nowMicros() < due) {
      }
      return;
    }
    wait -= kSpinMicros;
  }
  pollfd p{m_master, POLLIN, 0};
  const timespec ts{static_cast<time_t>(wait / 1000000), static_cast<long>(wait % 1000000) * 1000};
  if (ppoll(&p, 1, &ts, nullptr) > 0 && (p.revents & POLLIN)) readInto(in);
}

void Line::flushDue() {
  const std::int64_t now = nowMicros();
  while (!m_queue.empty() && m_queue.front().due <= now) {
    const std::uint8_t c = m_queue.front().value;
    m_queue.pop_front();
    // The write blocks only when the program has left the driver's whole buffer unread; the
    // periodic signal ends it then, and after a few tries the character is lost, as on a
    // line nobody listens to.
    ssize_t n = -1;
    for (int tries = 0; tries < kWriteTries && n < 0; ++tries) {
      n = ::write(m_master, &c, 1);
      if (n < 0 && errno != EINTR) break;
    }
    if (n < 0 && errno != EINTR) std::perror("bussim: write");
  }
}

}  // namespace zd418::bussim
