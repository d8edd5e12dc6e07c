// A full read and a full write against the radio simulator pacing its line at 9600 baud.
// Each compares the transfer's time (start command to end byte) with its limit, the wire
// time of the bytes that crossed the line meanwhile, both directions (the transfer has no
// fixed waits); 1.0 would be a line never idle. The target is within 1.03 of the limit.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "link/serialport.h"
#include "link/tests/support/fakehost.h"
#include "link/tests/support/portpump.h"
#include "link/tests/support/simprocess.h"
#include "link/transfer.h"
#include "tools/bench/report.h"

namespace {

using namespace std::chrono_literals;
using q7test::Bytes;

constexpr double kSecondsPerByte = 10.0 / 9600.0;

// Measured and wire seconds summed over the iterations of each transfer.
struct Totals {
  double measured = 0, wire = 0;
  int runs = 0;
  const char* error = nullptr;  // why an iteration was skipped
};
Totals g_totals[2];  // read, write

void runTransfer(benchmark::State& state, bool write) {
  double ratioSum = 0;
  for (auto _ : state) {
    state.PauseTiming();
    q7test::SimProcess sim({"--pace"}, q7test::patternMemory());
    q7::SerialPort port;
    if (!sim.running() || port.open(sim.slavePath())) {
      g_totals[write ? 1 : 0].error = "no simulator";
      state.SkipWithError("no simulator");
      return;
    }
    q7test::FakeHost host;
    host.image = q7test::patternImageHex();
    std::size_t sentBytes = 0;
    host.onWrite = [&](const Bytes& b) {
      sentBytes += b.size();
      port.write(b);
    };
    q7::TransferEngine engine(host);
    std::size_t receivedBytes = 0;
    q7test::PortPump pump(port, engine);
    auto ended = [&] { return !host.sent.empty() && host.sent.back() == Bytes{0x45}; };
    state.ResumeTiming();
    auto start = std::chrono::steady_clock::now();
    if (write) engine.Form1_mnuwriteFre_Click();
    else engine.Form1_mnureadFre_Click();
    bool done = pump.until(ended, 30s, &receivedBytes);
    double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    if (!done) {
      g_totals[write ? 1 : 0].error = "transfer did not end";
      state.SkipWithError("transfer did not end");
      return;
    }
    double wire = static_cast<double>(sentBytes - 1 + receivedBytes) * kSecondsPerByte;
    ratioSum += elapsed / wire;
    Totals& t = g_totals[write ? 1 : 0];
    t.measured += elapsed;
    t.wire += wire;
    t.runs++;
    state.ResumeTiming();
  }
  state.counters["time_over_wire"] = ratioSum / static_cast<double>(state.iterations());
}

void BM_ReadTransfer(benchmark::State& state) { runTransfer(state, false); }
void BM_WriteTransfer(benchmark::State& state) { runTransfer(state, true); }

BENCHMARK(BM_ReadTransfer)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteTransfer)->Iterations(3)->Unit(benchmark::kMillisecond);

// How this program was compiled, from the compiler's own macros. The library's warning
// "Library was built as DEBUG" speaks of Google Benchmark as Debian builds it (without
// NDEBUG), not of this code, so the report says both.
std::string buildText() {
#ifdef __OPTIMIZE__
  std::string text = "this program optimised";
#else
  std::string text = "this program not optimised";
#endif
#ifdef NDEBUG
  text += ", assertions off";
#else
  text += ", assertions on";
#endif
  return text + "; a \"built as DEBUG\" warning is about the Google Benchmark library";
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::AddCustomContext("build", buildText());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  benchreport::Report report;
  const char* names[] = {"q7310prog engine read", "q7310prog engine write"};
  for (int i = 0; i < 2; ++i)
    if (g_totals[i].error) report.failed(names[i], g_totals[i].error);
    else if (g_totals[i].runs > 0)
      report.ratio(names[i], g_totals[i].measured / g_totals[i].runs, {{"wire", g_totals[i].wire / g_totals[i].runs}},
                   1.03);
  return report.exitCode();
}
