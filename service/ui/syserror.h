// Critical-error screens: when a file or printer operation fails because the medium is
// write-protected or missing, the program shows its own framed screen and lets the user
// retry (F2) or let the operation fail (F10). An error without a screen of its own (general
// failure and every other code) shows the error details and accepts only F10, which ends the
// program. Only errors that a user can mend at the drive reach these screens; every other
// failure takes the caller's normal error path.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "service/pc/error.h"

namespace zd418 {

// Extended error information of a critical error (as the DOS service reports it).
struct ExtError {
  int code = 0;    // 19 write-protected, 21 not ready, 25 seek, 26 unknown media, 27 sector
                   // not found, 28 out of paper, 31 general failure, ...
  int errclass = 0;
  int action = 0;
  int locus = 0;
};

enum class CritDevice { Disk, Printer };
enum class CritAnswer { Retry, Fail, Terminate };

struct CritState {
  bool installed = false;  // setbreak has run
  ExtError last;           // the error being answered
  bool failed = false;     // the user let the last critical error fail
  bool retry = false, fail = false, terminate = false;  // choices of the current screen
};

// Installs the critical-error handling and switches Ctrl-Break checking off.
void setbreak();
// The extended error information of the error being handled.
ExtError exterror();
// The critical error an errno stands for on a device, or nothing when it has no screen.
std::optional<ExtError> criterror(int err, CritDevice dev);
// Shows the screen for e and waits for an allowed answer. Retry and fail restore the screen;
// terminate restores the video state and throws ProgramExit.
CritAnswer crithandler(const ExtError& e);
// Runs a file or printer operation; while it fails with an error that has a critical-error
// screen (and the handling is installed), the screen asks whether to retry it. Gives back the
// operation's last result.
Error critop(CritDevice dev, const std::function<Error()>& op);
// text + suffix centred on a row of the 50-column error box.
void syserrline(const std::string& text, const std::string& suffix, int row);
// The support line: the company text followed by the support telephone number setting.
std::string supportline(const std::string& text);

}  // namespace zd418
