// DELETE ARCHIVE: a serial number typed (prompt 16) is looked up in the index of the archive
// folder of the mode ("S/N Not In Archive." or "Current File: " and its data file); F7 asks
// "Press F7 AGAIN To Delete File" and a second F7 deletes the data file and its record. F3
// edits the archive folder (in memory only).
#include <string>

#include "service/forms/wrtpath.h"
#include "service/keyboard/keycode.h"
#include "service/overlays/ovl06_file/screens.h"
#include "service/overlays/ovl06_file/filescreen.h"
#include "service/overlays/ovl11_common/formfields.h"
#include "service/overlays/ovl11_common/frame.h"
#include "service/screen/window.h"
#include "service/state/config.h"
#include "service/state/diskhelp.h"
#include "service/state/shared.h"
#include "service/texts/texts.h"
#include "service/ui/status.h"

namespace zd418::ovl06 {
namespace {

constexpr int kTopicDelete = 6600, kTopicFolder = 6630;
constexpr int kTextCurrentFile = 35, kTextPressAgain = 109, kMsgNotInArchive = 29;
constexpr int kRowFolder = 4, kRowSerial = 6;
constexpr const char* kFolderLabel = "Archive Path:";

struct DeleteScreen {
  std::string serial;
  ArcFound found;
  bool haveFile = false, armed = false;

  void draw() {
    clrwin();
    folderLine(kRowFolder, kFolderLabel, archiveDir(false));
    writeat(3, kRowSerial, "SERIAL");
  }
  void edit() {
    std::uint8_t key = serialEntry(serial, kRowSerial);
    if (key != kCodeF7) armed = false;
    if (key == kCodeEnter) find();
    shared().keycode = key;
  }
  void find() {
    haveFile = false;
    FileOutcome o = findSerial(false, serial, found);
    if (o == FileOutcome::kDone) {
      haveFile = true;
      showlines(alphaText(kTextCurrentFile) + found.filename);
    } else {
      fileOutcome(o, false);
    }
  }
  Next deleteKey() {
    if (!haveFile) {
      showmsg(false, false, kMsgNotInArchive);
      return Next::Again;
    }
    if (!armed) {
      armed = true;
      showlines(alphaText(kTextPressAgain));
      return Next::Again;
    }
    armed = haveFile = false;
    fileOutcome(deleteArchived(found), false);
    return Next::Again;
  }
  Next changeArchive() {
    std::string dir;
    strtoc(archiveDir(false), dir);
    wrtpathscreen(dir, folderColumn(kFolderLabel), kRowFolder, kDeleteBar, kTopicFolder);
    config().setPath(archiveSlot(false), dir);
    haveFile = armed = false;
    draw();
    return Next::Again;
  }
};

}  // namespace

void deletearchive(int bar) {
  DeleteScreen s;
  Level level = screenlevel(":DELETE ARCHIVE", kTopicDelete, kDeleteBar);
  level.draw = [&] { s.draw(); };
  level.show = [&] { s.edit(); };
  level.keys = {{kCodeEnter, [] { return Next::Again; }},
                {kCodeF7, [&] { return s.deleteKey(); }},
                {kCodeF3, [&] { return s.changeArchive(); }}};
  runlevel(level, bar);
}

}  // namespace zd418::ovl06
