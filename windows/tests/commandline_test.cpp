// The program's command line without a window: --help and --version answer and end, and a
// start without a graphical display says so in one line and ends with status 1 instead of
// Qt's abort.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

struct ProgramRun {
  int status = -1;
  std::string output;  // stdout and stderr
};

// Runs q7310prog with only the environment given (no display unless it names one).
ProgramRun runProgram(const std::string& environment, const std::string& args) {
  std::string command = "env -i HOME=/tmp " + environment + " " TEST_BIN_DIR "/q7310prog " +
                        args + " 2>&1";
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

}  // namespace
