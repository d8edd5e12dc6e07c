// A whole READ and a whole PROGRAM through the GET/SAVE screen against the bus radio
// simulator pacing every character at the line rate, at 952 and at 7680 baud, for a 512-byte
// and a 2560-byte codeplug. READ is identify, connect, the codeplug in 128-byte requests,
// disconnect and decode; PROGRAM is the F8 confirmation, connect, the target check, the
// encode, the writes with the header block last, and disconnect. Each is compared with its
// limit, the least time the bus allows: the wire time of every character the bus carried
// (from the simulator's transcript: each request once, its echo being the same character on
// the bus, and each reply; 10 bits a character at the rate in force), the quiet gap of 35
// half-bit ticks before every request, and the waits the program makes by the clock (500 ms
// after every close command, 1000 ms at the end of a decode, timed messages). Targets: READ
// within 1.01 of its limit, PROGRAM within 1.04.
//
//   bench_service_getsave_bench [--fast-only]   (7680 baud alone)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "service/bus/bus.h"
#include "service/bus/radio.h"
#include "service/codeplug/workmodel.h"
#include "service/keyboard/keycode.h"
#include "service/overlays/ovl02_getsave/entry.h"
#include "service/overlays/ovl02_getsave/screens.h"
#include "service/overlays/ovl11_common/frame.h"
#include "service/pc/clock.h"
#include "service/pc/headless_terminal.h"
#include "service/pc/platform.h"
#include "service/pc/settings.h"
#include "service/program/context.h"
#include "service/program/wiring.h"
#include "service/state/config.h"
#include "service/state/shared.h"
#include "service/tests/support/bussim_process.h"
#include "service/tests/support/codeplug_fixture.h"
#include "service/tests/support/temp_drive.h"
#include "tools/bench/report.h"

namespace zd418 {
namespace {

constexpr int kBitsPerChar = 10;

// What the bus carried from transcript line `from` on: wire seconds, quiet-gap seconds,
// close commands and codeplug bytes written.
struct Carried {
  double wire = 0, quiet = 0;
  int closes = 0;
  std::size_t written = 0;
};

Carried carried(const std::vector<std::string>& transcript, std::size_t from) {
  Carried c;
  for (std::size_t n = from; n < transcript.size(); ++n) {
    std::istringstream f(transcript[n]);
    int rate = 0;
    std::string op, len, addr, data, arrow, replyOp, replyData;
    f >> rate >> op >> len >> addr >> data;
    if (data == "->") {
      data.clear();
      arrow = "->";
    } else {
      f >> arrow;
    }
    f >> replyOp >> replyData;
    if (rate == 0) continue;
    // The logged data may be cut short; the length field gives the data bytes a request
    // carries (none for a read).
    const std::size_t dataBytes = op == "79" ? 0 : std::stoul(len, nullptr, 16);
    const std::size_t requestChars = 2 * (dataBytes + 6) + 1;
    const std::size_t replyChars = 1 + 10 + 2 * (replyData.size() / 2 + 1);
    c.wire += static_cast<double>((requestChars + replyChars) * kBitsPerChar) / rate;
    c.quiet += static_cast<double>(busTiming(rate).ticksToMicros(kQuietTicks)) / 1e6;
    c.closes += op == "23";
    if (op == "59") c.written += dataBytes - 1;
  }
  return c;
}

// The real clock, counting the time the program waits on it.
class CountingClock final : public Clock {
 public:
  std::int64_t nowMicros() override { return m_real.nowMicros(); }
  void sleepMicros(std::int64_t us) override {
    if (us > 0) m_slept += us;
    m_real.sleepMicros(us);
  }
  std::time_t wallTime() override { return m_real.wallTime(); }
  double sleptSeconds() const { return static_cast<double>(m_slept) / 1e6; }

