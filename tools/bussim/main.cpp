// bussim: a bus radio on a pseudo-terminal, for zd418's tests and demo. It prints the slave
// path on its first line of output, keeps a slave descriptor open (so the program may open
// and close the port as often as it likes), echoes every character, answers requests from
// its memory map and, with --pace, sends each character only after the wire time of a
// 10-bit character at the rate in force (952 baud, or 7680 after the fast-rate command).
//
//   bussim [--personality normal|large|blank|unknown|wrongversion|keyed] [--memory FILE]
//          [--load ADDR=FILE]... [--codeplug FILE] [--serial TEXT] [--model C1,C2]
//          [--version N] [--variant N] [--pace] [--transcript FILE] [--fault NAME[=K]]...
//          [--fault-after N]
//          [--next-codeplug FILE] [--next-serial TEXT] [--next-model C1,C2] [--next-version N]
// SIGUSR1 swaps the radio: the first swap brings a second radio, a copy of the first with the
// --next-* values in place of its own; every further swap exchanges the two again. The link
// closes, the rate returns to 952 baud, and the transcript gets a line "swap SERIAL C1C2VV"
// (the program keeps one port per run, so a second radio comes on the same pseudo-terminal).
// Faults (K: how many requests they spoil; all when left out): no-echo, wrong-echo,
// drop-reply, nak, bad-checksum, gaps, noise, oversize, short-reply; busy[=SECONDS] keeps
// the line chattering (for good when no time is given). --fault-after N serves the first N
// requests cleanly and lets the faults begin with the next one (a cable pulled mid-transfer).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "simradio.h"

namespace zd418::bussim {
namespace {

volatile sig_atomic_t g_stop = 0;
volatile sig_atomic_t g_swap = 0;
void onSignal(int) { g_stop = 1; }
void onSwap(int) { g_swap = 1; }

std::int64_t nowMicros() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

struct Options {
  bool pace = false;
  std::string transcript;
  std::int64_t busyMicros = 0;  // < 0: for good
};

[[noreturn]] void usage(const std::string& why) {
  std::fprintf(stderr, "bussim: %s\n", why.c_str());
  std::exit(2);
}

std::vector<std::uint8_t> readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) usage("cannot read " + path);
  return {std::istreambuf_iterator<char>(f), {}};
}

long number(const std::string& s) {
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 0);
  if (s.empty() || *end) usage("not a number: " + s);
  return v;
}

void addFault(SimRadio& radio, Options& opt, const std::string& plan) {
  static const std::map<std::string, Fault> names = {
      {"no-echo", Fault::NoEcho},     {"wrong-echo", Fault::WrongEcho}, {"drop-reply", Fault::DropReply},
      {"nak", Fault::Nak},            {"bad-checksum", Fault::BadChecksum}, {"gaps", Fault::Gaps},
      {"noise", Fault::Noise},        {"busy", Fault::Busy},            {"oversize", Fault::Oversize},
      {"short-reply", Fault::ShortReply}};
  auto eq = plan.find('=');
  auto it = names.find(plan.substr(0, eq));
  if (it == names.end()) usage("unknown fault " + plan);
  long k = eq == std::string::npos ? -1 : number(plan.substr(eq + 1));
  if (it->second == Fault::Busy) opt.busyMicros = k < 0 ? -1 : k * 1000000;
  else radio.setFault(it->second, static_cast<int>(k));
}

void parse(int argc, char** argv, SimRadio& radio, Options& opt) {
  for (int i = 1; i < argc; i++) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) usage(a + " needs a value");
      return argv[++i];
    };
    if (a == "--pace") opt.pace = true;
    else if (a == "--personality") { if (!radio.applyPersonality(value())) usage("unknown personality"); }
    else if (a == "--memory") radio.load(0, readFile(value()));
    else if (a == "--load") {
      std::string v = value();
      auto eq = v.find('=');
      if (eq == std::string::npos) usage("--load wants ADDR=FILE");
      radio.load(static_cast<std::uint16_t>(number(v.substr(0, eq))), readFile(v.substr(eq + 1)));
    } else if (a == "--codeplug") radio.loadCodeplug(readFile(value()));
    else if (a == "--serial") radio.setSerial(value());
    else if (a == "--model") {
      std::string v = value();
      auto comma = v.find(',');
      if (comma == std::string::npos) usage("--model wants C1,C2");
      radio.memory[0xB60B] = static_cast<std::uint8_t>(number(v.substr(0, comma)));
      radio.memory[0xB60C] = static_cast<std::uint8_t>(number(v.substr(comma + 1)));
    } else if (a == "--next-model") {
      std::string v = value();
      auto comma = v.find(',');
      if (comma == std::string::npos) usage("--next-model wants C1,C2");
      radio.next.code1 = static_cast<int>(number(v.substr(0, comma)) & 0xFF);
      radio.next.code2 = static_cast<int>(number(v.substr(comma + 1)) & 0xFF);
    } else if (a == "--next-codeplug") radio.next.codeplug = readFile(value());
    else if (a == "--next-serial") radio.next.serial = value();
    else if (a == "--next-version") radio.next.version = static_cast<int>(number(value()) & 0xFF);
    else if (a == "--version") radio.memory[0xB60D] = static_cast<std::uint8_t>(number(value()));
    else if (a == "--variant") radio.memory[0xB60E] = static_cast<std::uint8_t>(number(value()));
    else if (a == "--transcript") opt.transcript = value();
    else if (a == "--fault") addFault(radio, opt, value());
    else if (a == "--fault-after") radio.setFaultAfter(static_cast<int>(number(value())));
    else usage("unknown option " + a);
  }
}

