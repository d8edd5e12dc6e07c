// The serial port layer: break marks undone across split reads, exclusive open, raw bytes
// both ways over a pseudo-terminal, a line that goes away.
#include "link/serialport.h"

#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include "link/tests/support/testpty.h"
#include <poll.h>
#include <pty.h>
#include <unistd.h>

namespace q7 {
namespace {

using Bytes = std::vector<std::uint8_t>;
// Tests the line layer at two levels: LineMarkDecoder gets byte sequences directly, and SerialPort
// runs over a pseudo-terminal whose master end plays the device. On a marked line a break arrives
// as FF 00 00 and a real FF is doubled, which the decoder has to undo. The port's calls return an
// empty result on success, so EXPECT_FALSE means that a call worked.
LineEvent data(Bytes b) { return {LineEvent::Kind::Data, std::move(b)}; }
LineEvent brk() { return {LineEvent::Kind::Break, {}}; }

TEST(LineMarkDecoder, UndoesMarksWhereverTheReadsSplitThem) {
  struct Row {
    const char* name;
    std::vector<Bytes> reads;
    std::vector<LineEvent> expected;
  };
  // Data from consecutive reads is joined into one event unless a break lies between: FF FF FF
  // followed by FF gives a single event with two FF bytes. FF 00 37 marks a byte received with an
  // error, and 37 is kept.
  const Row rows[] = {
      {"plain", {{0x06, 0x0A, 0x0D, 0x11, 0x13}}, {data({0x06, 0x0A, 0x0D, 0x11, 0x13})}},
      {"doubled FF", {{0x41, 0xFF, 0xFF, 0x42}}, {data({0x41, 0xFF, 0x42})}},
      {"doubled FF split", {{0x41, 0xFF}, {0xFF, 0x42}}, {data({0x41, 0xFF, 0x42})}},
      {"four FF", {{0xFF, 0xFF, 0xFF}, {0xFF}}, {data({0xFF, 0xFF})}},
      {"break", {{0xFF, 0x00, 0x00}}, {brk()}},
      {"break split after FF", {{0x41, 0xFF}, {0x00, 0x00, 0x06}},
       {data({0x41}), brk(), data({0x06})}},
      {"break split after 00", {{0xFF, 0x00}, {0x00}, {0x41, 0x06}}, {brk(), data({0x41, 0x06})}},
      {"byte with line error kept", {{0xFF, 0x00, 0x37}}, {data({0x37})}},
      {"zero byte is data", {{0x00, 0x00}}, {data({0x00, 0x00})}},
  };
  for (const Row& r : rows) {
    // One decoder serves all the reads of a row, since it has to remember a mark cut off at the
    // end of a read.
    LineMarkDecoder d;
    std::vector<LineEvent> out;
    for (const Bytes& chunk : r.reads) d.feed(chunk, out);
    EXPECT_EQ(out, r.expected) << r.name;
  }
}

// The far end is read without blocking.
struct Pty : test::TestPty {
  Pty() : TestPty(true) {}
};

// Reads from the port until `want` data bytes came or the deadline passed.
Bytes readData(SerialPort& port, std::size_t want) {
  Bytes got;
  // When time runs out the bytes so far are returned, and the caller's comparison then fails.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (got.size() < want && std::chrono::steady_clock::now() < deadline) {
    pollfd p{port.descriptor(), POLLIN, 0};
    poll(&p, 1, 20);
    std::vector<LineEvent> events;
    EXPECT_FALSE(port.readAvailable(events));
    for (const LineEvent& e : events) got.insert(got.end(), e.bytes.begin(), e.bytes.end());
  }
  return got;
}

Bytes readMaster(int fd, std::size_t want) {
  Bytes got;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (got.size() < want && std::chrono::steady_clock::now() < deadline) {
    pollfd p{fd, POLLIN, 0};
    poll(&p, 1, 20);
    std::uint8_t buf[256];
    // Tried even if poll timed out, which is why the master must not block. A failed read adds
    // nothing and the loop continues.
    ssize_t n = read(fd, buf, sizeof buf);
    if (n > 0) got.insert(got.end(), buf, buf + n);
  }
  return got;
}

TEST(SerialPort, CarriesEveryByteValueUnchangedBothWays) {
  Pty pty;
  ASSERT_FALSE(pty.path.empty());
  SerialPort port;
  ASSERT_FALSE(port.open(pty.path));
  Bytes all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
  // After all 256 values come those a terminal in its usual mode would act on: line ends, the flow
  // control bytes 0x11 and 0x13, and the interrupt byte 0x03. The neighbouring FF bytes test the
  // doubling.
  all.insert(all.end(), {0xFF, 0xFF, 0x0D, 0x0A, 0x11, 0x13, 0x03});
  ASSERT_EQ(write(pty.master, all.data(), all.size()), static_cast<ssize_t>(all.size()));
  EXPECT_EQ(readData(port, all.size()), all);
  ASSERT_FALSE(port.write(all));
  EXPECT_EQ(readMaster(pty.master, all.size()), all);
}

TEST(SerialPort, HeldPortIsBusyUntilClosed) {
  Pty pty;
  SerialPort first, second;
  ASSERT_FALSE(first.open(pty.path));
  // Opening the same path again must fail even within one process.
  LinkResult busy = second.open(pty.path);
  ASSERT_TRUE(busy);
  EXPECT_EQ(busy->kind, LinkErrorKind::Busy);
  EXPECT_FALSE(second.isOpen());
  first.close();
  // The pseudo-terminal stays open on our side, as a device stays present: the port
  // must open again after its holder let go.
  EXPECT_FALSE(second.open(pty.path));
}

TEST(SerialPort, FailedOpensLeaveThePortClosed) {
  struct Row { const char* path; LinkErrorKind kind; };
  // /dev/null can be opened but is no terminal, and an empty path is refused as an argument and
  // not reported as a missing device.
  const Row rows[] = {{"/dev/q7-no-such-port", LinkErrorKind::NotFound},
                      {"/dev/null", LinkErrorKind::NotTerminal},
                      {"", LinkErrorKind::InvalidArgument}};
  for (const Row& r : rows) {
    SerialPort port;
    LinkResult e = port.open(r.path);
    ASSERT_TRUE(e) << r.path;
    EXPECT_EQ(e->kind, r.kind) << r.path << ": " << e->text();
    EXPECT_FALSE(port.isOpen());
  }
}

TEST(SerialPort, WriteOnClosedPortDoesNothing) {
  SerialPort port;
  const Bytes b = {0x45};
  // No error either: a closed port ignores writes, and reading it yields no events.
  EXPECT_FALSE(port.write(b));
  std::vector<LineEvent> events;
  EXPECT_FALSE(port.readAvailable(events));
  EXPECT_TRUE(events.empty());
}

TEST(SerialPort, LineThatGoesAwayIsReportedDisconnected) {
  auto pty = std::make_unique<Pty>();
  SerialPort port;
  ASSERT_FALSE(port.open(pty->path));
  std::string path = pty->path;
  close(pty->master);
  // Forgets the number straight after closing, because the system may give it to the next file
  // opened.
  pty->master = -1;
  std::vector<LineEvent> events;
  // With the master closed the terminal is hung up, which must be told apart from a line that
  // merely has no data.
  LinkResult e = port.readAvailable(events);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->kind, LinkErrorKind::Disconnected);
}

}  // namespace
}  // namespace q7
