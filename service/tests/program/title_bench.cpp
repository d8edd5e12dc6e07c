// Start-up of zd418 as a technician meets it: the program started on a pseudo-terminal of
// 80 x 25 in a folder with a configuration, timed from the start of the process to the title
// screen on the terminal ("Press Any Key To Continue"). The figure is the median of several
// starts; the target is under 10 ms.
//
//   bench_service_title_bench [--runs N]   (default 21)
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "service/tests/support/temp_drive.h"
#include "tools/bench/report.h"

namespace {

using Clock = std::chrono::steady_clock;

// Seconds from the start of the process to the title on its terminal; none when it did not
// come within five seconds.
std::optional<double> timeToTitle(const std::string& folder) {
  const std::string program = std::string(TEST_BIN_DIR) + "/zd418";
  const std::string noPort = folder + "/no-port";
  winsize size{25, 80, 0, 0};
  int master = -1;
  const auto start = Clock::now();
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(127);
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    setenv("ZD418_COM1", noPort.c_str(), 1);
    setenv("ZD418_COM2", noPort.c_str(), 1);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string out;
  std::optional<double> seconds;
  const auto deadline = start + std::chrono::seconds(5);
  while (!seconds && Clock::now() < deadline) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    char buf[4096];
    const ssize_t n = read(master, buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<std::size_t>(n));
    if (out.find("Continue") != std::string::npos)
      seconds = std::chrono::duration<double>(Clock::now() - start).count();
  }
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  close(master);
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 21;
  for (int i = 1; i + 1 < argc; i++)
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[++i]));
  zd418::test::TempDrive drive;
  const std::string cfg = drive.path("ZD418.CFG");
  const std::string fixture = std::string(TEST_BIN_DIR) + "/zdfixture cfg '" + cfg +
                              "' --radio 'C:\\ARCHIVE' --repeater 'C:\\REPEATER' --backup 'C:\\BACKUP' "
                              "--port 1 --language 1 >/dev/null";
  benchreport::Report report;
  if (std::system(fixture.c_str()) != 0) {
    report.failed("zd418 title shown", "zdfixture did not write the configuration");
    return report.exitCode();
  }
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const std::optional<double> t = timeToTitle(drive.folder());
    if (!t) {
      report.failed("zd418 title shown", "no title within 5 s");
      return report.exitCode();
    }
    times.push_back(*t);
  }
  std::sort(times.begin(), times.end());
  std::printf("zd418 start to title, %d starts: least %.2f ms, most %.2f ms\n", runs, times.front() * 1000,
              times.back() * 1000);
  report.under("zd418 title shown (median)", times[times.size() / 2], 0.010);
  return report.exitCode();
}
