// MsgBoxEx, the tool's one message box: a prompt, a standard style code (button set, icon
// and default button) and a title (empty: the application title). Its buttons carry labels
// of the user-interface language, and it returns the standard identifier of the pressed
// button. The box itself is drawn by a MsgBoxPresenter: QMessageBox in the program, a
// scripted answerer in tests (link/tests/support/scriptedmsgbox.h).
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace q7 {

inline constexpr const char* kApplicationTitle = "5184A";

enum MsgBoxButton { kMsgOk = 1, kMsgCancel = 2, kMsgAbort = 3, kMsgRetry = 4, kMsgIgnore = 5,
                    kMsgYes = 6, kMsgNo = 7 };

// The style codes the tool uses.
inline constexpr int kStyleOk = 0;
inline constexpr int kStyleCritical = 16;          // OK, critical icon
inline constexpr int kStyleYesNoQuestion = 36;     // Yes and No, question icon
inline constexpr int kStyleInformation = 64;       // OK, information icon
inline constexpr int kStyleNewImage = 305;         // OK and Cancel, exclamation, Cancel the default
inline constexpr int kStyleBandChange = 4385;      // OK and Cancel, question, Cancel the default,
                                                   // system-modal

enum class MsgBoxIcon { None, Critical, Question, Exclamation, Information };

// What a presenter shows.
struct MsgBoxRequest {
  std::string prompt;
  std::string title;
  std::vector<int> buttons;  // identifiers, in the box's order
  int defaultButton = kMsgOk;
  MsgBoxIcon icon = MsgBoxIcon::None;
  // Label per identifier 1..7; empty when the language keeps the system's label.
  std::array<std::string, 8> labels;
};

class MsgBoxPresenter {
 public:
  virtual ~MsgBoxPresenter() = default;
  // Shows the box modally and returns the identifier of the pressed button.
  virtual int present(const MsgBoxRequest& request) = 0;
};

// Buttons, icon and default button of a style code (e.g. 0 OK, 16 OK with the critical
// icon, 36 Yes and No with the question icon, 64 OK with the information icon, +256 the
// second button as default).
MsgBoxRequest msgBoxLayout(int style);
// Label of button `id` for `language` (0 simplified, 1 English, 2 traditional Chinese);
// empty for other languages.
std::string msgBoxLabel(int language, int id);

// Shows the box. An empty title becomes the application title, in the caller's variable too.
int MsgBoxEx(MsgBoxPresenter& presenter, int language, std::string_view prompt, int style,
             std::string& title);
int MsgBoxEx(MsgBoxPresenter& presenter, int language, std::string_view prompt, int style);

}  // namespace q7
