// RESTORE ARCHIVE (backup to archive, bar 13) and UPDATE BACKUP (archive to backup, bar 14):
// one screen with the source and target folders. F3 and F4 edit them (in memory only); F7
// asks for a serial number (prompt 16) and copies its data file and record, refusing a source
// that is the target and a folder that is not there ("Path Does Not Exist.").
#include <string>

#include "service/forms/wrtpath.h"
#include "service/keyboard/getkey.h"
#include "service/keyboard/keycode.h"
#include "service/overlays/ovl06_file/screens.h"
#include "service/overlays/ovl06_file/filescreen.h"
#include "service/overlays/ovl11_common/formfields.h"
#include "service/overlays/ovl11_common/frame.h"
#include "service/screen/videostate.h"
#include "service/screen/window.h"
#include "service/state/config.h"
#include "service/state/diskhelp.h"
#include "service/state/shared.h"
#include "service/ui/status.h"

namespace zd418::ovl06 {
namespace {

constexpr int kRowSource = 4, kRowTarget = 6, kRowSerial = 8;
constexpr int kMsgPathMissing = 27;
constexpr int kTopicRestore = 6700, kTopicRestoreSource = 6730, kTopicRestoreTarget = 6740;
constexpr int kTopicUpdate = 6800, kTopicUpdateSource = 6830, kTopicUpdateTarget = 6840;

class CopyScreen {
 public:
  explicit CopyScreen(bool restore) : m_restore(restore) {}

  int bar() const { return m_restore ? kRestoreBar : kUpdateBar; }
  int topic() const { return m_restore ? kTopicRestore : kTopicUpdate; }
  int folderTopic(bool source) const {
    if (m_restore) return source ? kTopicRestoreSource : kTopicRestoreTarget;
    return source ? kTopicUpdateSource : kTopicUpdateTarget;
  }

  void draw() {
    clrwin();
    folderLine(kRowSource, "Source:", archiveDir(sourceIsBackup()));
    folderLine(kRowTarget, "Target:", archiveDir(!sourceIsBackup()));
    writeat(3, kRowSerial, "SERIAL");
  }
  // Waits for a key of the bar (the screen is not typed into until F7), or takes the key that
  // ended the serial-number field.
  void waitKey() {
    showprompt(1);
    std::uint8_t key = m_pending;
    m_pending = kCodeNone;
    if (key == kCodeNone) getkey(key, 7);
    shared().keycode = key;
  }
  Next editFolder(bool source) {
    bool backup = source == sourceIsBackup();
    std::string dir;
    strtoc(archiveDir(backup), dir);
    wrtpathscreen(dir, kFileValueCol - 2, source ? kRowSource : kRowTarget, bar(), folderTopic(source));
    config().setPath(archiveSlot(backup), dir);
    draw();
    return Next::Again;
  }
  Next copy() {
    if (sameFolder(archiveDir(true), archiveDir(false))) {
      fileOutcome(FileOutcome::kSameFolder, m_restore);
      return Next::Again;
    }
    if (!foldersExist()) return Next::Again;
    std::string serial;
    const std::uint8_t key = serialEntry(serial, kRowSerial);
    if (key != kCodeEnter) {
      if (key != kCodeTimeout) m_pending = key;  // the screen's keys act from the field too
      return Next::Again;
    }
    fileOutcome(copyArchived(m_restore, serial), m_restore);
    return Next::Again;
  }

 private:
  bool sourceIsBackup() const { return m_restore; }
  // Both folders are there, else "Path Does Not Exist." and a beep (no serial is asked for).
  static bool foldersExist() {
    for (bool backup : {true, false}) {
      std::string dir;
      strtoc(archiveDir(backup), dir);
      if (!dir.empty() && fileattr(dir) != 0) {
        showmsg(false, false, kMsgPathMissing);
        beep();
        return false;
      }
    }
    return true;
  }
  bool m_restore;
  std::uint8_t m_pending = kCodeNone;
};

void copyscreen(bool restore, int callerBar) {
  CopyScreen s(restore);
  Level level = screenlevel(restore ? ":RESTORE ARCHIVE" : ":UPDATE BACKUP", s.topic(), s.bar());
  level.draw = [&] { s.draw(); };
  level.show = [&] { s.waitKey(); };
  level.keys = {{kCodeF3, [&] { return s.editFolder(true); }},
                {kCodeF4, [&] { return s.editFolder(false); }},
                {kCodeF7, [&] { return s.copy(); }}};
  runlevel(level, callerBar);
}

}  // namespace

void restorearchive(int bar) { copyscreen(true, bar); }
void updatebackup(int bar) { copyscreen(false, bar); }

}  // namespace zd418::ovl06
