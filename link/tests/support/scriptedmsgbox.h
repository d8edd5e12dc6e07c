// The tests' message box: records each request MsgBoxEx makes and answers from a queue
// (when the queue is empty: the box's default button).
#pragma once
#include <deque>
#include <vector>

#include "link/msgbox.h"

namespace q7 {

class ScriptedMsgBox : public MsgBoxPresenter {
 public:
  std::vector<MsgBoxRequest> shown;
  std::deque<int> answers;
  int present(const MsgBoxRequest& request) override;
};

}  // namespace q7
