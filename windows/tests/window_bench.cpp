// The tool as a user meets it: start-up to the shown main window (the target is under 1 s),
// and a read and a write through the main window's own wiring (serial control, timers) against
// the radio simulator pacing its line at 9600 baud, each reported as the transfer's time
// (start to end byte) over the wire time of the bytes that crossed the line (target at most
// 1.05). The application object is made in main and counted in the start-up.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <chrono>

#include "link/tests/support/imagefixtures.h"
#include "windows/tests/support/radiohost.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kSecondsPerByte = 10.0 / 9600.0;
double g_applicationSeconds = 0;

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
    if (!shown) state.SkipWithError("the window was not shown");
    sum += seconds;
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
      state.SkipWithError("the transfer did not succeed");
      return;
    }
    q7test::waitFor([&] { return s.ended(); }, 5000);
    ratioSum += elapsed / wireSeconds(s.sim);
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
  return 0;
}
