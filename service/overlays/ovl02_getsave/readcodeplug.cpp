// READ CODEPLUG: identify the radio, read its codeplug in chunks and decode it. In repeater
// mode a generic repeater's two radios are read one after the other.
#include <array>

#include "service/bus/bus.h"
#include "service/bus/radio.h"
#include "service/keyboard/keycode.h"
#include "service/overlays/ovl02_getsave/getsave.h"
#include "service/overlays/ovl02_getsave/screens.h"
#include "service/state/shared.h"
#include "service/ui/enter.h"
#include "service/ui/pop.h"
#include "service/ui/uistate.h"

namespace zd418::ovl02 {
namespace {

constexpr const char* kVerb = "Reading";
constexpr std::size_t kReplyData = 7;  // first byte read in the bus buffer

// Reads the whole codeplug over an open link; false at the first failing request.
bool readall(std::span<std::uint8_t> image) {
  const std::vector<Chunk> plan = chunks(0, image.size());
  transferscreen("READ CODEPLUG DATA FROM RADIO", kVerb, plan.size());
  for (std::size_t i = 0; i < plan.size(); ++i) {
    rdcp(plan[i].offset, plan[i].count);
    if (busstate().busstatus != 0) return false;
    const auto& buf = busstate().busbuf;
    std::copy_n(buf.begin() + kReplyData, plan[i].count, image.begin() + plan[i].offset);
    transferstep(kVerb, i + 1, plan.size());
  }
  return true;
}

// A read that leaves nothing held leaves no model on the header either (identifying the radio
// put its model there).
void forgetModelUnlessHeld() {
  if (shared().cpstate != kCpNone) return;
  uistate().headerModel.clear();
  modelhdr();
}

}  // namespace

bool readradio(std::vector<std::uint8_t>& image) {
  shared().keycode = kCodeNone;
  identify(groupbar(), true);
  if (shared().keycode == kCodeF10) return false;
  image.assign(static_cast<std::size_t>(cpsize()), 0);
  busopen();
  if (busstate().busstatus != 0) {
    errnum(busstate().busstatus, groupbar());
    return false;
  }
  const bool read = readall(image);
  const std::uint16_t status = busstate().busstatus;
  busclose();
  if (!read) errnum(status, groupbar());
  return read;
}

Next readcodeplug() {
  if (!changedok()) return Next::Again;
  Next next = Next::Again;
  if (repeater()) {
    next = readrepeater();
  } else {
    std::vector<std::uint8_t> image;
    if (readradio(image)) decodeheld(image);
  }
  forgetModelUnlessHeld();
  return next;
}

}  // namespace zd418::ovl02
