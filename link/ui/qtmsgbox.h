// MsgBoxEx's presenter on QMessageBox: the standard buttons of the style, relabelled per
// language, the icon, the default button, modal over its owner window.
#pragma once
#include <QWidget>

#include "link/msgbox.h"

namespace q7 {

class QtMsgBox : public MsgBoxPresenter {
 public:
  explicit QtMsgBox(QWidget* owner) : m_owner(owner) {}
  int present(const MsgBoxRequest& request) override;

 private:
  QWidget* m_owner;
};

}  // namespace q7
