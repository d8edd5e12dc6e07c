// Carries port input to the engine in a poll loop with a deadline.
#include "link/tests/support/portpump.h"

#include <poll.h>

#include "link/commevents.h"

namespace q7test {

// Waits in poll, reads what has arrived and hands it to the engine until the condition holds. The
// condition is tested before the deadline, so one that already holds succeeds even with no time
// left.
bool PortPump::until(const std::function<bool()>& done, std::chrono::milliseconds limit,
                     std::size_t* received) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{m_port.descriptor(), POLLIN, 0};
    // Waits at most 50 ms, so a timeout or interrupted poll soon leads to a new look at both
    // condition and deadline.
    if (poll(&p, 1, static_cast<int>(std::min<long>(left.count(), 50))) <= 0) continue;
    std::vector<q7::LineEvent> events;
    if (m_port.readAvailable(events)) return false;
    q7::notifyLineEvents(events, [&](int commEvent, std::span<const std::uint8_t> input) {
      m_engine.Form1_MSComm1_OnComm(commEvent, input);
      if (received != nullptr) *received += input.size();
    });
  }
  return true;
}

}  // namespace q7test
