// PROGRAM CODEPLUG: check the target radio, encode the working model over the image held and
// write it into the radio, the header block last and only after the user confirms and the
// radio on the line is checked once more, so that an interrupted or refused programming
// leaves the radio's old header in place and a radio changed on the cable meanwhile gets none
// of it. In repeater mode each of the two radios is programmed the same way.
#include <algorithm>
#include <array>

#include "service/bus/bus.h"
#include "service/bus/radio.h"
#include "service/codeplug/codeplug.h"
#include "service/codeplug/cpencode.h"
#include "service/codeplug/workmodel.h"
#include "service/keyboard/getkey.h"
#include "service/keyboard/keycode.h"
#include "service/modelfile/model.h"
#include "service/overlays/ovl02_getsave/getsave.h"
#include "service/overlays/ovl02_getsave/screens.h"
#include "service/screen/dwindow.h"
#include "service/screen/window.h"
#include "service/state/shared.h"
#include "service/ui/pop.h"
#include "service/ui/status.h"

namespace zd418::ovl02 {
namespace {

constexpr int kPopupComplete = 14, kPopupNoCodeplug = 15, kPopupNotProgrammed = 45;
constexpr int kPopupAborted = 46, kPopupVersion = 70;
constexpr int kPromptAgain = 18;
constexpr int kErrSerial = 30, kErrModel = 15;
constexpr const char* kVerb = "Programming";
constexpr const char* kProgrammed = "Radio Programmed OK.";

using Image = std::array<std::uint8_t, 2560>;

bool confirmed() {
  showprompt(kPromptAgain);
  getkey(shared().keycode, 7);
  showprompt(0);
  if (shared().keycode == kCodeF8) return true;
  showpopup(kPopupAborted, 0, groupbar());
  return false;
}

// The model of the held codeplug comes back after reading another radio's model code.
struct HeldModel {
  ModelSelection saved;
  ~HeldModel() {
    saved.restore();
    modeldec(shared().cpimage[kOffCode1], shared().cpimage[kOffCode2]);
  }
};

// 0 when the radio on the line takes the codeplug held; else the error number to show (a
// version other than the codeplug's has its own pop-up and gives -1).
int targetcheck() {
  const std::string serial = rdserial();
  if (busstate().busstatus != 0) return busstate().busstatus;
  HeldModel held;
  rdmodel();
  if (busstate().busstatus != 0) return busstate().busstatus;
  if (serial != radiostate().keptSerial) return kErrSerial;
  if (radiostate().code1 != shared().cpimage[kOffCode1] || radiostate().code2 != shared().cpimage[kOffCode2])
    return kErrModel;
  const std::string version = cpverstr();
  if (busstate().busstatus != 0) return busstate().busstatus;
  if (version != cpmodel().versionText) {
    showpopup(kPopupVersion, 0, groupbar());
    return -1;
  }
  return 0;
}

// Writes image[from, to) in chunks; false after a failed request (pop-up 58 shown by wrcp).
bool writerange(const Image& image, std::size_t from, std::size_t to, bool progress) {
  const std::vector<Chunk> plan = chunks(from, to);
  for (std::size_t i = 0; i < plan.size(); ++i) {
    auto& buf = busstate().busbuf;
    std::copy_n(image.begin() + plan[i].offset, plan[i].count, buf.begin() + 1);
    wrcp(plan[i].offset, plan[i].count);
    if (busstate().busstatus != 0) return false;
    if (progress) transferstep(kVerb, i + 1, plan.size());
  }
  return true;
}

// Encodes and writes everything but the header block, then the header on F2 of pop-up 14:
// 0 when the radio was programmed, else the error number to show once the link is closed
// (-1: what went wrong has been shown).
int program(Image& image) {
  std::int16_t result = 0;
  cpencode(image, result, kEncodeProgram);
  if (result != kCpEncodeOk) {
    errnum(result, groupbar());
    return -1;
  }
  const std::size_t size = static_cast<std::size_t>(cpsize());
  transferscreen("PROGRAM CODEPLUG DATA INTO RADIO", kVerb, chunks(kHeaderEnd, size).size());
  if (!writerange(image, kHeaderEnd, size, true)) return -1;
  showpopup(kPopupComplete, 1, groupbar());
  if (shared().keycode != kCodeF2) {
    showpopup(kPopupNotProgrammed, 0, groupbar());
    return -1;
  }
  // The radio may have been changed on the cable while the pop-up waited: the header goes
  // only into the radio that took the rest.
  if (const int again = targetcheck(); again != 0) return again;
  return writerange(image, 0, kHeaderEnd, false) ? 0 : -1;
}

}  // namespace

bool programradio() {
  busopen();
  if (busstate().busstatus != 0) {
    errnum(busstate().busstatus, groupbar());
    return false;
  }
  Image image = shared().cpimage;
  int outcome = targetcheck();
  if (outcome == 0) outcome = program(image);
  busclose();
  selwindow(kWinWork);
  clrwin();
  if (outcome > 0) errnum(outcome, groupbar());
  if (outcome != 0) return false;
  shared().cpimage = image;
  showoutcome(kProgrammed);
  return true;
}

Next programcodeplug() {
  if (!heldpair()) {
    showpopup(kPopupNoCodeplug, 0, groupbar());
    return Next::Again;
  }
  if (!confirmed()) return Next::Again;
  const bool done = repeater() ? programrepeater() : programradio();
  if (done) shared().cpstate = kCpHeld;
  return Next::Again;
}

}  // namespace zd418::ovl02
