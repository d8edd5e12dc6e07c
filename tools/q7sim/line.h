// The simulator's end of the line: a pseudo-terminal master whose slave the tool opens, with
// the timing of a real 9600-baud line when pacing is on (each character takes 10 bit times
// to arrive in either direction), a reply delay, and replies split into pieces.
#pragma once
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace q7sim {

using Clock = std::chrono::steady_clock;

struct LineTiming {
  bool pace = false;
  std::chrono::microseconds delay{0};  // before each reply
  std::size_t splitPiece = 0;          // bytes per piece, 0: whole replies
  std::chrono::microseconds splitGap{5000};
};

class Line {
 public:
  explicit Line(LineTiming timing) : m_timing(timing) {}
  ~Line();
  // Opens the master and keeps a slave descriptor, so the tool may open and close the port
  // without the master seeing a hang-up. Returns the slave path, empty on failure.
  std::string open();
  int master() const { return m_master; }

  // Reads what the tool sent; with pacing the bytes become due one character time apart.
  void readInput(Clock::time_point now);
  // Bytes whose arrival time has come.
  std::vector<std::uint8_t> takeDue(Clock::time_point now);
  void queueReply(const std::vector<std::uint8_t>& bytes, Clock::time_point now);
  // Writes the reply bytes that are due.
  void flushDue(Clock::time_point now);
  // Time of the next due byte either way; max() when nothing waits.
  Clock::time_point nextEvent() const;

 private:
  struct Timed {
    std::uint8_t byte;
    Clock::time_point at;
  };
  LineTiming m_timing;
  int m_master = -1;
  int m_slave = -1;
  std::deque<Timed> m_in;
  std::deque<Timed> m_out;
  Clock::time_point m_inFree{};
  Clock::time_point m_outFree{};
};

}  // namespace q7sim