struct Pending {
  std::uint8_t value;
  std::int64_t due;
};

class Line {
 public:
  Line(int master, const Options& opt) : m_master(master), m_opt(opt) {}

  // Schedules characters one after the other, each after its wire time at the rate given.
  void schedule(const std::vector<Out>& outs, int rate) {
    const std::int64_t charTime = m_opt.pace ? 10 * 1000000 / rate : 0;
    for (const Out& o : outs) {
      std::int64_t start = std::max(nowMicros(), m_nextFree);
      m_nextFree = start + o.pauseMicros + charTime;
      m_queue.push_back({o.value, m_nextFree});
    }
  }
  void flushDue() {
    const std::int64_t now = nowMicros();
    while (!m_queue.empty() && m_queue.front().due <= now) {
      std::uint8_t c = m_queue.front().value;
      m_queue.pop_front();
      if (::write(m_master, &c, 1) < 0 && errno != EAGAIN) std::perror("bussim: write");
    }
  }
  // Microseconds until the next character is due (-1: nothing waits).
  std::int64_t untilNext() const {
    return m_queue.empty() ? -1 : std::max<std::int64_t>(0, m_queue.front().due - nowMicros());
  }

 private:
  int m_master;
  const Options& m_opt;
  std::deque<Pending> m_queue;
  std::int64_t m_nextFree = 0;
};

int openPty(std::string& slavePath, int& slave) {
  int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (master < 0 || grantpt(master) || unlockpt(master)) usage(std::string("no pseudo-terminal: ") + std::strerror(errno));
  slavePath = ptsname(master);
  slave = ::open(slavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave < 0) usage("cannot open " + slavePath);
  termios t{};
  tcgetattr(slave, &t);
  cfmakeraw(&t);  // no echo from the line discipline before the program takes the port
  tcsetattr(slave, TCSANOW, &t);
  return master;
}

int run(int argc, char** argv) {
  SimRadio radio;
  Options opt;
  parse(argc, argv, radio, opt);
  signal(SIGTERM, onSignal);
  signal(SIGINT, onSignal);
  signal(SIGHUP, onSignal);
  signal(SIGUSR1, onSwap);
  std::string path;
  int slave = -1;
  int master = openPty(path, slave);
  std::printf("%s\n", path.c_str());
  std::fflush(stdout);
  FILE* transcript = opt.transcript.empty() ? nullptr : std::fopen(opt.transcript.c_str(), "a");
  Line line(master, opt);
  const std::int64_t busyEnd = opt.busyMicros < 0 ? INT64_MAX : nowMicros() + opt.busyMicros;
  std::int64_t nextChatter = nowMicros();
  std::size_t logged = 0;
  while (!g_stop) {
    if (g_swap) {
      g_swap = 0;
      radio.swap();
    }
    std::int64_t wait = line.untilNext();
    if (opt.busyMicros && nowMicros() < busyEnd) wait = wait < 0 ? 200 : std::min<std::int64_t>(wait, 200);
    pollfd p{master, POLLIN, 0};
    timespec ts{0, static_cast<long>((wait < 0 || wait > 200000 ? 200000 : wait) * 1000)};
    if (ppoll(&p, 1, &ts, nullptr) > 0 && (p.revents & POLLIN)) {
      std::uint8_t buf[512];
      ssize_t n = ::read(master, buf, sizeof buf);
      for (ssize_t i = 0; i < n; i++) {
        int rate = radio.rate();
        line.schedule(radio.receive(buf[i]), rate);
      }
    }
    if (opt.busyMicros && nowMicros() < busyEnd && nowMicros() >= nextChatter) {
      line.schedule({{'x'}}, radio.rate());
      nextChatter = nowMicros() + 200;
    }
    line.flushDue();
    for (; logged < radio.transcript.size(); logged++) {
      if (!transcript) continue;
      std::fprintf(transcript, "%s\n", radio.transcript[logged].c_str());
      std::fflush(transcript);
    }
  }
  if (transcript) std::fclose(transcript);
  ::close(slave);
  ::close(master);
  return 0;
}

}  // namespace
}  // namespace zd418::bussim

int main(int argc, char** argv) { return zd418::bussim::run(argc, argv); }
