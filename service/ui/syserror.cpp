// Critical-error screens and the errno mapping that raises them.
#include "service/ui/syserror.h"

#include <cerrno>

#include "service/keyboard/getkey.h"
#include "service/keyboard/keycode.h"
#include "service/pc/platform.h"
#include "service/state/programexit.h"
#include "service/screen/color.h"
#include "service/screen/outline.h"
#include "service/screen/videostate.h"
#include "service/screen/window.h"
#include "service/state/config.h"
#include "service/texts/inttostr.h"
#include "service/ui/uistate.h"
#include "service/state/dos.h"

namespace zd418 {
namespace {

// Turns certain system errors into a full error box and lets the user choose what happens next.
// critop runs an operation, criterror maps its errno to an error record, and crithandler shows the
// box and waits for a key, after which critop runs the operation again or hands the error back.
// The flags in the shared CritState connect drawing and key handling: drawScreen sets which
// answers are allowed and crithandler obeys them.
constexpr int kBoxWidth = 50;
constexpr int kRed = 4;
constexpr int kGeneralFailure = 31;

// DOS extended error classes, actions and loci used for the mapped errors.
constexpr int kClassMedia = 11, kActionUser = 7, kLocusBlock = 2, kLocusSerial = 5;

struct RetryScreen {
  int code;
  const char* rows[3];
};

// A code listed here gets a box offering F2 and F10; any other code gets the details screen, which
// only ends the program. Both codes that criterror produces, 19 and 21, are listed.
constexpr RetryScreen kRetryScreens[] = {
    {19, {"Attempt to Write to WRITE PROTECTED Disk !!",
          "Remove Write Protect Tab And Re-Insert Disk Into", "Disk Drive. When Ready"}},
    {21, {"Disk Drive Not Ready !!", "Insert Disk Into Appropriate Disk Drive.", "When Ready"}},
    {25, {"Head Seek Error !!", "Retry Operation or Continue", "When Ready"}},
    {26, {"Unknown Disk Type !!", "Insert a FORMATTED Disk Into Disk Drive.", "When Ready"}},
    {27, {"Sector Not Found !!", "Insert a FORMATTED Disk Into Disk Drive.", "When Ready"}},
    {28, {"Printer Out Of Paper !!", "Load Paper into Printer.", "When Ready"}},
};

const RetryScreen* retryScreen(int code) {
  for (const RetryScreen& s : kRetryScreens)
    if (s.code == code) return &s;
  return nullptr;
}

void openBox() {
  errbox(14, 9, 66, 20);
  setcolor(config().color(kColorHigh), kRed);
  clrwin();
}

void drawDetails(const ExtError& e) {
  syserrline("Record The Error Code, Class, & Locus And", "", 2);
  syserrline(supportline("Contact Vorsel Products Services"), "", 3);
  syserrline("Error Class - ", inttostr(e.errclass, 4, ' '), 6);
  syserrline("Recommended Action - ", inttostr(e.action, 4, ' '), 7);
  syserrline("Locus - ", inttostr(e.locus, 4, ' '), 8);
  syserrline("Press F10 to Return to DOS", "", 9);
}

// Sets either retry and fail together or terminate alone, so F10 has one meaning on each screen.
// It only turns flags on, which is why crithandler clears them first.
void drawScreen(const ExtError& e, CritState& s) {
  openBox();
  const RetryScreen* r = retryScreen(e.code);
  syserrline(e.code == kGeneralFailure ? "     General System Failure !!     "
                                       : "A System Error Has Been Encountered",
             "", 1);
  syserrline("  <----------------------------------->  ", "", 2);
  syserrline("Error Code - ", inttostr(e.code, 3, ' '), 4);
  if (r) {
    for (int i = 0; i < 3; ++i) syserrline(r->rows[i], "", 6 + i);
    syserrline("Press F2-Retry or F10-Abort Operation", "", 9);
    s.retry = s.fail = true;
  } else {
    drawDetails(e);
    s.terminate = true;
  }
}

}  // namespace

// Until installed is set, critop returns errors to its caller without showing a box.
void setbreak() {
  uistate().crit.installed = true;
  breakoff();
}

// The record stays after the box has closed, until the next critical error replaces it.
ExtError exterror() { return uistate().crit.last; }

// An errno without a mapping yields nullopt, and critop then passes the error on without a box.
// The device changes only the locus, 5 for the printer and 2 otherwise.
std::optional<ExtError> criterror(int err, CritDevice dev) {
  int locus = dev == CritDevice::Printer ? kLocusSerial : kLocusBlock;
  switch (err) {
    case EROFS: return ExtError{19, kClassMedia, kActionUser, locus};
    case ENOMEDIUM:
    case ENXIO: return ExtError{21, kClassMedia, kActionUser, locus};
    default: return std::nullopt;
  }
}

std::string supportline(const std::string& text) {
  return text + " " + platform().settings.supportPhone();
}

void syserrline(const std::string& text, const std::string& suffix, int row) {
  // The suffix is joined on before cutting and centring, so both parts move as one text. "Error
  // Code - " with a three-wide number is 16 characters and starts at column 26 - 8 = 18.
  std::string line = (text + suffix).substr(0, kBoxWidth);
  gotoxy(kBoxWidth / 2 + 1 - static_cast<int>(line.size()) / 2, row);
  writestr(line);
}

CritAnswer crithandler(const ExtError& e) {
  CritState& s = uistate().crit;
  s.last = e;
  s.retry = s.fail = s.terminate = false;
  s.failed = false;
  drawScreen(e, s);
  for (;;) {
    // The key goes into a local variable, so the shared key code keeps what the interrupted code
    // had read.
    std::uint8_t key = kCodeNone;
    getkey(key, 7);
    if (key == kCodeF2 && s.retry) {
      restscreen();
      return CritAnswer::Retry;
    }
    if (key == kCodeF10 && s.terminate) {
      // The video state is put back before the exception leaves, as no code after the throw runs
      // here.
      videorest();
      throw ProgramExit{kExitTerminated};
    }
    if (key == kCodeF10 && s.fail) {
      restscreen();
      // Set only when the user gives up; after a retry it stays false, and the next critical error
      // clears it.
      s.failed = true;
      return CritAnswer::Fail;
    }
    beep();
  }
}

// Repeats op for as long as the user answers Retry, with no upper limit, so op must be fit to run
// from its start several times. The result returned is the one from the last run. Success, errors
// of another kind and unmapped errno values return at once.
Error critop(CritDevice dev, const std::function<Error()>& op) {
  for (;;) {
    Error result = op();
    if (!result || result.kind != ErrorKind::System || !uistate().crit.installed) return result;
    std::optional<ExtError> e = criterror(result.sysErrno, dev);
    if (!e) return result;
    if (crithandler(*e) != CritAnswer::Retry) return result;
  }
}

}  // namespace zd418
