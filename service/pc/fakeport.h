// A serial port on the virtual clock, for exact timing tests. What the program writes goes to
// a scriptable peer (a function called with each character and the time it was written); the
// peer answers by queueing characters that become readable at a given virtual time. A read
// advances the fake clock to the next character's time or by the whole time-out.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "service/pc/clock.h"
#include "service/pc/serialport.h"

namespace zd418 {

class FakePort final : public SerialPort {
 public:
  struct Written {
    std::uint8_t value;
    std::int64_t atMicros;
  };
  struct Config {
    int baud;
    std::uint8_t lineControl;
  };

  explicit FakePort(FakeClock& clock) : m_clock(clock) {}

  Error open(const std::string& device) override;
  void close() override;
  bool isOpen() const override { return m_open; }
  Error configure(int baud, std::uint8_t lineControl) override;
  Error writeByte(std::uint8_t value, std::int64_t timeoutMicros) override;
  Error readByte(RxChar& out, std::int64_t timeoutMicros) override;
  void discardInput() override;

  // Queues a character that becomes readable at atMicros (virtual time).
  void deliver(std::uint8_t value, std::int64_t atMicros, std::uint8_t errors = 0);
  // Queues characters one gapMicros after the other, the first at atMicros.
  void deliver(const std::string& chars, std::int64_t atMicros, std::int64_t gapMicros);
  std::int64_t now() const { return m_clock.nowMicros(); }

  std::function<void(std::uint8_t value, std::int64_t atMicros)> peer;  // sees every write
  Error openError;       // returned by open when set
  Error configureError;  // returned by configure when set
  bool writeBlocked = false;  // writes wait their whole time-out and fail

  std::vector<Written> written;
  std::vector<Config> configs;
  std::vector<std::string> opened;  // devices, in order
  int closes = 0;
  int discards = 0;

  std::string writtenText() const;  // every character written, in order

 private:
  struct Pending {
    RxChar ch;
    std::int64_t at;
    std::uint64_t order;  // characters due at the same time are read in the order queued
  };
  bool hasDue(std::int64_t limit) const { return !m_rx.empty() && m_rx.front().at <= limit; }
  RxChar takeFirst();
  FakeClock& m_clock;
  bool m_open = false;
  std::vector<Pending> m_rx;  // a heap, the earliest character at the front
  std::uint64_t m_queued = 0;
};

}  // namespace zd418
