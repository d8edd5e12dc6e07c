// The path entry field.
#include "service/forms/wrtpath.h"

#include "service/forms/editform.h"
#include "service/forms/editsvc.h"
#include "service/keyboard/keycode.h"
#include "service/pc/platform.h"
#include "service/screen/color.h"
#include "service/screen/videostate.h"
#include "service/screen/window.h"
#include "service/state/diskhelp.h"
#include "service/state/shared.h"
#include "service/ui/enter.h"
#include "service/ui/keybar.h"
#include "service/ui/status.h"
#include "service/ui/uistate.h"

namespace zd418 {
namespace {

// Edits a folder path in place and hands back the key that ended the edit. wrtpath() works on a
// copy and stores it only if pathinmap() accepts it; wrtpathscreen() wraps that loop in its own
// title and key bar.
constexpr int kPromptPath = 13;
constexpr int kMsgPathMissing = 27;

bool endsField(std::uint8_t key, PathField kind) {
  return kind == PathField::kInForm || key == kCodeEnter || key == kCodeF10 || key == kCodeEsc;
}

}  // namespace

// The help screen keeps what lies under its work window and gives the frame, title, bar and
// prompt back itself.
void helpover(int topic, int bar) {
  formhelp(topic, bar);
}

bool pathinmap(const std::string& path) {
  std::string trimmed;
  strtoc(path, trimmed);
  std::string host;
  // The length is tested first, so an overlong path never reaches the drive map. The resolved host
  // name is not needed, just whether resolving succeeded.
  return trimmed.size() <= static_cast<std::size_t>(kPathWidth) && !platform().drives.resolve(trimmed, host);
}

std::uint8_t wrtpath(std::string& path, int col, int row, int bar, int topic, PathField kind) {
  std::string text = path.substr(0, kPathWidth);
  std::uint8_t key = kCodeNone;
  showprompt(kPromptPath);
  for (;;) {
    colorhigh();  // a folder stands in the highlight colour once its edit ends
    editfield(text, true, true, true, kPathWidth, col, row, key);
    if (key == kCodeF1 || key == kCodeShiftF1) {
      helpover(topic, bar);
      // The path prompt is shown again here because the help viewer uses the prompt line too.
      showprompt(kPromptPath);
    } else if (key == kCodeEnter && !pathinmap(text)) {
      showmsg(false, false, kMsgPathMissing);
      beep();
    } else if (endsField(key, kind)) {
      break;
    }
  }
  // Only Enter is held back by a bad path. Other ending keys get here with it and leave path as it
  // was, without a message.
  if (pathinmap(text)) strtoc(text, path);
  showprompt(0);
  shared().keycode = key;
  return key;
}

std::uint8_t wrtpathscreen(std::string& path, int col, int row, int callerBar, int topic) {
  UiState& ui = uistate();
  const std::string saved = ui.screentitle;
  ui.screentitle += kPathTitle;
  titledraw();
  keybar(kPathBar);
  // Passing kPathBar, not callerBar, makes help return to this screen's own bar.
  const std::uint8_t key = wrtpath(path, col, row, kPathBar, topic);
  ui.screentitle = saved;
  titledraw();
  keybar(callerBar);
  return key;
}

}  // namespace zd418