 private:
  SystemClock m_real;
  std::int64_t m_slept = 0;
};

// The transcript once its last line is a close command (the simulator logs a request after
// its reply has gone).
std::vector<std::string> settled(const test::BusSim& sim) {
  std::vector<std::string> t;
  for (int i = 0; i < 50; ++i) {
    t = sim.transcript();
    if (!t.empty() && t.back().find(" 23 ") != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return t;
}

// What the screen showed in its message, prompt and pop-up rows since frame `from`.
void tell(const HeadlessTerminal& term, std::size_t from) {
  std::vector<std::string> seen;
  for (std::size_t i = from; i < term.frames().size(); ++i)
    for (int r : {2, 4, 12, 13, 14, 15}) {
      auto row = term.frames()[i].rowText(r - 1);
      std::string text(row.begin(), row.end());
      if (text.find_first_not_of(' ') == std::string::npos) continue;
      if (std::find(seen.begin(), seen.end(), text) == seen.end()) seen.push_back(text);
    }
  for (const std::string& t : seen) std::printf("  | %s\n", t.c_str());
}

struct Run {
  FakeClock keyClock;
  HeadlessTerminal term{keyClock};
  CountingClock real;
  std::int64_t next = 0;
  // Function keys a little after each other, after whatever the clock of the keys shows.
  void keys(std::initializer_list<int> fkeys) {
    next = std::max(next, keyClock.nowMicros());
    for (int k : fkeys) term.pushKey(functionKey(k), next += 10000);
  }
};

// READ, then PROGRAM of what was read, of one codeplug size at one rate.
void runCase(int baud, bool large, benchreport::Report& report) {
  const std::string label = std::to_string(baud) + " baud " + (large ? "2560" : "512") + " bytes ";
  resetContext();
  test::TempDrive drive;
  Run run;
  platform().terminal = &run.term;
  platform().clock = &run.real;
  platform().drives.setDrive('C', drive.folder(), true);
  colordefs();
  cfgdefaults();
  test::codeplugModels().write(drive.path("ZD418.MDF"));
  if (!memalloc()) return report.failed(label, "no working model");
  bindscreens();
  framestate().help = [](int, int) {};
  // The three modes of the small test codeplug, on the small model or on the large-memory
  // one (ZD418-LARGE of the test models: large memory and nothing else).
  test::CodeplugPlan plan = test::smallPlan();
  if (large) {
    plan.large = true;
    plan.code1 = 0x02;
  }
  const std::vector<std::uint8_t> image = test::buildCodeplug(plan);
  std::string failure;
  const auto sim = test::startPacedSim(drive.path("cp.bin"), image, failure);
  if (!sim) return report.failed(label, failure);
  radiostate().fastbit = baud == kFastBaud ? 1 : 0;
  const char* names[] = {"READ", "PROGRAM"};
  const double targets[] = {1.01, 1.04};
  for (int step = 0; step < 2; ++step) {
    if (step == 0) run.keys({2, 10});
    else run.keys({8, 8, 2, 10});
    const std::size_t before = sim->transcript().size();
    const std::size_t frames = run.term.frames().size();
    const double sleptBefore = run.real.sleptSeconds();
    const auto start = std::chrono::steady_clock::now();
    ovl02::getsaveentry(3);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double waits = run.real.sleptSeconds() - sleptBefore;
    const Carried c = carried(settled(*sim), before);
    const bool ok = shared().cpstate == kCpHeld && run.term.keysLeft() == 0 && (step == 0 || c.written == image.size());
    if (!ok) {
      std::printf("  codeplug state %d, %zu keys left, %zu codeplug bytes written\n", shared().cpstate,
                  run.term.keysLeft(), c.written);
      tell(run.term, frames);
      report.failed(label + names[step], "the transfer did not succeed");
      break;
    }
    report.ratio(label + names[step], elapsed, {{"wire", c.wire}, {"quiet gaps", c.quiet}, {"waits", waits}},
                 targets[step]);
  }
  uartrest();
}

}  // namespace
}  // namespace zd418

int main(int argc, char** argv) {
  const bool fastOnly = argc > 1 && std::string(argv[1]) == "--fast-only";
  std::printf("GET/SAVE READ and PROGRAM through the screen, simulator pacing at the line rate\n");
  benchreport::Report report;
  for (bool large : {false, true}) {
    if (!fastOnly) zd418::runCase(zd418::kSlowBaud, large, report);
    zd418::runCase(zd418::kFastBaud, large, report);
  }
  return report.exitCode();
}
