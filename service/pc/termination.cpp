// The termination note set by the signal handlers.
#include "service/pc/termination.h"

#include <csignal>
#include <initializer_list>

#include "service/pc/clock.h"

namespace zd418 {
namespace {

volatile std::sig_atomic_t g_signal = 0;
bool g_installed = false;

extern "C" void noteSignal(int sig) { g_signal = sig; }

}  // namespace

void installTerminationHandlers() {
  if (g_installed) return;
  g_installed = true;
  struct sigaction sa {};
  sa.sa_handler = noteSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a blocking wait returns and sees the note
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) sigaction(sig, &sa, nullptr);
}

int terminationSignal() { return g_signal; }

bool sleepUnlessEnding(Clock& clock, std::int64_t micros) {
  constexpr std::int64_t kStep = 20000;  // a signal cuts the wait short by at most this
  for (std::int64_t left = micros; left > 0; left -= kStep) {
    if (g_signal != 0) return false;
    clock.sleepMicros(left < kStep ? left : kStep);
  }
  return g_signal == 0;
}

}  // namespace zd418
