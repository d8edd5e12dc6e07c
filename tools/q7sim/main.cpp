// q7sim: the hand-held radio on a pseudo-terminal, for tests, the benchmark and the demo.
// It prints the slave path on the first line of its output, answers the programming
// protocol from a memory file, records every message it receives with its time, and can
// save its memory (after each end byte and when it stops). Fault switches make it silent,
// give wrong identifications, addresses or block lengths, stray bytes, split or delayed
// replies, and pace the line at the real 9600-baud character rate.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <string>
#include <unistd.h>

#include "line.h"
#include "radio.h"

namespace {

using namespace q7sim;

// Joins a Line and a Radio in one single-threaded loop and looks after the options, files and
// signals around them. main() prepares the memory, the log and the terminal before it prints the
// path, then hands over to serve(). Each turn there waits for input or the next due byte, passes
// the bytes that are due to the radio, logs the messages they complete, queues the reply and
// writes what is due. The signal handler shares only g_stop with the loop; once it is set, serve()
// returns and main() saves the memory and closes the log.
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }

struct Options {
  std::string memoryFile, saveFile, logFile;
  Faults faults;
  LineTiming timing;
};

const char kUsage[] =
    "usage: q7sim [--memory FILE] [--save FILE] [--log FILE] [--silent-after K]\n"
    "             [--ident-offset 0-3] [--ident-length N] [--ident-wrong] [--wrong-address]\n"
    "             [--block-length N] [--stray-after-ack] [--split N] [--split-gap MS]\n"
    "             [--delay MS] [--pace]\n";

const char kHelp[] =
    "\n"
    "Plays a Q7310 hand-held radio on a pseudo-terminal: prints the terminal's path on the\n"
    "first line, then answers the programming protocol (PD-PROG, handshake, block reads and\n"
    "writes, end byte) until it is stopped (SIGTERM, SIGINT or SIGHUP).\n"
    "\n"
    "Memory and records:\n"
    "  --memory FILE       the radio's memory: raw bytes from radio address 0x0000, 1040 bytes\n"
    "                      (0x0000-0x040F; a shorter file is filled with 0xFF); without it\n"
    "                      every byte is 0xFF. tools/q7sim/demo-memory.bin holds six channels.\n"
    "  --save FILE         writes the memory (the same raw form) after each end byte and on\n"
    "                      stop, through a temporary file renamed over FILE\n"
    "  --log FILE          records each message received: seconds since start, kind (PROG,\n"
    "                      HANDSHAKE, ACK, READ, WRITE, END, JUNK), its bytes in hexadecimal\n"
    "\n"
    "Faults:\n"
    "  --silent-after K    answers only the first K messages, then stays silent\n"
    "  --ident-offset N    puts \"TW731\" at byte N (0-3) of the identification reply\n"
    "  --ident-length N    sends an identification reply of N bytes (the radio's is 8)\n"
    "  --ident-wrong       identifies as \"TW732\"\n"
    "  --wrong-address     block replies echo the requested address plus 0x10\n"
    "  --block-length N    block replies of N bytes instead of 68\n"
    "  --stray-after-ack   every 0x06 of the radio is followed by a stray 0x00\n"
    "\n"
    "Timing:\n"
    "  --split N           sends replies in pieces of N bytes ...\n"
    "  --split-gap MS      ... MS milliseconds apart (default 5)\n"
    "  --delay MS          waits MS milliseconds before each reply\n"
    "  --pace              paces the line at 9600 baud 8N1: each byte either way takes 1.04 ms\n"
    "                      (received bytes are taken and replies sent at that rate), as on a\n"
    "                      real radio's line\n";

bool number(const char* text, long& out) {
  char* end = nullptr;
  // strtol reports overflow through errno, so it is cleared first. In the test below, end != text
  // rejects a text without digits and *end rejects trailing characters, as in "12x".
  errno = 0;
  out = std::strtol(text, &end, 10);
  return errno == 0 && end != text && *end == '\0' && out >= 0;
}

// One option with a value; false on an unknown option or a bad number.
bool valueOption(Options& o, const std::string& name, const char* value) {
  long n = 0;
  // File names are matched before number() runs, so they may be any text; the options after it
  // need a non-negative decimal number.
  if (name == "--memory") o.memoryFile = value;
  else if (name == "--save") o.saveFile = value;
  else if (name == "--log") o.logFile = value;
  else if (!number(value, n)) return false;
  else if (name == "--silent-after") o.faults.silentAfter = n;
  else if (name == "--ident-offset") o.faults.identOffset = static_cast<int>(n);
  else if (name == "--ident-length") o.faults.identLength = static_cast<int>(n);
  else if (name == "--block-length") o.faults.blockReplyLength = static_cast<int>(n);
  else if (name == "--split") o.timing.splitPiece = static_cast<std::size_t>(n);
  else if (name == "--split-gap") o.timing.splitGap = std::chrono::milliseconds(n);
  else if (name == "--delay") o.timing.delay = std::chrono::milliseconds(n);
  else return false;
  return true;
}

bool parse(int argc, char** argv, Options& o) {
  // A switch uses one argument, an option with a value two: the extra ++i steps over the value. A
  // value option that stands last, without its value, ends in the failure branch.
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--ident-wrong") o.faults.identWrong = true;
    else if (a == "--wrong-address") o.faults.wrongAddress = true;
    else if (a == "--stray-after-ack") o.faults.strayAfterAck = true;
    else if (a == "--pace") o.timing.pace = true;
    else if (i + 1 < argc && valueOption(o, a, argv[i + 1])) ++i;
    else return false;
  }
  return true;
}

