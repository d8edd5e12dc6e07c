// ARCHIVE FILES For A Specified Disk (bar 4): "Archive Path: " and the archive folder of the
// mode; F2 edits it (in memory only), F8 opens its index and prints every record.
#include <string>

#include "service/archive/arcindex.h"
#include "service/forms/wrtpath.h"
#include "service/keyboard/getkey.h"
#include "service/keyboard/keycode.h"
#include "service/overlays/ovl05_print/screens.h"
#include "service/overlays/ovl05_print/printrun.h"
#include "service/overlays/ovl05_print/reports.h"
#include "service/overlays/ovl11_common/frame.h"
#include "service/screen/color.h"
#include "service/screen/window.h"
#include "service/state/config.h"
#include "service/state/diskhelp.h"
#include "service/state/shared.h"
#include "service/ui/status.h"

namespace zd418::ovl05 {
namespace {

constexpr int kRowPath = 5, kPathCol = 15;  // the 64-character folder ends at the work area's edge


std::string folder() {
  std::string t;
  strtoc(config().pathText(modearchivepath()), t);
  return t;
}

void draw() {
  clrwin();
  colortext();
  gotoxy(1, kRowPath);
  writestr("Archive Path: ");
  colorhigh();
  std::string f = folder();
  f.resize(kPathWidth, ' ');
  gotoxy(kPathCol, kRowPath);
  writestr(f);
  colortext();
}

Next changeArchive() {
  std::string dir = folder();
  wrtpathscreen(dir, kPathCol, kRowPath, kArchiveFilesBar, helptopic(5, 6));
  config().setPath(modearchivepath(), dir);
  draw();
  return Next::Again;
}

Next printArchive() {
  int result = 0, last = 0;
  std::string full;
  const char* name = shared().repeatermode ? kRepeaterIndexName : kRadioIndexName;
  arcopenlist(result, last, name, full, folder());
  // Only a result of 0 starts a print run. The report captures last by reference, which holds
  // because printrun calls it before returning.
  if (result == 0) printrun([&] { printArchiveList(folder(), last); }, kArchiveFilesBar);
  return Next::Again;
}

}  // namespace

void archivefiles(int bar) {
  Level level = screenlevel(":ARCHIVE FILES", helptopic(5, 6), kArchiveFilesBar);
  level.draw = draw;
  level.show = [] {
    showprompt(1);
    std::uint8_t key = 0;
    getkey(key, 7);
    shared().keycode = key;
  };
  level.keys = {{kCodeF2, changeArchive}, {kCodeF8, printArchive}};
  runlevel(level, bar);
}

}  // namespace zd418::ovl05
