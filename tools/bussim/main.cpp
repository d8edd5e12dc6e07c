// bussim: a bus radio on a pseudo-terminal, for zd418's tests and demo. It prints the slave
// path on its first line of output, keeps a slave descriptor open (so the program may open
// and close the port as often as it likes), echoes every character, answers requests from
// its memory map and, with --pace, sends each character only after the wire time of a
// 10-bit character at the rate in force (952 baud, or 7680 after the fast-rate command).
// `bussim --help` lists the options (kUsage below).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "line.h"
#include "simradio.h"

namespace zd418::bussim {
namespace {

const char* const kUsage = R"(usage: bussim [option]...
A bus radio on a pseudo-terminal: prints the slave path on its first line, echoes every
character and answers requests from its memory map until SIGTERM, SIGINT or SIGHUP.

Options:
  --personality NAME   normal (default), large, blank, unknown, wrongversion or keyed
  --memory FILE        the 64 KiB memory map from address 0
  --load ADDR=FILE     FILE's bytes from ADDR (repeatable)
  --codeplug FILE      a codeplug image: offsets below 0x200 at 0xB600, the rest from 0x7800
  --serial TEXT        the serial number (10 characters)
  --model C1,C2        the two model code bytes
  --version N          the codeplug version byte
  --variant N          the variant byte
  --pace               each character after the wire time of 10 bits at the rate in force
  --transcript FILE    one line per request appended to FILE
  --fault NAME[=K]     spoil K requests (all when K is left out); repeatable. NAME:
                         no-echo, wrong-echo   the echo of every character of the request
                                               is missing or wrong, and no reply follows
                         drop-reply, nak, bad-checksum, gaps (a 300 ms pause in the reply),
                         noise (before the reply), oversize, short-reply
                         busy[=SECONDS]        chatter on the line (for good without SECONDS)
  --fault-after N      serve the first N requests cleanly, then let the faults begin
  --next-codeplug FILE, --next-serial TEXT, --next-model C1,C2, --next-version N
                       the radio that SIGUSR1 brings: a copy of the first with these values;
                       every further SIGUSR1 exchanges the two again (the link closes, the
                       rate returns to 952 baud, the transcript gets "swap SERIAL C1C2VV")
  --help               this text
)";

volatile sig_atomic_t g_stop = 0;
volatile sig_atomic_t g_swap = 0;
void onSignal(int) { g_stop = 1; }
void onSwap(int) { g_swap = 1; }
void onTick(int) {}

struct Options {
  bool pace = false;
  std::string transcript;
  std::int64_t busyMicros = 0;  // < 0: for good
};

[[noreturn]] void usage(const std::string& why) {
  std::fprintf(stderr, "bussim: %s\n%s", why.c_str(), kUsage);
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
    if (a == "--help") {
      std::fputs(kUsage, stdout);
      std::exit(0);
    } else if (a == "--pace") opt.pace = true;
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

// The master side blocks (the line waits by reading); the slave stays open in the simulator.
int openPty(std::string& slavePath, int& slave) {
  int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0 || grantpt(master) || unlockpt(master)) usage(std::string("no pseudo-terminal: ") + std::strerror(errno));
  slavePath = ptsname(master);
  slave = ::open(slavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (slave < 0) usage("cannot open " + slavePath);
  termios t{};
  tcgetattr(slave, &t);
  cfmakeraw(&t);  // no echo from the line discipline before the program takes the port
  tcsetattr(slave, TCSANOW, &t);
  return master;
}

// The least time a character takes from the master side to the slave side and back, from a
// helper process that echoes on the slave; 0 when it could not be measured. With pacing, a
// character the program sent was on the wire that much before the simulator saw it (half of
// it on the way here, half of the echo's on the way back).
std::int64_t leastRoundTrip(int master, int slave) {
  constexpr int kSamples = 200;
  const pid_t child = fork();
  if (child < 0) return 0;
  if (child == 0) {
    for (int i = 0; i < kSamples; ++i) {
      pollfd p{slave, POLLIN, 0};
      std::uint8_t c;
      if (::poll(&p, 1, 1000) <= 0 || ::read(slave, &c, 1) != 1 || ::write(slave, &c, 1) != 1) _exit(1);
    }
    _exit(0);
  }
  std::int64_t least = 0;
  for (int i = 0; i < kSamples; ++i) {
    std::uint8_t c = 'r';
    const std::int64_t sent = nowMicros();
    pollfd p{master, POLLIN, 0};
    if (::write(master, &c, 1) != 1 || ::poll(&p, 1, 1000) <= 0 || ::read(master, &c, 1) != 1) {
      least = 0;
      break;
    }
    const std::int64_t took = nowMicros() - sent;
    if (i == 0 || took < least) least = took;
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  tcflush(slave, TCIOFLUSH);
  return least;
}

// Signals end blocking calls (no restart); a tick every 200 ms bounds every blocking call,
// so a stop or swap that comes just before one is seen at the latest then. Timers wake the
// simulator as close to their time as the system allows.
void installSignals() {
  auto on = [](int sig, void (*handler)(int)) {
    struct sigaction sa{};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, nullptr);
  };
  on(SIGTERM, onSignal);
  on(SIGINT, onSignal);
  on(SIGHUP, onSignal);
  on(SIGUSR1, onSwap);
  on(SIGALRM, onTick);
  itimerval tick{{0, 200000}, {0, 200000}};
  setitimer(ITIMER_REAL, &tick, nullptr);
  prctl(PR_SET_TIMERSLACK, 1UL);
}

void writeTranscript(FILE* transcript, const SimRadio& radio, std::size_t& logged) {
  for (; logged < radio.transcript.size(); logged++) {
    if (!transcript) continue;
    std::fprintf(transcript, "%s\n", radio.transcript[logged].c_str());
    std::fflush(transcript);
  }
}

int run(int argc, char** argv) {
  SimRadio radio;
  Options opt;
  parse(argc, argv, radio, opt);
  std::string path;
  int slave = -1;
  int master = openPty(path, slave);
  const std::int64_t roundTrip = opt.pace ? leastRoundTrip(master, slave) : 0;
  if (opt.pace) std::fprintf(stderr, "bussim: pacing; the pseudo-terminal's least round trip is %lld us\n",
                             static_cast<long long>(roundTrip));
  Line line(master, slave, opt.pace, roundTrip);
  installSignals();
  std::printf("%s\n", path.c_str());
  std::fflush(stdout);
  FILE* transcript = opt.transcript.empty() ? nullptr : std::fopen(opt.transcript.c_str(), "a");
  const std::int64_t busyEnd = opt.busyMicros < 0 ? INT64_MAX : nowMicros() + opt.busyMicros;
  std::int64_t nextChatter = nowMicros();
  std::size_t logged = 0;
  std::vector<std::uint8_t> in;
  while (!g_stop) {
    if (g_swap) {
      g_swap = 0;
      radio.swap();
    }
    const bool busy = opt.busyMicros && nowMicros() < busyEnd;
    in.clear();
    line.wait(in, busy ? std::max<std::int64_t>(0, nextChatter - nowMicros()) : -1);
    const std::int64_t arrived = nowMicros();
    for (std::uint8_t c : in) {
      const int rate = radio.rate();
      line.schedule(radio.receive(c), rate, arrived);
    }
    if (busy && nowMicros() >= nextChatter) {
      line.chatter('x', radio.rate());
      nextChatter = nowMicros() + 200;
    }
    line.flushDue();
    writeTranscript(transcript, radio, logged);
  }
  // From here on signals are ignored: a second one must not cut short the sanitizers' leak
  // check at exit, which would then wait for ever.
  itimerval off{};
  setitimer(ITIMER_REAL, &off, nullptr);
  for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGUSR1, SIGALRM}) signal(sig, SIG_IGN);
  if (transcript) std::fclose(transcript);
  ::close(slave);
  ::close(master);
  return 0;
}

}  // namespace
}  // namespace zd418::bussim

int main(int argc, char** argv) { return zd418::bussim::run(argc, argv); }
