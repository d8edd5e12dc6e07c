// CREATE PATH: a folder typed (prompt 13) is created; when it is there afterwards and holds
// no index of the current mode, pop-up 4 offers one (F2 creates it, "Archive NOT Created"
// when that fails). F10 or Esc in the field leave the screen.
#include <string>

#include "service/forms/wrtpath.h"
#include "service/keyboard/keycode.h"
#include "service/overlays/ovl06_file/screens.h"
#include "service/overlays/ovl06_file/filescreen.h"
#include "service/overlays/ovl11_common/formfields.h"
#include "service/screen/window.h"
#include "service/state/diskhelp.h"
#include "service/state/shared.h"
#include "service/texts/texts.h"
#include "service/ui/pop.h"

namespace zd418::ovl06 {
namespace {

constexpr int kTopicCreate = 6400;
constexpr int kPopupNoArchive = 4, kTextNotCreated = 14;
constexpr const char* kArchiveCreated = "Archive Created";
constexpr int kRowPath = 5;

bool hasIndex(const std::string& folder) {
  std::string path = folder;
  addslash(path);
  return fileattr(path + modeIndexName()) == 0;
}

// The folder typed is created, and its index when the user wants one. The message area says
// what came of both: the folder on its first line, the index (when one was offered) on its
// second.
void act(const std::string& folder) {
  CreateOutcome o = createFolder(folder);
  bool there = o == CreateOutcome::kCreated || o == CreateOutcome::kExists;
  std::string index;
  // The pop-up blanks the message area, so the outcome is shown after it.
  if (there && !hasIndex(folder)) {
    const bool wanted = showpopup(kPopupNoArchive, -1, kFilePlainBar) == kCodeF2;
    index = wanted && createIndex(folder) == 0 ? kArchiveCreated : alphaText(kTextNotCreated);
  }
  showlines(createText(o), index);
}

// One folder typed and acted on; the key that ended the field goes to the key code.
void typeFolder(std::string& folder) {
  folderLine(kRowPath, "Path Name:", folder);
  std::uint8_t key = wrtpath(folder, kFileValueCol - 2, kRowPath, kFilePlainBar, kTopicCreate);
  if (key == kCodeEnter) act(folder);
  shared().keycode = key;  // the pop-up's answer is not a key of the screen
}

}  // namespace

void createpath(int bar) { typedscreen(":CREATE PATH", kTopicCreate, typeFolder, bar); }

}  // namespace zd418::ovl06
