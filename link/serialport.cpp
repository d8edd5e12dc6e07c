// POSIX termios serial port: exclusive open, raw 9600 8N1, PARMRK break marks undone.
#include "link/serialport.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace q7 {
namespace {

constexpr std::uint8_t kMark = 0xFF;
constexpr int kWriteDeadlineMs = 2000;  // a free line takes a whole image in under 1.2 s

// Raw line settings: 8N1 at 9600, receiver on, modem lines ignored, breaks and the byte FF
// marked in the input, nothing translated either way.
void makeRaw(termios& t) {
  t.c_iflag &= ~(IGNBRK | BRKINT | IGNPAR | INPCK | ISTRIP | INLCR | IGNCR | ICRNL | IXON |
                 IXOFF | IXANY);
  t.c_iflag |= PARMRK;
  t.c_oflag &= ~OPOST;
  t.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  t.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
  t.c_cflag |= CS8 | CREAD | CLOCAL;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  cfsetispeed(&t, B9600);
  cfsetospeed(&t, B9600);
}

bool sameLine(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
         (a.c_cflag & (CSIZE | PARENB | CSTOPB | CRTSCTS)) ==
             (b.c_cflag & (CSIZE | PARENB | CSTOPB | CRTSCTS)) &&
         cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

}  // namespace

void LineMarkDecoder::addByte(std::uint8_t b, std::vector<LineEvent>& out) {
  if (out.empty() || out.back().kind != LineEvent::Kind::Data) out.push_back({});
  out.back().bytes.push_back(b);
}

void LineMarkDecoder::feed(std::span<const std::uint8_t> raw, std::vector<LineEvent>& out) {
  for (std::uint8_t b : raw) {
    switch (m_state) {
      case State::Plain:
        if (b == kMark) m_state = State::Mark;
        else addByte(b, out);
        break;
      case State::Mark:
        if (b == kMark) {  // doubled FF: one data byte FF
          addByte(kMark, out);
          m_state = State::Plain;
        } else if (b == 0x00) {
          m_state = State::MarkZero;
        } else {  // cannot come from the kernel; keep both bytes rather than lose one
          addByte(kMark, out);
          addByte(b, out);
          m_state = State::Plain;
        }
        break;
      case State::MarkZero:
        // FF 00 00 is a break; FF 00 c a byte c received with a line error, kept as data
        if (b == 0x00) out.push_back({LineEvent::Kind::Break, {}});
        else addByte(b, out);
        m_state = State::Plain;
        break;
    }
  }
}

// The open line: its descriptor, its device and the settings found at open.
struct SerialPort::Impl {
  int fd = -1;
  std::string device;
  termios original{};
  LineMarkDecoder decoder;

  LinkResult configure();
  LinkResult waitWritable();
};

SerialPort::SerialPort() : m_impl(std::make_unique<Impl>()) {}

SerialPort::~SerialPort() { close(); }

bool SerialPort::isOpen() const { return m_impl->fd >= 0; }

int SerialPort::descriptor() const { return m_impl->fd; }

const std::string& SerialPort::device() const { return m_impl->device; }

LinkResult SerialPort::open(const std::string& device) {
  close();
  if (device.empty()) return LinkError{LinkErrorKind::InvalidArgument, 0, "no device for port"};
  int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return linkErrorFromErrno(errno, "open " + device);
  auto fail = [&](LinkError e) {
    ::close(fd);
    return e;
  };
  if (!isatty(fd)) return fail({LinkErrorKind::NotTerminal, 0, device + " is no serial line"});
  // flock keeps out other programs even where exclusive mode does not (it binds root too);
  // exclusive mode keeps out programs that do not lock.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    return fail({LinkErrorKind::Busy, errno, device + " is in use by another program"});
  }
  if (ioctl(fd, TIOCEXCL) != 0) return fail(linkErrorFromErrno(errno, "exclusive " + device));
  if (tcgetattr(fd, &m_impl->original) != 0) {
    int err = errno;
    ioctl(fd, TIOCNXCL);
    return fail(linkErrorFromErrno(err, "read settings of " + device));
  }
  m_impl->fd = fd;
  m_impl->device = device;
  if (LinkResult e = m_impl->configure()) {
    close();
    return e;
  }
  m_impl->decoder.reset();
  return std::nullopt;
}

LinkResult SerialPort::Impl::configure() {
  termios wanted = original;
  makeRaw(wanted);
  if (tcsetattr(fd, TCSANOW, &wanted) != 0) {
    return linkErrorFromErrno(errno, "set line of " + device);
  }
  termios actual{};
  if (tcgetattr(fd, &actual) != 0) return linkErrorFromErrno(errno, "read line of " + device);
  if (!sameLine(wanted, actual)) {
    return LinkError{LinkErrorKind::NotTerminal, 0, device + " refused 9600 baud 8N1 raw"};
  }
  tcflush(fd, TCIOFLUSH);
  return std::nullopt;
}

void SerialPort::close() {
  if (m_impl->fd < 0) return;
  tcsetattr(m_impl->fd, TCSANOW, &m_impl->original);
  // The exclusive flag belongs to the device, not to this descriptor: clear it, or the next
  // open fails while anyone else still holds the device open.
  ioctl(m_impl->fd, TIOCNXCL);
  ::close(m_impl->fd);
  m_impl->fd = -1;
  m_impl->device.clear();
}

LinkResult SerialPort::readAvailable(std::vector<LineEvent>& out) {
  if (m_impl->fd < 0) return std::nullopt;
  std::uint8_t buf[512];
  for (;;) {
    ssize_t n = ::read(m_impl->fd, buf, sizeof buf);
    if (n > 0) {
      m_impl->decoder.feed(std::span(buf, static_cast<std::size_t>(n)), out);
      continue;
    }
    if (n == 0) return LinkError{LinkErrorKind::Disconnected, 0, m_impl->device + " hung up"};
    if (errno == EINTR) continue;
    if (errno == EAGAIN) return std::nullopt;
    return linkErrorFromErrno(errno, "read " + m_impl->device);
  }
}

LinkResult SerialPort::Impl::waitWritable() {
  pollfd p{fd, POLLOUT, 0};
  for (;;) {
    int r = poll(&p, 1, kWriteDeadlineMs);
    if (r > 0) {
      if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) {
        return LinkError{LinkErrorKind::Disconnected, 0, device + " hung up"};
      }
      return std::nullopt;
    }
    if (r == 0) return LinkError{LinkErrorKind::TimedOut, 0, "write " + device};
    if (errno != EINTR) return linkErrorFromErrno(errno, "wait for " + device);
  }
}

LinkResult SerialPort::write(std::span<const std::uint8_t> bytes) {
  if (m_impl->fd < 0) return std::nullopt;
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(m_impl->fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EAGAIN) {
      if (LinkResult e = m_impl->waitWritable()) return e;
    } else if (n < 0 && errno != EINTR) {
      return linkErrorFromErrno(errno, "write " + m_impl->device);
    }
  }
  return std::nullopt;
}

}  // namespace q7
