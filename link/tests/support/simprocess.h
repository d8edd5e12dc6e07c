// Test helper: runs the radio simulator build/bin/q7sim in its own temporary folder, reads
// the pseudo-terminal path it prints, and reads back the messages it recorded and the
// memory it saved. The simulator is stopped when the helper goes.
#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace q7test {

struct SimMessage {
  double time = 0;
  std::string kind;  // PROG, HANDSHAKE, ACK, READ, WRITE, END, JUNK
  std::string hex;
};

class SimProcess {
 public:
  // `memory` is written to the simulator's memory file (padded with 0xFF by the simulator).
  SimProcess(const std::vector<std::string>& args, const std::vector<std::uint8_t>& memory);
  ~SimProcess();
  SimProcess(const SimProcess&) = delete;
  SimProcess& operator=(const SimProcess&) = delete;

  const std::string& slavePath() const { return m_slave; }
  bool running() const { return !m_slave.empty(); }
  std::vector<SimMessage> messages() const;
  // Stops the simulator (it saves its memory on the way out) and returns the saved memory.
  std::vector<std::uint8_t> stopAndReadMemory();
  void stop();

 private:
  std::string m_dir;
  std::string m_slave;
  int m_pid = -1;
};

// A memory of 0x410 bytes whose every value is told apart by its address, with the bytes a
// terminal likes to translate (0x0A, 0x0D, 0x11, 0x13) and the mark byte 0xFF among them.
std::vector<std::uint8_t> patternMemory();

}  // namespace q7test
