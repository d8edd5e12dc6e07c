// Style codes, language labels and the MsgBoxEx call.
#include "link/msgbox.h"

namespace q7 {
namespace {

// Button sets of the low four bits of the style code.
const std::vector<int> kButtonSets[] = {
    {kMsgOk},                              // 0
    {kMsgOk, kMsgCancel},                  // 1
    {kMsgAbort, kMsgRetry, kMsgIgnore},    // 2
    {kMsgYes, kMsgNo, kMsgCancel},         // 3
    {kMsgYes, kMsgNo},                     // 4
    {kMsgRetry, kMsgCancel},               // 5
};

// Labels by language (0, 1, 2) and identifier 1..7.
const char* const kLabels[3][8] = {
    {"", "确定", "取消", "放弃", "重试", "忽略", "是", "否"},
    {"", "OK", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No"},
    {"", "確定", "取消", "放棄", "重試", "忽略", "是", "否"},
};

// The four bits are compared as one code, not tested as flags: 305 & 0xF0 is 48, an exclamation,
// and an unlisted value such as 80 gives no icon.
MsgBoxIcon iconOf(int style) {
  switch (style & 0xF0) {
    case 16: return MsgBoxIcon::Critical;
    case 32: return MsgBoxIcon::Question;
    case 48: return MsgBoxIcon::Exclamation;
    case 64: return MsgBoxIcon::Information;
    default: return MsgBoxIcon::None;
  }
}

}  // namespace

// Style 4385 is 0x1121: the low digit 1 picks OK and Cancel, 0x20 the question icon, and the third
// digit 1 the second button, Cancel. The 0x1000 bit is not read here.
MsgBoxRequest msgBoxLayout(int style) {
  MsgBoxRequest r;
  std::size_t set = static_cast<std::size_t>(style & 0x0F);
  // Codes 6 to 15 have no set and fall back to OK alone, so buttons is never empty and buttons[0]
  // below is valid.
  r.buttons = set < std::size(kButtonSets) ? kButtonSets[set] : kButtonSets[0];
  std::size_t def = static_cast<std::size_t>((style >> 8) & 0x0F);
  r.defaultButton = def < r.buttons.size() ? r.buttons[def] : r.buttons[0];
  r.icon = iconOf(style);
  return r;
}

std::string msgBoxLabel(int language, int id) {
  // Keeps both indexes inside kLabels.
  if (language < 0 || language > 2 || id < kMsgOk || id > kMsgNo) return {};
  return kLabels[language][id];
}

int MsgBoxEx(MsgBoxPresenter& presenter, int language, std::string_view prompt, int style,
             std::string& title) {
  if (title.empty()) title = kApplicationTitle;
  MsgBoxRequest r = msgBoxLayout(style);
  r.prompt = prompt;
  r.title = title;
  // All seven labels are filled whichever buttons the style has, because the array is indexed by
  // identifier; slot 0 stays empty.
  for (int id = kMsgOk; id <= kMsgNo; ++id) {
    r.labels[static_cast<std::size_t>(id)] = msgBoxLabel(language, id);
  }
  return presenter.present(r);
}

int MsgBoxEx(MsgBoxPresenter& presenter, int language, std::string_view prompt, int style) {
  // The empty local becomes the application title, and the write-back ends with it.
  std::string title;
  return MsgBoxEx(presenter, language, prompt, style, title);
}

}  // namespace q7
