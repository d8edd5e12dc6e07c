// Runs the radio simulator for a test and reads its records.
#include "link/tests/support/simprocess.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace q7test {
namespace {

// Starts the simulator as a child process with its files in a fresh temporary folder, and takes
// the first line it prints as the terminal path. That path stays empty when the start fails or no
// full line comes in time, which is what running() reports. The log can be read while the
// simulator runs, but the saved memory is read only after stop() has waited for the process to
// end.
std::string makeTempDir() {
  char pattern[] = "/tmp/q7sim-test-XXXXXX";
  const char* dir = mkdtemp(pattern);
  return dir == nullptr ? std::string() : std::string(dir);
}

// The first line the child prints, waiting at most `limit`.
std::string readLine(int fd, std::chrono::milliseconds limit) {
  std::string line;
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    char c = 0;
    ssize_t n = read(fd, &c, 1);
    // End of output before a newline, as when execv fails, counts as no line, and the partial text
    // is dropped.
    if (n <= 0) break;
    if (c == '\n') return line;
    line += c;
  }
  return {};
}

}  // namespace

SimProcess::SimProcess(const std::vector<std::string>& args,
                       const std::vector<std::uint8_t>& memory)
    : m_dir(makeTempDir()) {
  std::ofstream(m_dir + "/memory.bin", std::ios::binary)
      .write(reinterpret_cast<const char*>(memory.data()), static_cast<long>(memory.size()));
  std::vector<std::string> all = {TEST_BIN_DIR "/q7sim", "--memory", m_dir + "/memory.bin",
                                  "--save", m_dir + "/saved.bin", "--log", m_dir + "/log.txt"};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of `all`, which must not change between here and execv.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2];
  // O_CLOEXEC closes both pipe ends in the simulator at execv; the copy that dup2 puts on standard
  // output stays open.
  if (pipe2(out, O_CLOEXEC) != 0) return;
  const pid_t parent = getpid();
  m_pid = fork();
  if (m_pid == 0) {
    // The simulator ends with the test even when the test dies without stopping it, so
    // that nothing holds the test's output open after it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the test died before prctl ran, no death signal would follow; a changed parent reveals
    // that case.
    if (getppid() != parent) _exit(127);
    dup2(out[1], STDOUT_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // While the test held its own copy of the write end, readLine could not see end of file when the
  // child exits.
  close(out[1]);
  if (m_pid > 0) m_slave = readLine(out[0], std::chrono::seconds(10));
  close(out[0]);
}

SimProcess::~SimProcess() {
  stop();
  if (!m_dir.empty()) {
    for (const char* f : {"/memory.bin", "/saved.bin", "/log.txt", "/saved.bin.tmp"}) {
      std::remove((m_dir + f).c_str());
    }
    rmdir(m_dir.c_str());
  }
}

void SimProcess::stop() {
  if (m_pid <= 0) return;
  kill(m_pid, SIGTERM);
  int status = 0;
  while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
  }
  // Makes a second stop(), such as the destructor's, do nothing.
  m_pid = -1;
}

std::vector<SimMessage> SimProcess::messages() const {
  std::vector<SimMessage> out;
  std::ifstream in(m_dir + "/log.txt");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    SimMessage m;
    fields >> m.time >> m.kind >> m.hex;
    if (!m.kind.empty()) out.push_back(m);
  }
  return out;
}

std::vector<std::uint8_t> SimProcess::stopAndReadMemory() {
  stop();
  std::ifstream in(m_dir + "/saved.bin", std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

std::vector<std::uint8_t> patternMemory() {
  std::vector<std::uint8_t> m(0x410);
  // Adding i / 256 keeps addresses 256 apart different: address 1 holds 7 and address 257 holds 8.
  for (std::size_t i = 0; i < m.size(); ++i) m[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
  const std::uint8_t special[] = {0x0A, 0x0D, 0x11, 0x13, 0xFF, 0xFF, 0x00, 0xFF};
  // Every 37th address takes the next of the eight special bytes, so the cycle repeats after 296
  // addresses.
  for (std::size_t i = 0; i < m.size(); i += 37) m[i] = special[(i / 37) % 8];
  return m;
}

}  // namespace q7test
