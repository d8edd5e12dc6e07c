// A pseudo-terminal pair for tests: the code under test opens `path` (the slave side) like a
// serial device, and the test plays the far end on `master`.
#pragma once
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <string>

namespace q7::test {

struct TestPty {
  int master = -1;
  int slave = -1;
  std::string path;

  explicit TestPty(bool nonBlockingMaster = false) {
    char name[128];
    if (openpty(&master, &slave, name, nullptr, nullptr) == 0) path = name;
    if (nonBlockingMaster && master >= 0) fcntl(master, F_SETFL, O_NONBLOCK);
  }
  ~TestPty() {
    if (slave >= 0) close(slave);
    if (master >= 0) close(master);
  }
  TestPty(const TestPty&) = delete;
  TestPty& operator=(const TestPty&) = delete;
};

}  // namespace q7::test
