// GET FILE: pick a radio in the archive browser, read its data file and decode it (in
// repeater mode both radios of the repeater).
#include <array>

#include "service/archive/arcdata.h"
#include "service/bus/radio.h"
#include "service/keyboard/keycode.h"
#include "service/overlays/ovl02_getsave/getsave.h"
#include "service/overlays/ovl02_getsave/screens.h"
#include "service/state/shared.h"
#include "service/ui/keybar.h"
#include "service/ui/status.h"

namespace zd418::ovl02 {
namespace {

constexpr int kMsgNotFound = 28;

}  // namespace

Next getfile() {
  if (!changedok()) return Next::Again;
  std::string name;
  browsearchive(indexname(), name, 0, groupbar(), ":GET FILE");
  if (shared().escflag) return Next::Leave;
  shared().keycode = kCodeNone;
  if (name.empty()) return Next::Again;
  std::array<std::uint8_t, 2560> first{}, second{};
  const int got = arcget(first, second, joinpath(archivedir(modepath()), name));
  keybar(groupbar());
  if (got != 0) {
    showmsg(false, false, kMsgNotFound);
    return Next::Again;
  }
  if (repeater()) {
    decodepair(first, second);  // the TRANSMIT radio first
    return Next::Again;
  }
  rominfoimg(first);
  decodeheld(first);
  return Next::Again;
}

}  // namespace zd418::ovl02
