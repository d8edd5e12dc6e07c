// termios2 serial port. The kernel's termios structures clash with glibc's <termios.h>, so
// this is the one file that includes them and no type of theirs leaves it.
//
// Input runs with INPCK and PARMRK: a character received with a parity or framing error
// arrives as FF 00 c, a break as FF 00 00 and a real FF byte as FF FF. The marks alone cannot
// say parity from framing, and an overrun is not marked at all, so the driver's error
// counters (TIOCGICOUNT) are read whenever a mark arrives and before every character handed
// out; where the driver has no counters (pseudo-terminals), a marked character counts as a
// parity error.
//
// The bus sends each character only after the echo of the one before, so every system call
// of that exchange counts: a read waits first and then reads (never a read that finds
// nothing), and dropping what has been received costs no call when a read has just found the
// driver's queue empty.
#include "service/pc/termios2port.h"

#include <asm/termbits.h>
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <deque>

namespace zd418 {
namespace {

using SteadyClock = std::chrono::steady_clock;

std::int64_t steadyMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             SteadyClock::now().time_since_epoch()).count();
}

// Waits for the descriptor to become ready, retrying on EINTR; false at the time-out.
Error pollFor(int fd, short events, std::int64_t timeoutMicros, bool& ready) {
  const std::int64_t deadline = steadyMicros() + (timeoutMicros > 0 ? timeoutMicros : 0);
  for (;;) {
    std::int64_t left = deadline - steadyMicros();
    if (left < 0) left = 0;
    pollfd p{fd, events, 0};
    timespec ts{static_cast<time_t>(left / 1000000), static_cast<long>(left % 1000000) * 1000};
    int rc = ppoll(&p, 1, &ts, nullptr);
    if (rc < 0 && errno == EINTR) continue;
    if (rc < 0) return Error::fromErrno(errno, "waiting on the serial port");
    if (rc > 0 && (p.revents & (POLLERR | POLLNVAL)))
      return Error::make(ErrorKind::System, "the serial port reported an error");
    if (rc > 0 && (p.revents & POLLHUP) && !(p.revents & events))
      return Error::make(ErrorKind::System, "the serial device hung up");
    ready = rc > 0;
    return Error::ok();
  }
}

tcflag_t sizeFlag(int bits) {
  switch (bits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    default: return CS8;
  }
}

tcflag_t parityFlags(Parity p) {
  switch (p) {
    case Parity::Odd: return PARENB | PARODD;
    case Parity::Even: return PARENB;
    case Parity::Mark: return PARENB | PARODD | CMSPAR;
    case Parity::Space: return PARENB | CMSPAR;
    case Parity::None: break;
  }
  return 0;
}

struct Counters {
  long parity = 0, framing = 0, overrun = 0, brk = 0;
};

// A queue found empty this recently is still empty for a discard: a character that completes
// on the line within this time is not yet visible to the flush either (the driver hands
// characters on in batches after an interrupt, a USB adaptor after its own latency), so the
// flush could not have dropped it.
constexpr std::int64_t kFreshDrainMicros = 100;

}  // namespace

bool baudWithinTolerance(int wanted, int actual) {
  if (wanted <= 0 || actual <= 0) return false;
  return std::abs(static_cast<long>(actual) - wanted) * 50 <= wanted;
}

struct Termios2Port::Impl {
  int fd = -1;
  termios2 original{};
  serial_struct originalSerial{};
  bool serialChanged = false;
  int actualBaud = 0;
  std::deque<std::uint8_t> raw;  // bytes read but not yet decoded
  std::int64_t drainedAt = 0;    // when a read last left the driver's queue empty (0: never)
  bool haveCounters = false;
  Counters seen;                 // counter values already accounted for

  Error readCounters(Counters& c) {
    serial_icounter_struct ic{};
    if (ioctl(fd, TIOCGICOUNT, &ic) != 0) return Error::fromErrno(errno, "reading line error counters");
    c = {ic.parity, ic.frame, ic.overrun + ic.buf_overrun, ic.brk};
    return Error::ok();
  }

  // The error flags of one marked character: the counter that moved, else parity.
  std::uint8_t markedFlags(std::uint8_t value) {
    Counters now;
    if (haveCounters && !readCounters(now)) {
      if (now.brk > seen.brk) { seen.brk++; return kLineBreak; }
      if (now.framing > seen.framing) { seen.framing++; return kLineFraming; }
      if (now.parity > seen.parity) { seen.parity++; return kLineParity; }
    }
    return value == 0 ? kLineBreak : kLineParity;
  }

  std::uint8_t overrunFlag() {
    Counters now;
    if (!haveCounters || readCounters(now)) return 0;
    if (now.overrun <= seen.overrun) return 0;
    seen.overrun = now.overrun;
    return kLineOverrun;
  }

  // Decodes one character from the raw bytes; false when more bytes are needed.
  bool decode(RxChar& out) {
    if (raw.empty()) return false;
    if (raw[0] != 0xFF) {
      out = {raw[0], 0};
      raw.pop_front();
      return true;
    }
    if (raw.size() < 2) return false;
    if (raw[1] == 0xFF) {
      out = {0xFF, 0};
      raw.erase(raw.begin(), raw.begin() + 2);
      return true;
    }
    if (raw.size() < 3) return false;
    out = {raw[2], markedFlags(raw[2])};
    raw.erase(raw.begin(), raw.begin() + 3);
    return true;
  }

