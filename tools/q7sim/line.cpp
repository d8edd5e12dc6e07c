// Pseudo-terminal line with wire-rate pacing.
#include "line.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace q7sim {
namespace {

// 10 bits (start, 8 data, stop) at 9600 baud.
constexpr std::chrono::nanoseconds kCharTime{10'000'000'000LL / 9600};

}  // namespace

Line::~Line() {
  if (m_slave >= 0) ::close(m_slave);
  if (m_master >= 0) ::close(m_master);
}

std::string Line::open() {
  // Non-blocking, because readInput() reads until the descriptor has nothing left and flushDue()
  // relies on EAGAIN when the tool is not reading.
  m_master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0) return {};
  const char* name = ptsname(m_master);
  if (name == nullptr) return {};
  std::string path = name;
  m_slave = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (m_slave < 0) return {};
  // Raw until the tool sets its own line: a cooked slave would echo our replies back.
  termios t{};
  tcgetattr(m_slave, &t);
  cfmakeraw(&t);
  // The settings belong to the terminal, not to this descriptor, so they still hold when the tool
  // opens the path itself.
  tcsetattr(m_slave, TCSANOW, &t);
  return path;
}

void Line::readInput(Clock::time_point now) {
  std::uint8_t buf[512];
  for (;;) {
    ssize_t n = ::read(m_master, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    for (ssize_t i = 0; i < n; ++i) {
      Clock::time_point at = now;
      if (m_timing.pace) {
        // Bytes read in one go are spread out: three read at T on a free line fall due about 1.04,
        // 2.08 and 3.12 ms after T. m_inFree carries the last time into the next call, so later
        // bytes queue up behind them.
        at = std::max(now, m_inFree) + kCharTime;
        m_inFree = at;
      }
      m_in.push_back({buf[i], at});
    }
  }
}

std::vector<std::uint8_t> Line::takeDue(Clock::time_point now) {
  std::vector<std::uint8_t> out;
  while (!m_in.empty() && m_in.front().at <= now) {
    out.push_back(m_in.front().byte);
    m_in.pop_front();
  }
  return out;
}

void Line::queueReply(const std::vector<std::uint8_t>& bytes, Clock::time_point now) {
  // The delay counts from now, but a reply cannot start before the previous one has ended. On a
  // free line, unpaced and without delay, a 10-byte reply in pieces of 4 has bytes 0-3 due at now,
  // 4-7 one gap later and 8-9 two gaps later.
  Clock::time_point at = std::max(now + m_timing.delay, m_outFree);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (m_timing.splitPiece > 0 && i > 0 && i % m_timing.splitPiece == 0) {
      at += m_timing.splitGap;
    }
    if (m_timing.pace) at += kCharTime;
    m_out.push_back({bytes[i], at});
  }
  m_outFree = at;
}

void Line::flushDue(Clock::time_point now) {
  std::vector<std::uint8_t> due;
  while (!m_out.empty() && m_out.front().at <= now) {
    due.push_back(m_out.front().byte);
    m_out.pop_front();
  }
  std::size_t done = 0;
  while (done < due.size()) {
    ssize_t n = ::write(m_master, due.data() + done, due.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EAGAIN) {  // the tool is not reading: try again later
      // Pushed back last byte first, so that the front again holds the first unsent byte. Stamping
      // them with now keeps the queue in time order, since what stayed in it is due later.
      for (std::size_t i = due.size(); i > done; --i) m_out.push_front({due[i - 1], now});
      return;
    } else if (n < 0 && errno != EINTR) {
      return;  // the line is gone: drop the reply
    }
  }
}

Clock::time_point Line::nextEvent() const {
  Clock::time_point next = Clock::time_point::max();
  if (!m_in.empty()) next = std::min(next, m_in.front().at);
  if (!m_out.empty()) next = std::min(next, m_out.front().at);
  return next;
}

}  // namespace q7sim
