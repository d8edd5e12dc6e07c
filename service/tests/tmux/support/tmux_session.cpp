// Running tmux commands without a shell and polling its pane against deadlines.
#include "service/tests/tmux/support/tmux_session.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zd418::test {
namespace {

constexpr auto kPollStep = std::chrono::milliseconds(20);
std::atomic<int> g_sessions{0};

// Runs argv, collecting its standard output; true when it exits with status 0.
bool runCommand(const std::vector<std::string>& args, std::string* out) {
  int pipefd[2];
  if (pipe(pipefd) != 0) return false;
  pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    dup2(pipefd[1], STDOUT_FILENO);
    close(pipefd[0]);
    close(pipefd[1]);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(pipefd[1]);
  char buf[4096];
  ssize_t n;
  while ((n = read(pipefd[0], buf, sizeof buf)) > 0)
    if (out) out->append(buf, static_cast<std::size_t>(n));
  close(pipefd[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> rows;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t nl = text.find('\n', start);
    if (nl == std::string::npos) nl = text.size();
    rows.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
  return rows;
}

}  // namespace

std::string zd418Binary() { return std::string(TEST_BIN_DIR) + "/zd418"; }

TmuxSession::TmuxSession() {
  m_socket = "zd418-test-" + std::to_string(getpid()) + "-" + std::to_string(g_sessions++);
}

// The pane's processes are asked to end and given ten seconds before the server goes: a
// program under the sanitizers stopped for its leak check when the server's end orphans its
// process group would be woken by the kernel and spin for ever.
TmuxSession::~TmuxSession() {
  if (m_started) {
    if (std::optional<int> pid = panePid(); pid && *pid > 0) {
      ::kill(-*pid, SIGTERM);
      waitForExit(std::chrono::seconds(10));
    }
    tmux({"kill-server"});
  }
  if (!m_config.empty()) std::remove(m_config.c_str());
}

bool TmuxSession::tmux(const std::vector<std::string>& args, std::string* out) {
  std::vector<std::string> all = {"tmux", "-L", m_socket};
  if (!m_config.empty()) all.insert(all.end(), {"-f", m_config});
  all.insert(all.end(), args.begin(), args.end());
  return runCommand(all, out);
}

bool TmuxSession::start(const std::string& command, const Options& o) {
  m_config = "/tmp/" + m_socket + ".conf";
  {
    std::ofstream conf(m_config);
    conf << "set -g remain-on-exit on\nset -g default-terminal " << o.term
         << "\nset -g status off\nset -sg escape-time 0\n";
  }
  std::vector<std::string> args = {"new-session", "-d", "-x", std::to_string(o.columns), "-y",
                                   std::to_string(o.rows)};
  if (!o.folder.empty()) args.insert(args.end(), {"-c", o.folder});
  // Bus waits for characters get an allowance for a loaded machine (tests run side by side);
  // an entry of the test's own comes later and wins.
  args.insert(args.end(), {"-e", "ZD418_LATENCY_MS=100"});
  for (const auto& e : o.env) args.insert(args.end(), {"-e", e});
  args.push_back(command);
  m_started = tmux(args);
  return m_started;
}

bool TmuxSession::sendKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> args = {"send-keys"};
  args.insert(args.end(), keys.begin(), keys.end());
  return tmux(args);
}

bool TmuxSession::resize(int columns, int rows) {
  return tmux({"resize-window", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

std::vector<std::string> TmuxSession::capture() {
  std::string out;
  tmux({"capture-pane", "-p"}, &out);
  m_last = out;
  return splitLines(out);
}

std::vector<std::string> TmuxSession::captureWithAttributes() {
  std::string out;
  tmux({"capture-pane", "-p", "-e"}, &out);
  m_last = out;
  return splitLines(out);
}

bool TmuxSession::waitFor(const std::function<bool(const std::vector<std::string>&)>& condition,
                          std::chrono::milliseconds deadline) {
  auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    if (condition(capture())) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(kPollStep);
  }
}

bool TmuxSession::waitForText(const std::string& text, std::chrono::milliseconds deadline) {
  return waitFor([&](const std::vector<std::string>&) { return m_last.find(text) != std::string::npos; },
                 deadline);
}

bool TmuxSession::waitForExit(std::chrono::milliseconds deadline) {
  auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    std::string out;
    if (tmux({"display-message", "-p", "#{pane_dead}"}, &out) && out.rfind("1", 0) == 0) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(kPollStep);
  }
}

std::optional<int> TmuxSession::panePid() {
  std::string out;
  if (!tmux({"display-message", "-p", "#{pane_pid}"}, &out) || out.empty()) return std::nullopt;
  return std::stoi(out);
}

}  // namespace zd418::test
