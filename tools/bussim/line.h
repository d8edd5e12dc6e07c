// The simulator's end of the bus wire: the pseudo-terminal's master side, the characters
// waiting to go out with the time each is due, and the waits between them. With pacing, a
// character goes out when its wire time (10 bits at the rate in force) after the one before
// has passed, and is written at that moment rather than a wake-up later.
//
// Each character the program sends and waits to see echoed costs three system calls here:
// the read that waits for it, the wait until its echo is due, and the write of the echo.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "simradio.h"

namespace zd418::bussim {

std::int64_t nowMicros();

class Line {
 public:
  // master: the pseudo-terminal's master side (blocking); slave: the simulator's own slave
  // descriptor, through which it sees how much the program has not read yet. With pacing,
  // roundTripMicros is the pseudo-terminal's own least delivery time there and back: a
  // character the program sent went on the wire that long before the simulator saw it,
  // and an echo is written that much before it is due at the program.
  Line(int master, int slave, bool pace, std::int64_t roundTripMicros)
      : m_master(master), m_slave(slave), m_pace(pace), m_roundTrip(roundTripMicros) {}

  // Queues characters one after the other, each due its wire time after the one before,
  // the first its wire time after `from` (less the round trip) at the earliest.
  void schedule(const std::vector<Out>& outs, int rate, std::int64_t from);
  // Queues one character of line noise unless the program has left much of the earlier
  // noise unread (a line nobody listens to fills no buffer).
  void chatter(std::uint8_t value, int rate);
  // Waits until characters arrive (they go to `in`) or the first queued one is due; with
  // maxMicros >= 0 at most that long. With nothing queued and no bound the wait is a read,
  // which a signal ends.
  void wait(std::vector<std::uint8_t>& in, std::int64_t maxMicros);
  // Writes every character that is due.
  void flushDue();

 private:
  struct Pending {
    std::uint8_t value;
    std::int64_t due;
  };
  void readInto(std::vector<std::uint8_t>& in);

  int m_master;
  int m_slave;
  bool m_pace;
  std::int64_t m_roundTrip;
  std::deque<Pending> m_queue;
  std::int64_t m_nextFree = 0;
};

}  // namespace zd418::bussim
