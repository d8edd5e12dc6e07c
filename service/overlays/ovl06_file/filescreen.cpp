// The shared pieces of the file maintenance screens.
#include "service/overlays/ovl06_file/filescreen.h"

#include <algorithm>
#include <utility>

#include "service/forms/editform.h"
#include "service/forms/wrtpath.h"
#include "service/keyboard/keycode.h"
#include "service/overlays/ovl06_file/screens.h"
#include "service/overlays/ovl11_common/formfields.h"
#include "service/overlays/ovl11_common/frame.h"
#include "service/screen/color.h"
#include "service/screen/window.h"
#include "service/texts/texts.h"
#include "service/ui/status.h"
#include "service/ui/uistate.h"

namespace zd418::ovl06 {
namespace {

constexpr int kMsgNotInArchive = 29, kMsgUpdated = 31, kMsgNotUpdated = 32;
constexpr int kTextNoRestore = 29, kTextNoUpdate = 30, kTextIdentical = 129, kTextNoSpace = 72;
constexpr int kPromptSerial = 16, kSerialWidth = 10;

}  // namespace


void fileOutcome(FileOutcome o, bool restore) {
  switch (o) {
    case FileOutcome::kDone: showmsg(false, false, kMsgUpdated); break;
    case FileOutcome::kNotDone: showmsg(false, false, kMsgNotUpdated); break;
    case FileOutcome::kNotFound: showmsg(false, false, kMsgNotInArchive); break;
    case FileOutcome::kSameFolder:
      showlines(alphaText(restore ? kTextNoRestore : kTextNoUpdate), alphaText(kTextIdentical));
      break;
    case FileOutcome::kNoSpace: showlines(alphaText(kTextNoSpace)); break;
    case FileOutcome::kNoIndex: break;
  }
}

namespace {

constexpr int kWorkWidth = 78, kLabelCol = 3;

int labelColumn(const std::string& label) {
  const int room = kWorkWidth - kPathWidth + 1 - static_cast<int>(label.size()) - 1;
  return std::max(1, std::min(kLabelCol, room));
}

}  // namespace

int folderColumn(const std::string& label) {
  return std::max(kFileValueCol - 2, labelColumn(label) + static_cast<int>(label.size()) + 1);
}

void folderLine(int row, const std::string& label, const std::string& folder) {
  colortext();
  writeat(labelColumn(label), row, label);
  colorhigh();
  std::string f = folder;
  f.resize(kPathWidth, ' ');
  writeat(folderColumn(label), row, f);
  colortext();
}

void typedscreen(std::string titlePart, int topic, const std::function<void(std::string& text)>& type,
                 int callerBar) {
  std::string text;
  Level level = screenlevel(std::move(titlePart), topic, kFilePlainBar);
  level.show = [&] { type(text); };
  level.keys = {{kCodeEnter, [] { return Next::Again; }}};
  runlevel(level, callerBar);
}

std::uint8_t serialEntry(std::string& serial, int row) {
  showprompt(kPromptSerial);
  std::uint8_t key = 0;
  colorhigh();
  // The field starts at column 14, where folderLine also puts its values, so the two line up.
  editfield(serial, true, true, true, kSerialWidth, kFileValueCol - 2, row, key);
  colortext();
  return key;
}

}  // namespace zd418::ovl06
