// The clock interface of zd418: monotonic time and waits in microseconds, and the wall time
// for dates. The system clock is the real one; the fake clock advances only when told to (or
// when a wait is made on it), so timing tests run exactly and instantly.
#pragma once
#include <cstdint>
#include <ctime>

namespace zd418 {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t nowMicros() = 0;           // monotonic
  virtual void sleepMicros(std::int64_t us) = 0;  // waits (the fake clock just advances)
  virtual std::time_t wallTime() = 0;             // seconds since the epoch, for dates
};

class SystemClock final : public Clock {
 public:
  std::int64_t nowMicros() override;
  void sleepMicros(std::int64_t us) override;
  std::time_t wallTime() override;
};

class FakeClock final : public Clock {
 public:
  explicit FakeClock(std::time_t wall = 1766311200) : m_wall(wall) {}  // 2025-12-21 10:00 UTC
  std::int64_t nowMicros() override { return m_now; }
  void sleepMicros(std::int64_t us) override { if (us > 0) m_now += us; }
  std::time_t wallTime() override { return m_wall + static_cast<std::time_t>(m_now / 1000000); }
  void advance(std::int64_t us) { m_now += us; }

 private:
  std::int64_t m_now = 0;
  std::time_t m_wall;
};

}  // namespace zd418
