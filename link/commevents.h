// What a read of the serial line brought, as the serial control's notifications: each run of
// received bytes one receive notification, each break a break notification, in line order.
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "link/serialport.h"
#include "link/transfer.h"

namespace q7 {

using CommNotify = std::function<void(int commEvent, std::span<const std::uint8_t> input)>;

inline void notifyLineEvents(const std::vector<LineEvent>& events, const CommNotify& notify) {
  for (const LineEvent& ev : events) {
    if (ev.kind == LineEvent::Kind::Break) notify(kCommEventBreak, {});
    else notify(kCommEventReceive, ev.bytes);
  }
}

}  // namespace q7
