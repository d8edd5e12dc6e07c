// Running tmux commands without a shell and polling its pane against deadlines.
#include "service/tests/tmux/support/tmux_session.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <thread>

#include <dirent.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zd418::test {
namespace {

// Drives a separate tmux server per session object by spawning the tmux client and reading its
// output through a pipe. The methods that talk to tmux go through the member tmux, which puts the
// socket and config options before the subcommand, and from there to runCommand. start has to come
// first, since it writes the config and creates the window the others act on. The waits repeat a
// query until it gives the wanted answer or a deadline passes, and both capture calls leave their
// raw text in m_last.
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
    // Reached only when execvp fails. _exit skips the exit handlers and stdio flushing copied from
    // the parent, and status 127 makes the parent return false.
    _exit(127);
  }
  // The parent's write end has to go before reading, or read would never report end of file.
  close(pipefd[1]);
  char buf[4096];
  ssize_t n;
  // Output is drained before waitpid so that a child with more than a pipeful cannot block; with a
  // null out it is read and dropped.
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
  // A final newline adds no extra row: "a\n\nb\n" gives "a", "", "b", and empty text gives no
  // rows.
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
  // The process id separates test programs running in parallel, the counter separates sessions
  // within one of them.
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
  // These are options of tmux itself, so they must stand before the subcommand.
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
    // The condition is tested before the clock, so even a zero deadline gets one capture.
    if (condition(capture())) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(kPollStep);
  }
}

bool TmuxSession::waitForText(const std::string& text, std::chrono::milliseconds deadline) {
  // The rows are ignored because capture() has just stored the same screen in m_last; a match may
  // therefore include a newline.
  return waitFor([&](const std::vector<std::string>&) { return m_last.find(text) != std::string::npos; },
                 deadline);
}

bool TmuxSession::waitForExit(std::chrono::milliseconds deadline) {
  auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    std::string out;
    // The answer ends in a newline, so only its first character is compared.
    if (tmux({"display-message", "-p", "#{pane_dead}"}, &out) && out.rfind("1", 0) == 0) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(kPollStep);
  }
}

namespace {

// A process's parent, state letter and name from /proc/<pid>/stat; false when it is gone.
bool procStat(int pid, int& parent, char& state, std::string& name) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return false;
  const std::size_t open = line.find('('), close = line.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close + 4 >= line.size()) return false;
  name = line.substr(open + 1, close - open - 1);
  state = line[close + 2];
  parent = std::atoi(line.c_str() + close + 4);
  return true;
}

// The processes named `name` below `root`.
std::vector<int> descendantsNamed(int root, const std::string& name) {
  std::vector<std::pair<int, int>> all;  // pid, parent
  std::vector<std::pair<int, std::string>> names;
  if (DIR* d = opendir("/proc")) {
    while (dirent* e = readdir(d)) {
      const int pid = std::atoi(e->d_name);
      int parent = 0;
      char state = 0;
      std::string comm;
      if (pid > 0 && procStat(pid, parent, state, comm)) {
        all.push_back({pid, parent});
        names.push_back({pid, comm});
      }
    }
    closedir(d);
  }
  std::vector<int> below{root}, found;
  for (std::size_t i = 0; i < below.size(); ++i)
    for (const auto& [pid, parent] : all)
      if (parent == below[i]) below.push_back(pid);
  for (const auto& [pid, comm] : names)
    if (comm == name && std::find(below.begin(), below.end(), pid) != below.end()) found.push_back(pid);
  return found;
}

// Asleep in the terminal's key wait. The terminal waits in poll and the serial port in ppoll,
// so where /proc tells the system call (and the machine has a poll call of its own) that is
// the test; else asleep in a poll or select at all (where the kernel does not name the wait,
// asleep at all).
bool waitsForInput(int pid) {
  int parent = 0;
  char state = 0;
  std::string comm, text;
  if (!procStat(pid, parent, state, comm) || state != 'S') return false;
#ifdef SYS_poll
  std::ifstream call("/proc/" + std::to_string(pid) + "/syscall");
  if (call >> text && !text.empty() && std::isdigit(static_cast<unsigned char>(text[0])))
    return std::stol(text) == SYS_poll;
#endif
  std::ifstream in("/proc/" + std::to_string(pid) + "/wchan");
  std::getline(in, text);
  return text.empty() || text == "0" || text.find("poll") != std::string::npos ||
         text.find("select") != std::string::npos;
}

}  // namespace

bool TmuxSession::waitForInputWait(std::chrono::milliseconds deadline, const std::string& program) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  const std::optional<int> pane = panePid();
  int looks = 0;
  while (pane && looks < 3) {
    const std::vector<int> pids = descendantsNamed(*pane, program);
    looks = pids.size() == 1 && waitsForInput(pids.front()) ? looks + 1 : 0;
    if (looks < 3 && std::chrono::steady_clock::now() >= end) return false;
    if (looks < 3) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return pane.has_value();
}

std::optional<int> TmuxSession::panePid() {
  std::string out;
  if (!tmux({"display-message", "-p", "#{pane_pid}"}, &out) || out.empty()) return std::nullopt;
  return std::stoi(out);
}

}  // namespace zd418::test
