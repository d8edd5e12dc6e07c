// A whole READ and a whole PROGRAM through the GET/SAVE screen against the bus radio
// simulator pacing every character at the line rate, at 952 and at 7680 baud, for a
// 2560-byte codeplug. READ is identify, connect, the codeplug in 128-byte requests,
// disconnect and decode; PROGRAM is the F8 confirmation, connect, the target check, the
// encode, the writes with the header block last, and disconnect. For each the elapsed time
// is divided by the wire time of every character the bus carried (from the simulator's
// transcript: each request once, its echo being the same character on the bus, and each
// reply; 10 bits a character at the rate in force). The prescribed waits (500 ms after every
// close command, 1000 ms at the end of a decode) are no wire time; the second ratio leaves
// them out. Target: 1.10.
//
//   bench_service_getsave_bench [--fast-only]   (7680 baud alone)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "service/bus/bus.h"
#include "service/bus/radio.h"
#include "service/codeplug/workmodel.h"
#include "service/keyboard/keycode.h"
#include "service/overlays/ovl02_getsave/entry.h"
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

namespace zd418 {
namespace {

constexpr int kBitsPerChar = 10;

// Wire seconds of the transcript lines from line `from` on; closes counts the close commands
// and written the codeplug bytes written.
double wireSeconds(const std::vector<std::string>& transcript, std::size_t from, int& closes, std::size_t& written) {
  double seconds = 0;
  closes = 0;
  written = 0;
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
    seconds += static_cast<double>((requestChars + replyChars) * kBitsPerChar) / rate;
    closes += op == "23";
    if (op == "59") written += dataBytes - 1;
  }
  return seconds;
}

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
  SystemClock real;
  std::int64_t next = 0;
  // Function keys a little after each other, after whatever the clock of the keys shows.
  void keys(std::initializer_list<int> fkeys) {
    next = std::max(next, keyClock.nowMicros());
    for (int k : fkeys) term.pushKey(functionKey(k), next += 10000);
  }
};

bool runRate(int baud) {
  resetContext();
  test::TempDrive drive;
  Run run;
  platform().terminal = &run.term;
  platform().clock = &run.real;
  platform().drives.setDrive('C', drive.folder(), true);
  colordefs();
  cfgdefaults();
  test::codeplugModels().write(drive.path("ZD418.MDF"));
  if (!memalloc()) return false;
  bindscreens();
  framestate().help = [](int, int) {};
  // The three modes of the small test codeplug on the large-memory model: 2560 bytes.
  test::CodeplugPlan plan = test::smallPlan();
  plan.large = true;
  plan.code1 = 0x02;  // ZD418-LARGE of the test models: large memory and nothing else
  const std::vector<std::uint8_t> image = test::buildCodeplug(plan);
  const std::string file = drive.path("cp.bin");
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), image.size());
  test::BusSim sim(TEST_BIN_DIR, {"--pace", "--codeplug", file});
  if (sim.path().empty()) {
    std::printf("%5d baud: the simulator did not start\n", baud);
    return false;
  }
  platform().settings.set("COM1", sim.path());
  if (Error e = uartinit(kSlowBaud, kBusLineControl)) {
    std::printf("%5d baud: %s\n", baud, e.text().c_str());
    return false;
  }
  radiostate().fastbit = baud == kFastBaud ? 1 : 0;
  const char* names[] = {"READ", "PROGRAM"};
  bool ok = true;
  for (int step = 0; step < 2 && ok; ++step) {
    if (step == 0) run.keys({2, 10});
    else run.keys({8, 8, 2, 10});
    const std::size_t before = sim.transcript().size();
    const std::size_t frames = run.term.frames().size();
    const auto start = std::chrono::steady_clock::now();
    getsave(3);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    int closes = 0;
    std::size_t written = 0;
    const double wire = wireSeconds(settled(sim), before, closes, written);
    ok = shared().cpstate == kCpHeld && run.term.keysLeft() == 0 && (step == 0 || written == image.size());
    if (!ok) {
      std::printf("  codeplug state %d, %zu keys left, %zu codeplug bytes written\n", shared().cpstate,
                  run.term.keysLeft(), written);
      tell(run.term, frames);
    }
    const double waits = 0.5 * closes + (step == 0 ? 1.0 : 0.0);
    std::printf("%5d baud %-7s: %.3f s for %.3f s on the wire: ratio %.3f; without %.1f s of prescribed waits "
                "%.3f (target 1.10)%s\n",
                baud, names[step], elapsed, wire, elapsed / wire, waits, (elapsed - waits) / wire,
                ok ? "" : "  FAILED");
  }
  uartrest();
  return ok;
}

}  // namespace
}  // namespace zd418

int main(int argc, char** argv) {
  const bool fastOnly = argc > 1 && std::string(argv[1]) == "--fast-only";
  std::printf("GET/SAVE READ and PROGRAM of a 2560-byte codeplug through the screen, simulator pacing at the line rate\n");
  bool ok = fastOnly || zd418::runRate(zd418::kSlowBaud);
  ok = zd418::runRate(zd418::kFastBaud) && ok;
  return ok ? 0 : 1;
}
