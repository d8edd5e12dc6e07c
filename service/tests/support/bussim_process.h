// Runs the bus radio simulator (build/bin/bussim) for a test: starts it with the given
// options, reads the pseudo-terminal path it prints, and stops it at the end.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zd418::test {

class BusSim {
 public:
  BusSim(const std::string& binDir, const std::vector<std::string>& args);
  ~BusSim();
  BusSim(const BusSim&) = delete;
  BusSim& operator=(const BusSim&) = delete;

  const std::string& path() const { return m_path; }  // empty when it did not start
  // The transcript lines written so far (the simulator is started with --transcript). The
  // simulator logs a request after it has replied, so a caller that has just had its reply
  // names how many lines it expects and waits up to five seconds for them.
  std::vector<std::string> transcript(std::size_t atLeast = 0) const;
  // Swaps the simulated radio for the one its --next-* options describe (SIGUSR1) and waits
  // up to five seconds for the swap to show in the transcript; false when it did not.
  bool swap();

 private:
  pid_t m_pid = -1;
  std::string m_path;
  std::string m_transcript;
};

// The radio of the benchmarks: writes `image` to `file`, starts the simulator on it pacing
// every character at the line rate, sets COM1 to it and opens the port at the slow rate. The
// simulator, or nullptr with `failure` saying what went wrong.
std::unique_ptr<BusSim> startPacedSim(const std::string& file, const std::vector<std::uint8_t>& image,
                                      std::string& failure);

}  // namespace zd418::test
