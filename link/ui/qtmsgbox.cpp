// QMessageBox presenter of MsgBoxEx.
#include "link/ui/qtmsgbox.h"

#include <QMessageBox>
#include <QPushButton>

namespace q7 {
namespace {

// Shows a message box request as a modal QMessageBox and turns the answer back into a message id.
// The same id-to-button mapping is used to add the buttons and to find the clicked one, so changed
// labels do not affect the result. An id added to the requests needs a case here.
QMessageBox::StandardButton standardOf(int id) {
  switch (id) {
    case kMsgOk: return QMessageBox::Ok;
    case kMsgCancel: return QMessageBox::Cancel;
    case kMsgAbort: return QMessageBox::Abort;
    case kMsgRetry: return QMessageBox::Retry;
    case kMsgIgnore: return QMessageBox::Ignore;
    case kMsgYes: return QMessageBox::Yes;
    case kMsgNo: return QMessageBox::No;
    default: return QMessageBox::NoButton;
  }
}

QMessageBox::Icon qtIcon(MsgBoxIcon icon) {
  switch (icon) {
    case MsgBoxIcon::Critical: return QMessageBox::Critical;
    case MsgBoxIcon::Question: return QMessageBox::Question;
    case MsgBoxIcon::Exclamation: return QMessageBox::Warning;
    case MsgBoxIcon::Information: return QMessageBox::Information;
    case MsgBoxIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

int QtMsgBox::present(const MsgBoxRequest& request) {
  QMessageBox box(m_owner);
  box.setObjectName("MsgBoxEx");
  box.setWindowTitle(QString::fromStdString(request.title));
  box.setText(QString::fromStdString(request.prompt));
  box.setIcon(qtIcon(request.icon));
  for (int id : request.buttons) {
    QPushButton* b = box.addButton(standardOf(id));
    const std::string& label = request.labels[static_cast<std::size_t>(id)];
    // An empty label leaves Qt's own text on the button.
    if (!label.empty()) b->setText(QString::fromStdString(label));
    if (id == request.defaultButton) box.setDefaultButton(b);
  }
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  for (int id : request.buttons) {
    if (clicked != nullptr && clicked == box.button(standardOf(id))) return id;
  }
  // Closed without a button (Escape or the close box): the box's cancelling answer.
  for (int id : {kMsgCancel, kMsgNo}) {
    for (int have : request.buttons) {
      if (have == id) return id;
    }
  }
  // Reached when no button matched and the box has neither Cancel nor No. A box with OK alone
  // answers kMsgOk; one with several other buttons answers kMsgCancel, although it shows no such
  // button.
  return request.buttons.size() == 1 ? request.buttons[0] : kMsgCancel;
}

}  // namespace q7
