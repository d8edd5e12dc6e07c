// The archive folders of the save screens: opening the index of a folder (creating it when
// the user agrees), changing a folder in the configuration held in memory, and the free
// space check before anything is written.
#include "service/overlays/ovl02_getsave/archivepaths.h"

#include <cctype>

#include "service/archive/archive.h"
#include "service/archive/arcindex.h"
#include "service/forms/wrtpath.h"
#include "service/keyboard/keycode.h"
#include "service/screen/color.h"
#include "service/screen/videostate.h"
#include "service/screen/window.h"
#include "service/state/config.h"
#include "service/state/diskhelp.h"
#include "service/state/shared.h"
#include "service/texts/message.h"
#include "service/ui/enter.h"
#include "service/ui/pop.h"
#include "service/ui/status.h"
#include "service/ui/uistate.h"

namespace zd418::ovl02 {
namespace {

constexpr int kPopupNoIndex = 4;
constexpr int kTextNotCreated = 14, kTextNoSpace = 72;
// An open gives this result both for a folder without an index and for an index without records;
// openindex() tells them apart by looking for the file.
constexpr int kResultEmpty = 9;
constexpr int kPathWidth = 64, kPathCol = 15;
constexpr int kTopicPathEditor = 3301;

bool fileexists(const std::string& path) { return fileattr(path) == 0; }

void messagearea(const std::string& line1, const std::string& line2) {
  uistate().msgbuf = {line1, line2};
  showmsg(false, false, -1);
}

// Counts drives from A as 1, so "c:\ARC" gives 3 in either case; a path that does not start with a
// letter and a colon gives 0.
int drivenumber(const std::string& dir) {
  if (dir.size() >= 2 && dir[1] == ':' && std::isalpha(static_cast<unsigned char>(dir[0])))
    return std::toupper(static_cast<unsigned char>(dir[0])) - 'A' + 1;
  return 0;
}

}  // namespace

void showpath(const std::string& label, int pathNumber) {
  gotoxy(1, 1);
  writestr(label);
  colorhigh();
  std::string dir = archivedir(pathNumber);
  // The blanks wipe what a longer folder left on the row. The size test comes first because the
  // subtraction is unsigned: 64 - 70 would wrap to a huge count.
  writestr(dir + std::string(dir.size() < kPathWidth ? kPathWidth - dir.size() : 0, ' '));
  colortext();
}

bool openindex(int pathNumber, std::string& fullPath) {
  int result = 0, last = 0;
  arcopenlist(result, last, indexname(), fullPath, archivedir(pathNumber));
  if (result == 0) return true;
  if (result != kResultEmpty) return false;
  if (fileexists(fullPath)) return true;
  showpopup(kPopupNoIndex, 1, kBarSave);
  // The pop-up leaves its answer in the shared key code; any key but F2 declines and nothing is
  // created.
  if (shared().keycode != kCodeF2) return false;
  if (arccreate(fullPath) != 0) {
    messagearea(msgtext(kTextNotCreated), "");
    beep();
    return false;
  }
  // Opens again now that the file exists; an index still without records is as good as success
  // here.
  arcopenlist(result, last, indexname(), fullPath, archivedir(pathNumber));
  return result == 0 || result == kResultEmpty;
}

bool editpath(const std::string& label, int pathNumber, int bar) {
  std::string text = archivedir(pathNumber);
  showpath(label, pathNumber);
  const std::uint8_t key = wrtpathscreen(text, kPathCol, 1, bar, kTopicPathEditor);
  if (key == kCodeF10) return false;
  if (key == kCodeEsc) {
    leavemenu();
    return false;
  }
  config().setPath(pathNumber, text);
  showpath(label, pathNumber);
  return true;
}

bool roomfor(int pathNumber, std::uint32_t bytes) {
  std::uint32_t free = 0;
  // Only a known shortage refuses: when the free space cannot be read the answer is true, and an
  // exact fit passes.
  if (diskfree(drivenumber(archivedir(pathNumber)), free) != 0 || free >= bytes) return true;
  messagearea(msgtext(kTextNoSpace), std::to_string(bytes) + " Bytes Needed, " + std::to_string(free) + " Free");
  beep();
  return false;
}

std::uint32_t indexbytes() {
  const ArcIdx& idx = archivestate().arcidx;
  // With a header of 100 bytes, records of 50 and 3 records held, this gives 100 + 50 * 4 = 300.
  return static_cast<std::uint32_t>(idx.headerLength + idx.recordLength * (idx.count + 1u));
}

}  // namespace zd418::ovl02