  // Reads what the driver holds; a read that returns less than it asked for has emptied
  // the driver's queue.
  Error fill() {
    std::uint8_t buf[256];
    for (;;) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n > 0) raw.insert(raw.end(), buf, buf + n);
      if (n >= 0) {  // VMIN 0, VTIME 0: 0 is nothing there just now
        drainedAt = static_cast<std::size_t>(n) < sizeof buf ? steadyMicros() : 0;
        return Error::ok();
      }
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        drainedAt = steadyMicros();
        return Error::ok();
      }
      return Error::fromErrno(errno, "reading the serial port");
    }
  }

  bool take(RxChar& out) {
    if (!decode(out)) return false;
    out.errors |= overrunFlag();
    return true;
  }

  void setLowLatency() {
    serial_struct ss{};
    if (ioctl(fd, TIOCGSERIAL, &ss) != 0) return;  // not offered by this driver
    originalSerial = ss;
    if (ss.flags & ASYNC_LOW_LATENCY) return;
    ss.flags |= ASYNC_LOW_LATENCY;
    if (ioctl(fd, TIOCSSERIAL, &ss) == 0) serialChanged = true;
  }

  void release() {
    if (fd < 0) return;
    if (serialChanged) ioctl(fd, TIOCSSERIAL, &originalSerial);
    ioctl(fd, TCSETS2, &original);
    ioctl(fd, TIOCNXCL);
    ::close(fd);
    fd = -1;
    serialChanged = false;
    actualBaud = 0;
    raw.clear();
    drainedAt = 0;
  }
};

Termios2Port::Termios2Port() : m_impl(std::make_unique<Impl>()) {}
Termios2Port::~Termios2Port() { close(); }

bool Termios2Port::isOpen() const { return m_impl->fd >= 0; }
int Termios2Port::actualBaud() const { return m_impl->actualBaud; }

Error Termios2Port::open(const std::string& device) {
  close();
  int fd = ::open(device.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Error::fromErrno(errno, "opening " + device);
  auto fail = [&](Error e) {
    ::close(fd);
    return e;
  };
  if (!isatty(fd)) return fail(Error::make(ErrorKind::Unsupported, device + " is not a serial device"));
  // flock keeps out other programs that lock; TIOCEXCL keeps out those that don't.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) return fail(Error::fromErrno(errno, device + " is in use"));
  termios2 t{};
  if (ioctl(fd, TCGETS2, &t) != 0) return fail(Error::fromErrno(errno, "reading the settings of " + device));
  if (ioctl(fd, TIOCEXCL) != 0) return fail(Error::fromErrno(errno, "taking " + device + " exclusively"));
  Impl& im = *m_impl;
  im.fd = fd;
  im.original = t;
  im.setLowLatency();
  im.haveCounters = !im.readCounters(im.seen);
  return Error::ok();
}

void Termios2Port::close() { m_impl->release(); }

Error Termios2Port::configure(int baud, std::uint8_t lineControl) {
  Impl& im = *m_impl;
  if (im.fd < 0) return Error::make(ErrorKind::InvalidArgument, "the serial port is not open");
  if (baud <= 0) return Error::make(ErrorKind::InvalidArgument, "a baud rate must be positive");
  LineFormat f = lineFormatFromControl(lineControl);
  termios2 t = im.original;
  t.c_iflag = INPCK | PARMRK;
  t.c_oflag = 0;
  t.c_lflag = 0;
  t.c_cflag = CREAD | CLOCAL | BOTHER | (BOTHER << IBSHIFT) | sizeFlag(f.dataBits) |
              parityFlags(f.parity) | (f.stopBits == 2 ? CSTOPB : 0);
  t.c_ispeed = t.c_ospeed = static_cast<speed_t>(baud);
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  if (ioctl(im.fd, TCSETS2, &t) != 0) return Error::fromErrno(errno, "setting the serial port");
  termios2 back{};
  if (ioctl(im.fd, TCGETS2, &back) != 0) return Error::fromErrno(errno, "reading back the serial port");
  im.actualBaud = static_cast<int>(back.c_ospeed);
  if (!baudWithinTolerance(baud, im.actualBaud))
    return Error::make(ErrorKind::Unsupported,
                       "the serial adaptor cannot run at " + std::to_string(baud) + " baud (it gives " +
                           std::to_string(im.actualBaud) + ")");
  return Error::ok();
}

Error Termios2Port::writeByte(std::uint8_t value, std::int64_t timeoutMicros) {
  Impl& im = *m_impl;
  if (im.fd < 0) return Error::make(ErrorKind::InvalidArgument, "the serial port is not open");
  const std::int64_t deadline = steadyMicros() + timeoutMicros;
  for (;;) {
    ssize_t n = ::write(im.fd, &value, 1);
    if (n == 1) return Error::ok();
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) return Error::fromErrno(errno, "writing to the serial port");
    bool ready = false;
    if (Error e = pollFor(im.fd, POLLOUT, deadline - steadyMicros(), ready)) return e;
    if (!ready) return Error::make(ErrorKind::TimedOut, "the serial port did not take a character");
  }
}

Error Termios2Port::readByte(RxChar& out, std::int64_t timeoutMicros) {
  Impl& im = *m_impl;
  if (im.fd < 0) return Error::make(ErrorKind::InvalidArgument, "the serial port is not open");
  const std::int64_t deadline = steadyMicros() + timeoutMicros;
  while (!im.take(out)) {
    bool ready = false;
    if (Error e = pollFor(im.fd, POLLIN, deadline - steadyMicros(), ready)) return e;
    if (!ready) return Error::make(ErrorKind::TimedOut, "no character arrived");
    if (Error e = im.fill()) return e;
  }
  return Error::ok();
}

void Termios2Port::discardInput() {
  Impl& im = *m_impl;
  if (im.fd < 0) return;
  im.raw.clear();
  if (im.drainedAt != 0 && steadyMicros() - im.drainedAt <= kFreshDrainMicros) return;
  ioctl(im.fd, TCFLSH, TCIFLUSH);
}

}  // namespace zd418
