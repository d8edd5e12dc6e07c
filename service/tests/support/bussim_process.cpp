// Starting and stopping the simulator; its first line of output is the slave path.
#include "service/tests/support/bussim_process.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "service/bus/bus.h"
#include "service/pc/platform.h"

namespace zd418::test {

// Runs the simulator as a child process and controls it from outside. The constructor forks it
// with its output on a pipe and takes the first line as the path; the destructor ends and reaps
// it. In between, apart from the serial line itself, a test reaches it through signals and through
// the transcript file, which is reread until the expected lines appear. startPacedSim joins this
// to the serial port, so its caller gets a simulator already connected.
BusSim::BusSim(const std::string& binDir, const std::vector<std::string>& args) {
  char name[] = "/tmp/zd418-bussim-XXXXXX";
  int fd = mkstemp(name);
  if (fd >= 0) ::close(fd);
  m_transcript = name;
  int out[2];
  if (pipe(out) != 0) return;
  std::vector<std::string> argv = {binDir + "/bussim", "--transcript", m_transcript};
  argv.insert(argv.end(), args.begin(), args.end());
  const pid_t parent = getpid();
  m_pid = fork();
  if (m_pid == 0) {
    // The simulator ends with the test even when the test dies without stopping it, so
    // that nothing holds the test's output open after it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before the prctl call, no death signal would come; a changed parent pid
    // shows that case.
    if (getppid() != parent) _exit(127);
    dup2(out[1], 1);
    ::close(out[0]);
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    execv(cargv[0], cargv.data());
    _exit(127);
  }
  ::close(out[1]);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::string line;
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char c;
    // A read of 0 means the simulator closed its output before the newline; m_path then stays
    // empty, which callers take as a failed start.
    if (::read(out[0], &c, 1) != 1) break;
    if (c == '\n') {
      m_path = line;
      break;
    }
    line.push_back(c);
  }
  ::close(out[0]);
}

// The simulator is asked to stop and given five seconds (its leak check under the
// sanitizers takes a while); one that has not ended by then is killed.
BusSim::~BusSim() {
  // With no child m_pid is -1, and kill(-1) would signal every process the user may reach.
  if (m_pid > 0) {
    kill(m_pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (waitpid(m_pid, nullptr, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() >= deadline) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  unlink(m_transcript.c_str());
}

std::vector<std::string> BusSim::transcript(std::size_t atLeast) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (;;) {
    std::vector<std::string> lines;
    std::ifstream f(m_transcript);
    for (std::string l; std::getline(f, l);) lines.push_back(l);
    // At the deadline the lines so far are returned, even if fewer than asked for, so a caller
    // still has to check their number.
    if (lines.size() >= atLeast || std::chrono::steady_clock::now() >= deadline) return lines;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool BusSim::swap() {
  auto swaps = [this](std::size_t atLeast) {
    std::size_t n = 0;
    for (const auto& l : transcript(atLeast)) n += l.rfind("swap ", 0) == 0;
    return n;
  };
  // Counted before the signal; a swap logged sooner would otherwise be in the starting count and
  // never be seen as new.
  const std::size_t before = swaps(0);
  if (m_pid <= 0 || kill(m_pid, SIGUSR1) != 0) return false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    if (swaps(0) > before) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

std::unique_ptr<BusSim> startPacedSim(const std::string& file, const std::vector<std::uint8_t>& image,
                                      std::string& failure) {
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(image.data()),
                                              static_cast<std::streamsize>(image.size()));
  auto sim = std::make_unique<BusSim>(TEST_BIN_DIR, std::vector<std::string>{"--pace", "--codeplug", file});
  if (sim->path().empty()) {
    failure = "the simulator did not start";
    return nullptr;
  }
  platform().settings.set("COM1", sim->path());
  // The Error is true on failure; returning nullptr then destroys sim, which stops the simulator.
  if (Error e = uartinit(kSlowBaud, kBusLineControl)) {
    failure = e.text();
    return nullptr;
  }
  return sim;
}

}  // namespace zd418::test
