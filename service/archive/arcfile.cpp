// Archive file steps over the program's DOS drives and the host file operations.
#include "service/archive/arcfile.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>

#include "service/archive/archive.h"
#include "service/bus/bus.h"
#include "service/pc/platform.h"
#include "service/state/shared.h"
#include "service/ui/keybar.h"
#include "service/ui/status.h"
#include "service/ui/uistate.h"

namespace zd418::arcfile {
bool hostPath(std::string_view dosPath, std::string& host, int& err) {
  Error e = platform().drives.resolve(dosPath, host);
  if (!e) return true;
  err = e.sysErrno != 0 ? e.sysErrno : ENOENT;
  return false;
}

namespace {
ArchiveHooks& hooks() { return archivestate().hooks; }
}  // namespace

void keybar(int bar) { hooks().keybar ? hooks().keybar(bar) : zd418::keybar(bar); }
void showmsg(int n) { hooks().showmsg ? hooks().showmsg(false, false, n) : zd418::showmsg(false, false, n); }
void showprompt(int n) { hooks().showprompt ? hooks().showprompt(n) : zd418::showprompt(n); }

void messageArea(const std::string& line1, const std::string& line2) {
  if (hooks().messageArea) return hooks().messageArea(line1, line2);
  uistate().msgbuf = {line1, line2};
  zd418::showmsg(false, false, -1);
}

void delay(std::uint16_t ms) { hooks().delay ? hooks().delay(ms) : busdelay(ms); }

void errorReport(const std::string& text) {
  if (hooks().errorReport) return hooks().errorReport(text);
  std::fprintf(stderr, "%s\n", text.c_str());
}

bool repeater() { return shared().repeatermode != 0; }

}  // namespace zd418::arcfile
