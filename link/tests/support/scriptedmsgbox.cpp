// Scripted message box of the tests.
#include "link/tests/support/scriptedmsgbox.h"

namespace q7 {

int ScriptedMsgBox::present(const MsgBoxRequest& request) {
  shown.push_back(request);
  if (answers.empty()) return request.defaultButton;
  int a = answers.front();
  answers.pop_front();
  return a;
}

}  // namespace q7
