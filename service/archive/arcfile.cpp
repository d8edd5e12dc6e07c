// Archive file steps over the program's DOS drives and the host file operations.
#include "service/archive/arcfile.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>

#include "service/archive/archive.h"
#include "service/pc/platform.h"
#include "service/state/shared.h"
#include "service/state/userport.h"

namespace zd418::arcfile {
bool hostPath(std::string_view dosPath, std::string& host, int& err) {
  Error e = platform().drives.resolve(dosPath, host);
  if (!e) return true;
  err = e.sysErrno != 0 ? e.sysErrno : ENOENT;
  return false;
}

void showmsg(int n) { userport().message(n); }
void messageArea(const std::string& line1, const std::string& line2) {
  userport().messageText(line1, line2);
}

bool repeater() { return shared().repeatermode != 0; }

}  // namespace zd418::arcfile
