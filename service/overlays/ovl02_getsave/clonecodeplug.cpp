// CLONE CODEPLUG: the codeplug held (the master, read first) programmed into other radios of
// the same product line, model and codeplug version, one target after the other, each with
// its own serial number. Before a target is written, and again before its header block, its
// serial number is read again: a radio switched out since it was identified is refused. The
// master's serial number and model come back after every target. The screen (bar 12) offers
// F8 for the next target, F1 help and F10 back to the menu, and tells how each target ended.
#include <algorithm>
#include <array>
#include <string>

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

constexpr int kPopupNoMaster = 11, kPopupComplete = 14, kPopupNotProgrammed = 45;
constexpr int kPopupSwitched = 67, kPopupLine = 68, kPopupModel = 69, kPopupVersion = 70;
constexpr int kPromptTarget = 56;
constexpr int kTitleCol = 21, kLabelCol = 20;
constexpr const char* kVerb = "Cloning";
constexpr const char* kCloned = "Target Radio Programmed OK.";

using Image = std::array<std::uint8_t, 2560>;

// What identifying and cloning a target change, put back when the target is done: the
// master's serial number, model code, model selection and codeplug state.
class Master {
 public:
  Master() : m_serial(cpmain().serial), m_kept(radiostate().keptSerial), m_cpstate(shared().cpstate) {}
  ~Master() {
    cpmain().serial = m_serial;
    radiostate().keptSerial = m_kept;
    m_model.restore();
    modeldec(m_model.code1, m_model.code2);
    shared().cpstate = m_cpstate;
  }
  Master(const Master&) = delete;
  Master& operator=(const Master&) = delete;

 private:
  std::string m_serial, m_kept;
  ModelSelection m_model;
  std::uint8_t m_cpstate;
};

// Identifies the target: true when it is of the master's product line, model and version,
// with its serial number in `serial`; else the mismatch pop-up (or identification's own).
bool target(std::string& serial) {
  const std::uint8_t line = shared().cpimage[kOffCode2], model = shared().cpimage[kOffCode1];
  shared().keycode = kCodeNone;
  identify(groupbar(), true);
  if (shared().keycode == kCodeF10) return false;
  if (radiostate().code2 != line) return showpopup(kPopupLine, 0, groupbar()), false;
  if (radiostate().code1 != model) return showpopup(kPopupModel, 0, groupbar()), false;
  busopen();
  const std::string version = busstate().busstatus ? std::string() : cpverstr();
  serial = busstate().busstatus ? std::string() : rdserial();
  const std::uint16_t status = busstate().busstatus;
  busclose();
  if (status) return errnum(status, groupbar()), false;
  if (version != cpmodel().versionText) return showpopup(kPopupVersion, 0, groupbar()), false;
  return true;
}

bool writerange(const Image& image, std::size_t from, std::size_t to, bool progress) {
  const std::vector<Chunk> plan = chunks(from, to);
  for (std::size_t i = 0; i < plan.size(); ++i) {
    std::copy_n(image.begin() + plan[i].offset, plan[i].count, busstate().busbuf.begin() + 1);
    wrcp(plan[i].offset, plan[i].count);
    if (busstate().busstatus != 0) return false;
    if (progress) transferstep(kVerb, i + 1, plan.size());
  }
  return true;
}

constexpr int kSwitched = -2;  // outcome: the target was switched out (pop-up 67)

// Whether the target on the line is still the one identified (its serial number and version
// read again): 0 when it is, kSwitched when not, else the bus status of the failed read.
int targetcheck() {
  const bool switched = serialsame();
  const std::uint16_t status = busstate().busstatus;  // serialsame gives false on a failure
  return status ? status : switched ? kSwitched : 0;
}

// Writes the encoded image into the target, the header block last after pop-up 14 and a
// second look at the target (a radio switched in while the pop-up waited gets no header).
// 0 when the target was programmed, else the outcome to show once the link is closed (-1:
// shown already).
int write(const Image& image) {
  const std::size_t size = static_cast<std::size_t>(cpsize());
  transferscreen("CLONE CODEPLUG DATA INTO TARGET RADIO", kVerb, chunks(kHeaderEnd, size).size());
  if (!writerange(image, kHeaderEnd, size, true)) return -1;
  showpopup(kPopupComplete, 1, groupbar());
  if (shared().keycode != kCodeF2) return showpopup(kPopupNotProgrammed, 0, groupbar()), -1;
  if (const int again = targetcheck(); again != 0) return again;
  return writerange(image, 0, kHeaderEnd, false) ? 0 : -1;
}

// One target: its serial number into the master, encoded, checked again and written.
void clone() {
  Master master;
  std::string serial;
  if (!target(serial)) return;
  cpmain().serial = serial;
  Image image = shared().cpimage;
  std::int16_t result = 0;
  cpencode(image, result, kEncodeProgram);
  if (result != kCpEncodeOk) {
    if (result > 0) errnum(result, groupbar());
    return;
  }
  busopen();
  int outcome = busstate().busstatus;
  if (outcome == 0) outcome = targetcheck();
  if (outcome == 0) outcome = write(image);
  busclose();
  if (outcome == kSwitched) showpopup(kPopupSwitched, 0, groupbar());
  else if (outcome > 0) errnum(outcome, groupbar());
  else if (outcome == 0) showoutcome(kCloned);
}

// The screen between targets: its title and the master it programs.
void drawscreen() {
  selwindow(kWinWork);
  clrwin();
  const std::string title = "CLONE CODEPLUG DATA INTO TARGET RADIO";
  gotoxy(kTitleCol, 2);
  writestr(title);
  gotoxy(kTitleCol, 3);
  writestr(std::string(title.size(), '\xC4'));
  gotoxy(kLabelCol, 5);
  writestr("Master Serial Number : " + cpmain().serial);
  gotoxy(kLabelCol, 6);
  writestr("Model                : " + cpmain().modeltext);
}

}  // namespace

Next clonecodeplug() {
  if (repeater()) {  // the mode, not the model, rules it out
    popup("Function Not Supported", "In REPEATER Mode.", "", "", 0, groupbar());
    return Next::Again;
  }
  if (shared().cpstate == kCpNone) {
    showpopup(kPopupNoMaster, 0, groupbar());
    return Next::Again;
  }
  Level level = screenlevel(":CLONE", helptopic(3, 5), kBarClone);
  level.show = [] {
    drawscreen();
    showprompt(kPromptTarget);
    getkey(shared().keycode, 7);
  };
  level.keys = {{kCodeF8, [] { return clone(), Next::Again; }}};
  runlevel(level, groupbar());
  return Next::Again;
}

}  // namespace zd418::ovl02
