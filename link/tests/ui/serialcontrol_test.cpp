// The serial control's Qt glue: all waiting bytes as one receive notification, a hung-up
// line closing the port, and the window timer that enabling does not restart.
#include "link/ui/serialcontrol.h"
#include "link/ui/windowtimer.h"
#include "link/transfer.h"

#include <QApplication>
#include <QTest>
#include <fcntl.h>
#include <gtest/gtest.h>
#include "link/tests/ui/support/testapp.h"
#include "link/tests/support/testpty.h"
#include <pty.h>
#include <unistd.h>

namespace q7 {
namespace {

// These tests drive a SerialControl over a pseudo-terminal: the test holds the master end and
// plays the device, while the control opens the other end through a port number in a ComPortMap.
// Notifications and timer ticks need the Qt event loop, so each test makes the application first
// and waits with QTRY_VERIFY_WITH_TIMEOUT.
QApplication& app() { return test::testApp(); }

using Pty = test::TestPty;

using Bytes = std::vector<std::uint8_t>;

TEST(SerialControl, DeliversAllWaitingBytesAsOneNotification) {
  app();
  Pty pty;
  ComPortMap map;
  map.set(1, pty.path);
  SerialControl control(map);
  std::vector<std::pair<int, Bytes>> got;
  control.setOnComm([&](int ev, std::span<const std::uint8_t> in) {
    // The bytes are copied because the span is only a view of memory owned elsewhere.
    got.emplace_back(ev, Bytes(in.begin(), in.end()));
  });
  control.setCommPort(1);
  ASSERT_TRUE(control.open());
  // Includes values that a terminal outside raw mode may change or swallow: 0x0D and 0x0A as line
  // ends, 0x11 and 0x13 as flow control. Getting all eight back unchanged shows the line passes
  // binary data.
  const Bytes sent = {0x57, 0x00, 0x10, 0xFF, 0x0D, 0x0A, 0x11, 0x13};
  ASSERT_EQ(write(pty.master, sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
  QTRY_VERIFY_WITH_TIMEOUT(!got.empty(), 5000);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].first, kCommEventReceive);
  EXPECT_EQ(got[0].second, sent);

  const Bytes reply = {0x06};
  control.write(reply);
  std::uint8_t b = 0;
  ASSERT_EQ(read(pty.master, &b, 1), 1);
  EXPECT_EQ(b, 0x06);
}

TEST(SerialControl, HungUpLineClosesThePort) {
  app();
  auto pty = std::make_unique<Pty>();
  ComPortMap map;
  map.set(2, pty->path);
  SerialControl control(map);
  control.setCommPort(2);
  ASSERT_TRUE(control.open());
  // Closing the master end is what hangs up the line for the control.
  close(pty->master);
  // The number may be reused for another descriptor, so the field must not go on naming it.
  pty->master = -1;
  QTRY_VERIFY_WITH_TIMEOUT(!control.isOpen(), 5000);
  ASSERT_TRUE(control.lastError().has_value());
  EXPECT_EQ(control.lastError()->kind, LinkErrorKind::Disconnected);
  control.write(Bytes{0x45});  // on a closed port: nothing
  EXPECT_FALSE(control.isOpen());
}

TEST(SerialControl, UnmappedPortDoesNotOpen) {
  app();
  SerialControl control(ComPortMap::empty());
  control.setCommPort(7);
  EXPECT_FALSE(control.open());
  EXPECT_FALSE(control.isOpen());
}

TEST(WindowTimer, EnablingARunningTimerKeepsItsPeriod) {
  app();
  int ticks = 0;
  WindowTimer timer(500, [&] { ++ticks; });
  timer.setEnabled(true);
  // Waits until more than 150 of the 500 ms have gone. A restart by the second enable would put
  // the remaining time back near 500, so a value under 400 shows that the first period is still
  // running.
  QTRY_VERIFY_WITH_TIMEOUT(timer.remainingTime() < 350, 5000);
  timer.setEnabled(true);
  EXPECT_LT(timer.remainingTime(), 400);
  QTRY_VERIFY_WITH_TIMEOUT(ticks >= 1, 5000);
  timer.setEnabled(false);
  EXPECT_FALSE(timer.isEnabled());
}

}  // namespace
}  // namespace q7
