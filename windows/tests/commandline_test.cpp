// The program's command line and its ending: --help and --version answer and end, a start
// without a graphical display says so in one line and ends with status 1 instead of Qt's
// abort, an unknown option or an argument gives the usage on stderr and status 2, and each
// termination signal closes the window so that the settings file is written.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include "windows/tests/support/formfixture.h"

namespace {

struct ProgramRun {
  int status = -1;
  std::string output;  // stdout and stderr
};

// Runs q7310prog with only the environment given (no display unless it names one); the
// output is what `redirect` leaves on the pipe (both streams unless told otherwise). A
// program that runs on (shows its window) is stopped after 30 s: status 124.
ProgramRun runProgram(const std::string& environment, const std::string& args,
                      const std::string& redirect = "2>&1") {
  std::string command = "env -i HOME=/tmp " + environment + " timeout 30 " TEST_BIN_DIR "/q7310prog " +
                        args + " " + redirect;
  ProgramRun r;
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return r;
  std::array<char, 512> buf{};
  while (std::fgets(buf.data(), buf.size(), p) != nullptr) r.output += buf.data();
  int raw = pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  return r;
}

TEST(CommandLine, HelpAndVersionAnswerWithoutADisplay) {
  struct Row {
    const char* args;
    const char* shows;
  };
  const Row rows[] = {{"--help", "--version"}, {"-h", "Q7310PROG_PORTS"},
                      {"--version", "q7310prog 1.00"}, {"-v", "q7310prog 1.00"}};
  for (const Row& r : rows) {
    ProgramRun run = runProgram("", r.args);
    EXPECT_EQ(run.status, 0) << r.args << ": " << run.output;
    EXPECT_NE(run.output.find(r.shows), std::string::npos) << r.args << ": " << run.output;
  }
}

TEST(CommandLine, NoDisplayIsOneLineAndStatusOne) {
  for (const char* environment : {"", "DISPLAY=:97", "QT_QPA_PLATFORM=xcb"}) {
    ProgramRun run = runProgram(environment, "");
    EXPECT_EQ(run.status, 1) << environment << ": " << run.output;
    EXPECT_NE(run.output.find("no graphical display"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "one line: " << run.output;
  }
}

// Unknown options and arguments, also beside Qt's own options, which Qt takes first.
TEST(CommandLine, AnUnknownOptionOrAnArgumentGivesTheUsageOnStderrAndStatusTwo) {
  q7test::TempFolder home;
  struct Row {
    const char* args;
    const char* says;
  };
  const Row rows[] = {{"--frobnicate", "Unknown option 'frobnicate'"},
                      {"-x", "Unknown option 'x'"},
                      {"-platform offscreen -reverse --demo", "Unknown option 'demo'"},
                      {"radio.DAT", "unexpected argument 'radio.DAT'"}};
  for (const Row& r : rows) {
    std::string environment = "QT_QPA_PLATFORM=offscreen Q7310PROG_PORTS= XDG_RUNTIME_DIR=" + home.path +
                              " Q7310PROG_HOME=" + home.path;
    ProgramRun stderrOnly = runProgram(environment, r.args, "2>&1 >/dev/null");
    EXPECT_EQ(stderrOnly.status, 2) << r.args << ": " << stderrOnly.output;
    EXPECT_NE(stderrOnly.output.find(r.says), std::string::npos) << r.args << ": " << stderrOnly.output;
    EXPECT_NE(stderrOnly.output.find("Usage: q7310prog"), std::string::npos) << stderrOnly.output;
    ProgramRun stdoutOnly = runProgram(environment, r.args, "2>/dev/null");
    EXPECT_EQ(stdoutOnly.output, "") << r.args;
  }
}

// Whether process `pid` has a handler of its own for `sig` (its SigCgt mask in /proc).
bool catches(pid_t pid, int sig) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("SigCgt:", 0) != 0) continue;
    unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
    return (mask >> (sig - 1)) & 1U;
  }
  return false;
}

// The exit status of `pid` (128 + the signal for a killed one), or -1 when it has not ended
// within `ms`; an unended program is killed.
int exitStatus(pid_t pid, int ms) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  int raw = 0;
  while (::waitpid(pid, &raw, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &raw, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
}

// The program on the offscreen platform (chosen by Qt's own option) with its files in `home`.
pid_t startProgram(const std::string& home) {
  std::string program = TEST_BIN_DIR "/q7310prog";
  std::vector<std::string> args = {program, "-platform", "offscreen", "-reverse"};
  std::vector<std::string> env = {"HOME=" + home, "Q7310PROG_HOME=" + home, "Q7310PROG_PORTS=",
                                  "XDG_CONFIG_HOME=" + home, "XDG_RUNTIME_DIR=" + home};
  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  for (std::string& e : env) envp.push_back(e.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&quiet);
  return pid;
}

// TERM, HUP, INT and QUIT close the window as the system's close does: the exit rewrites the
// settings file (a lock byte of 2 shows ticked and is written back as 1) and the status is 0.
TEST(Signals, EachTerminationSignalWritesTheSettingsFile) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    q7test::TempFolder home;
    std::string parameter = home.file("parameter");
    q7test::writeBytes(parameter, {2, 0, 1});
    pid_t pid = startProgram(home.path);
    ASSERT_GT(pid, 0);
    bool ready = q7test::waitFor([&] { return catches(pid, sig); }, 20000);  // the one about to come
    ASSERT_TRUE(ready) << "signal " << sig;
    ::kill(pid, sig);
    EXPECT_EQ(exitStatus(pid, 20000), 0) << "signal " << sig;
    EXPECT_EQ(q7test::readBytes(parameter), (std::vector<std::uint8_t>{1, 0, 1})) << "signal " << sig;
  }
}

}  // namespace
