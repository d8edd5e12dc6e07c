// The tool as a user meets it: start-up to the shown main window (the target is under 50 ms),
// and a read and a write through the main window's own wiring (serial control, timers) against
// the radio simulator pacing its line at 9600 baud, each compared with its limit, the wire
// time of the bytes that crossed the line (the transfer has no fixed waits; target within
// 1.03). The application object is made in main and counted in the start-up.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <chrono>

#include "link/tests/support/imagefixtures.h"
#include "tools/bench/report.h"
#include "windows/tests/support/radiohost.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kSecondsPerByte = 10.0 / 9600.0;
double g_applicationSeconds = 0;

// Seconds summed over the iterations: start-up, and measured and wire time of read and write.
struct Totals {
  double measured = 0, wire = 0;
  int runs = 0;
  const char* error = nullptr;  // why an iteration was skipped
};
Totals g_startUp, g_transfers[2];  // read, write

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs the event loop, as the program does, until `done` holds or `ms` have passed. (The
// tests' waitFor sleeps between its looks, which would add to every reply's turn-around.)
bool runUntil(const std::function<bool()>& done, int ms) {
  QEventLoop loop;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  look.start(1);
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
  return done();
}

// Bytes the radio sends in answer to each message the simulator records.
std::size_t replyBytes(const std::string& kind) {
  if (kind == "HANDSHAKE") return 8;  // the identification
  if (kind == "READ") return 68;      // the block reply
  if (kind == "END") return 0;
  return 1;  // 0x06
}

// Wire time of a transfer from the simulator's record: the tool's messages up to (not with)
// the end byte, and the radio's answers.
double wireSeconds(const q7test::SimProcess& sim) {
  std::size_t bytes = 0;
  for (const q7test::SimMessage& m : sim.messages()) {
    if (m.kind != "END") bytes += m.hex.size() / 2;
    bytes += replyBytes(m.kind);
  }
  return static_cast<double>(bytes) * kSecondsPerByte;
}

void BM_StartUpToShownWindow(benchmark::State& state) {
  double sum = 0;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    q7test::FormFixture f;
    f.load();
    bool shown = QTest::qWaitForWindowExposed(f.form.get());
    double seconds = secondsSince(start) + g_applicationSeconds;
    if (!shown) state.SkipWithError(g_startUp.error = "the window was not shown");
    sum += seconds;
    g_startUp.measured += seconds;
    g_startUp.runs += shown ? 1 : 0;
  }
  state.counters["seconds_to_shown"] = sum / static_cast<double>(state.iterations());
}

void runTransfer(benchmark::State& state, q7::ToolbarButton button) {
  double ratioSum = 0;
  for (auto _ : state) {
    state.PauseTiming();
    q7::ImageModel radio = q7::test::fullModel(0);
    radio.Form1.Combo1 = radio.Form1.BandIndex = 0;
    q7test::RadioHost s({"--pace"}, q7test::radioMemory(radio));
    state.ResumeTiming();
    Clock::time_point start = Clock::now();
    s.w().Buttons[button]->trigger();
    bool done = runUntil([&] { return s.w().engine().state().TransferDone; }, 30000);
    double elapsed = secondsSince(start);
    state.PauseTiming();
    if (!done || !s.f->msgBox.shown.empty()) {
      state.SkipWithError(g_transfers[button == q7::kBtnWrite ? 1 : 0].error = "the transfer did not succeed");
      return;
    }
    q7test::waitFor([&] { return s.ended(); }, 5000);
    const double wire = wireSeconds(s.sim);
    ratioSum += elapsed / wire;
    Totals& t = g_transfers[button == q7::kBtnWrite ? 1 : 0];
    t.measured += elapsed;
    t.wire += wire;
    t.runs++;
    state.ResumeTiming();
  }
  state.counters["time_over_wire"] = ratioSum / static_cast<double>(state.iterations());
}

void BM_WindowRead(benchmark::State& state) { runTransfer(state, q7::kBtnRead); }
void BM_WindowWrite(benchmark::State& state) { runTransfer(state, q7::kBtnWrite); }

BENCHMARK(BM_StartUpToShownWindow)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowRead)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowWrite)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Without a display the windows are drawn offscreen, as in the tests.
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  Clock::time_point start = Clock::now();
  q7test::app();
  g_applicationSeconds = secondsSince(start);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  benchreport::Report report;
  if (g_startUp.error) report.failed("q7310prog window shown", g_startUp.error);
  else if (g_startUp.runs > 0) report.under("q7310prog window shown", g_startUp.measured / g_startUp.runs, 0.050);
  const char* names[] = {"q7310prog window read", "q7310prog window write"};
  for (int i = 0; i < 2; ++i) {
    const Totals& t = g_transfers[i];
    if (t.error) report.failed(names[i], t.error);
    else if (t.runs > 0) report.ratio(names[i], t.measured / t.runs, {{"wire", t.wire / t.runs}}, 1.03);
  }
  return report.exitCode();
}
