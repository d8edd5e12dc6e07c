// The termios2 port on a pseudo-terminal: open rules, custom rates read back, the line
// format from the line control byte, byte transfer and the settings put back at close.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "service/pc/serialport.h"
#include "service/pc/termios2port.h"

namespace zd418 {
namespace {

// A pseudo-terminal pair standing in for a serial line: the test holds the master end, and the
// port under test opens the other by its path. The path stays empty if any step of the setup
// fails.
class Pty {
 public:
  Pty() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    // The other end can be opened only after the grant and the unlock. ptsname returns a static
    // buffer, so the name is copied at once.
    if (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0) path = ptsname(master);
  }
  ~Pty() {
    if (master >= 0) close(master);
  }
  int master = -1;
  std::string path;
};

TEST(LineFormat, FromTheLineControlByte) {
  struct Row {
    std::uint8_t lcr;
    LineFormat f;
  };
  // Bits 0 and 1 give the data bits less 5, bit 2 the second stop bit, bit 3 turns parity on, bit
  // 4 makes it even and bit 5 fixes it. 0x1A is thus 7 bits, even, 1 stop; with bit 5 added, 0x3A
  // is Space, and without bit 4, 0x2A is Mark. Bit 7 has no effect on the format, as 0x9A shows.
  const Row rows[] = {
      {0x1A, {7, Parity::Even, 1}}, {0x03, {8, Parity::None, 1}}, {0x0B, {8, Parity::Odd, 1}},
      {0x07, {8, Parity::None, 2}}, {0x00, {5, Parity::None, 1}}, {0x3A, {7, Parity::Space, 1}},
      {0x2A, {7, Parity::Mark, 1}}, {0x9A, {7, Parity::Even, 1}},
  };
  for (const Row& r : rows) EXPECT_EQ(lineFormatFromControl(r.lcr), r.f) << int(r.lcr);
}

TEST(BaudTolerance, TwoPercent) {
  EXPECT_TRUE(baudWithinTolerance(952, 952));
  // Two percent of 7680 is 153.6, so a difference of 153 passes and 154 does not.
  EXPECT_TRUE(baudWithinTolerance(7680, 7833));   // +1.99%
  EXPECT_FALSE(baudWithinTolerance(7680, 7834));  // +2.0x%
  // Two percent of 952 is 19.04: 972 is 20 away and fails, while 933 is 19 away and passes.
  EXPECT_FALSE(baudWithinTolerance(952, 972));
  EXPECT_TRUE(baudWithinTolerance(952, 933));
  EXPECT_FALSE(baudWithinTolerance(952, 0));
}

TEST(Termios2Port, RefusesWhatIsNotATerminal) {
  // A writable array, because mkstemp replaces the X's in place with the name it made.
  char name[] = "/tmp/zd418-notatty-XXXXXX";
  int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  close(fd);
  Termios2Port port;
  Error e = port.open(name);
  EXPECT_EQ(e.kind, ErrorKind::Unsupported);
  EXPECT_FALSE(port.isOpen());
  unlink(name);
  EXPECT_EQ(port.open("/nonexistent/tty").kind, ErrorKind::System);
}

TEST(Termios2Port, CustomRatesReadBack) {
  Pty pty;
  ASSERT_FALSE(pty.path.empty());
  Termios2Port port;
  // The streamed part runs only if the assertion fails; it then opens the port again to get the
  // error text.
  ASSERT_FALSE(port.open(pty.path)) << port.open(pty.path).text();
  for (int baud : {952, 7680}) {
    Error e = port.configure(baud, 0x1A);
    EXPECT_FALSE(e) << e.text();
    EXPECT_EQ(port.actualBaud(), baud);
  }
}

TEST(Termios2Port, SecondOpenIsRefused) {
  Pty pty;
  Termios2Port a, b;
  ASSERT_FALSE(a.open(pty.path));
  // The first port still holds the device; closing it is what lets the second one in.
  EXPECT_TRUE(b.open(pty.path));
  a.close();
  EXPECT_FALSE(b.open(pty.path));
}

TEST(Termios2Port, BytesBothWaysAndTimeOut) {
  Pty pty;
  Termios2Port port;
  ASSERT_FALSE(port.open(pty.path));
  ASSERT_FALSE(port.configure(7680, 0x03));
  RxChar ch;
  Error e = port.readByte(ch, 20000);
  EXPECT_EQ(e.kind, ErrorKind::TimedOut) << e.text();
  // With PARMRK set the line discipline doubles a real 0xFF, so these arrive as 41 FF FF 00. The
  // port must fold the pair into one byte and not take FF 00 for the start of an error mark.
  const unsigned char in[] = {0x41, 0xFF, 0x00};
  ASSERT_EQ(write(pty.master, in, 3), 3);
  for (unsigned char want : in) {
    ASSERT_FALSE(port.readByte(ch, 1000000));
    EXPECT_EQ(ch.value, want);  // a real 0xFF comes through once, unmarked
    EXPECT_EQ(ch.errors, 0);
  }
  ASSERT_FALSE(port.writeByte(0x5A, 1000000));
  unsigned char out = 0;
  ASSERT_EQ(read(pty.master, &out, 1), 1);
  EXPECT_EQ(out, 0x5A);
  ASSERT_EQ(write(pty.master, "zz", 2), 2);
  usleep(10000);  // let the line discipline pass them on before they are dropped
  port.discardInput();
  EXPECT_EQ(port.readByte(ch, 20000).kind, ErrorKind::TimedOut);
}

// What came in with the character just read (read from the driver in the same call) goes
// with the discard that follows, and so does what arrived after a read found nothing.
TEST(Termios2Port, DiscardDropsWhatCameWithTheLastCharacter) {
  Pty pty;
  Termios2Port port;
  ASSERT_FALSE(port.open(pty.path));
  ASSERT_FALSE(port.configure(7680, 0x03));
  RxChar ch;
  ASSERT_EQ(write(pty.master, "AB", 2), 2);
  ASSERT_FALSE(port.readByte(ch, 1000000));
  EXPECT_EQ(ch.value, 'A');
  port.discardInput();
  EXPECT_EQ(port.readByte(ch, 20000).kind, ErrorKind::TimedOut);
  ASSERT_EQ(write(pty.master, "C", 1), 1);
  usleep(10000);
  port.discardInput();
  EXPECT_EQ(port.readByte(ch, 20000).kind, ErrorKind::TimedOut);
  ASSERT_EQ(write(pty.master, "D", 1), 1);
  ASSERT_FALSE(port.readByte(ch, 1000000));
  EXPECT_EQ(ch.value, 'D');
}

TEST(Termios2Port, SettingsPutBackAtClose) {
  Pty pty;
  // Settings belong to the terminal and not to the descriptor, so this second one can watch what
  // the port changes and restores.
  int probe = open(pty.path.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(probe, 0);
  termios before{};
  ASSERT_EQ(tcgetattr(probe, &before), 0);
  {
    // The port is not closed by hand: leaving this block destroys it, and the destructor has to
    // put the settings back.
    Termios2Port port;
    ASSERT_FALSE(port.open(pty.path));
    ASSERT_FALSE(port.configure(952, 0x1A));
    termios during{};
    ASSERT_EQ(tcgetattr(probe, &during), 0);
    // Without canonical mode, bytes are handed over as they come instead of line by line.
    EXPECT_EQ(during.c_lflag & ICANON, 0u);
    EXPECT_NE(during.c_iflag & PARMRK, 0u);
  }
  termios after{};
  ASSERT_EQ(tcgetattr(probe, &after), 0);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_cflag, before.c_cflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(cfgetospeed(&after), cfgetospeed(&before));
  close(probe);
}

}  // namespace
}  // namespace zd418