std::vector<std::uint8_t> loadMemory(const std::string& path, bool& ok) {
  ok = true;
  if (path.empty()) return std::vector<std::uint8_t>(kMemorySize, 0xFF);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ok = false;
    return {};
  }
  std::vector<std::uint8_t> m((std::istreambuf_iterator<char>(in)), {});
  // Brings a file of any size to exactly 1040 bytes: one of 1000 bytes gains 40 of 0xFF, and
  // whatever lies past 1040 is cut off.
  m.resize(kMemorySize, 0xFF);
  return m;
}

// Temporary file in the same folder, flushed to disk, renamed over the target.
void saveMemory(const std::string& path, const std::vector<std::uint8_t>& memory) {
  if (path.empty()) return;
  std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  // A short write counts as a failure. After a failed write or sync the rename below is skipped,
  // so the target keeps its earlier content.
  bool ok = ::write(fd, memory.data(), memory.size()) == static_cast<ssize_t>(memory.size());
  ok = fsync(fd) == 0 && ok;
  ::close(fd);
  if (ok) std::rename(tmp.c_str(), path.c_str());
}

void record(FILE* log, Clock::time_point start, const std::vector<Message>& messages) {
  if (log == nullptr) return;
  // Taken once for the batch, so messages completed by the same bytes share one time: that of
  // their handling, not of each byte's arrival.
  double t = std::chrono::duration<double>(Clock::now() - start).count();
  for (const Message& m : messages) {
    std::fprintf(log, "%.6f %s %s\n", t, m.kind.c_str(), hexText(m.bytes).c_str());
  }
  std::fflush(log);
}

// Time to sleep before the next due byte, at most 200 ms so that a stop request is seen.
// Nanosecond resolution: rounding each wait up to a millisecond would add up to 1 ms to
// every reply and show up in the wire-rate benchmark.
timespec pollTimeout(Clock::time_point next) {
  auto wait = std::chrono::nanoseconds(200'000'000);
  if (next != Clock::time_point::max()) {
    // An overdue byte gives a negative difference, raised to 0 so that ppoll returns at once. A
    // byte due in 1.04 ms gives that wait, and one due in 3 s is cut to 200 ms.
    wait = std::clamp<std::chrono::nanoseconds>(next - Clock::now(), std::chrono::nanoseconds(0),
                                                wait);
  }
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(wait.count() / 1'000'000'000);
  ts.tv_nsec = static_cast<long>(wait.count() % 1'000'000'000);
  return ts;
}

void serve(Line& line, Radio& radio, const Options& o, FILE* log) {
  Clock::time_point start = Clock::now();
  while (!g_stop) {
    pollfd p{line.master(), POLLIN, 0};
    timespec timeout = pollTimeout(line.nextEvent());
    // A wait interrupted by a signal leaves revents at 0, so the turn goes on without reading and
    // the loop test then sees g_stop.
    ppoll(&p, 1, &timeout, nullptr);
    Clock::time_point now = Clock::now();
    // The same now serves reading and taking: unpaced bytes are stamped with it and so are due in
    // this very turn, while paced ones stay queued in the line for a later turn.
    if (p.revents & POLLIN) line.readInput(now);
    std::vector<std::uint8_t> in = line.takeDue(now);
    if (!in.empty()) {
      std::vector<Message> messages;
      std::vector<std::uint8_t> reply;
      bool ended = radio.receive(in, messages, reply);
      record(log, start, messages);
      if (!reply.empty()) line.queueReply(reply, now);
      if (ended) saveMemory(o.saveFile, radio.memory());
    }
    // Uses a fresh time, since the handling above took some: bytes that fell due meanwhile go out
    // now instead of after another wait.
    line.flushDue(Clock::now());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUsage, stdout);
    std::fputs(kHelp, stdout);
    return 0;
  }
  Options o;
  if (!parse(argc, argv, o)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  bool ok = true;
  std::vector<std::uint8_t> memory = loadMemory(o.memoryFile, ok);
  if (!ok) {
    std::fprintf(stderr, "q7sim: cannot read %s: %s\n", o.memoryFile.c_str(), std::strerror(errno));
    return 1;
  }
  FILE* log = o.logFile.empty() ? nullptr : std::fopen(o.logFile.c_str(), "w");
  if (!o.logFile.empty() && log == nullptr) {
    std::fprintf(stderr, "q7sim: cannot write %s: %s\n", o.logFile.c_str(), std::strerror(errno));
    return 1;
  }
  // Installed before the path is printed, so a caller that has read the path can stop the
  // simulator and still get the final save.
  std::signal(SIGTERM, onSignal);
  std::signal(SIGINT, onSignal);
  std::signal(SIGHUP, onSignal);
  Line line(o.timing);
  std::string path = line.open();
  if (path.empty()) {
    std::fprintf(stderr, "q7sim: no pseudo-terminal: %s\n", std::strerror(errno));
    return 1;
  }
  std::printf("%s\n", path.c_str());
  // Output to a pipe is buffered, so without the flush a caller waiting for the path would get
  // nothing while serve() runs.
  std::fflush(stdout);
  Radio radio(std::move(memory), o.faults);
  serve(line, radio, o, log);
  // The local vector was moved into the radio, so the memory is taken from there. This save also
  // covers writes that no end byte followed.
  saveMemory(o.saveFile, radio.memory());
  if (log != nullptr) std::fclose(log);
  return 0;
}
