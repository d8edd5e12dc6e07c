// Password window: key filter, the checks of Create New Password, the start of the change.
#include "link/ui/FormUsePass.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "link/transfer.h"
#include "link/language.h"
#include "link/msgbox.h"

namespace q7 {
namespace {

// Filters typing in three password boxes, checks the entries and hands the old and new password to
// the transfer engine. A key press goes from the box through a callback to the window's filter,
// and a zero result stops it there. Enter in the third box runs the same handler as Command3,
// which checks the entries, emits the old password, tests the port and only then asks the engine
// to start.
constexpr int kMaxPasswordLength = 16;
constexpr int kBackspace = 8;
constexpr int kEnter = 13;

const char kEmptyZh[] = "密码不能为空，请重输！";
const char kEmptyEn[] = "The password must not be empty, please enter it again!";
const char kConfirmZh[] = "确认密码不对，请重输！";
const char kConfirmEn[] = "Confirm password is incorrect, please rewrite!";

// Backspace arrives as character 8 and has to pass, or it could not erase typed text. Enter (13)
// fails the test, as do control codes such as 3 from Ctrl+C.
bool passes(int keyAscii) {
  return (keyAscii >= '0' && keyAscii <= '9') || (keyAscii >= 'A' && keyAscii <= 'Z') ||
         (keyAscii >= 'a' && keyAscii <= 'z') || keyAscii == '.' || keyAscii == kBackspace;
}

}  // namespace

PasswordBox::PasswordBox(std::function<int(int)> keyPress, QWidget* parent)
    : QLineEdit(parent), m_keyPress(std::move(keyPress)) {
  setEchoMode(QLineEdit::Password);
  setStyleSheet("lineedit-password-character: 42");  // "*"
  setMaxLength(kMaxPasswordLength);
}

// A key that carries a character goes through the filter; keys without one (arrows, Home,
// Delete) keep their editing meaning.
void PasswordBox::keyPressEvent(QKeyEvent* event) {
  QString text = event->text();
  bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (text.isEmpty() && !enter) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  // Both Enter keys become 13 here, whatever text the event carries, so the Text3 filter has a
  // single code to test.
  int keyAscii = enter ? kEnter : text.at(0).unicode();
  // Only zero is acted on: the event is accepted, so it does not go on to the parent, and the line
  // edit never sees it. Any other result passes the original event on, and the line edit works
  // from that event, not from the returned code.
  if (m_keyPress(keyAscii) == 0) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

FormUsePass::FormUsePass(TransferEngine& engine, TransferHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window), m_engine(engine), m_host(host) {
  setObjectName("FormUsePass");
  setWindowTitle("Set Used Password");
  auto* grid = new QGridLayout(this);
  auto makeBox = [this](const char* name, int (FormUsePass::*filter)(int)) {
    auto* box = new PasswordBox([this, filter](int k) { return (this->*filter)(k); }, this);
    box->setObjectName(name);
    return box;
  };
  Text1 = makeBox("Text1", &FormUsePass::FormUsePass_Text1_KeyPress);
  Text2 = makeBox("Text2", &FormUsePass::FormUsePass_Text2_KeyPress);
  Text3 = makeBox("Text3", &FormUsePass::FormUsePass_Text3_KeyPress);
  std::array<QLabel**, 3> labels = {&Label1, &Label2, &Label3};
  std::array<PasswordBox*, 3> boxes = {Text1, Text2, Text3};
  for (int i = 0; i < 3; ++i) {
    *labels[static_cast<std::size_t>(i)] = new QLabel(this);
    (*labels[static_cast<std::size_t>(i)])->setObjectName(QString("Label%1").arg(i + 1));
    grid->addWidget(*labels[static_cast<std::size_t>(i)], i, 0);
    grid->addWidget(boxes[static_cast<std::size_t>(i)], i, 1);
  }
  Command3 = new QPushButton(this);
  Command3->setObjectName("Command3");
  Command2 = new QPushButton(this);
  Command2->setObjectName("Command2");
  auto* buttons = new QHBoxLayout();
  buttons->addWidget(Command3);
  buttons->addWidget(Command2);
  grid->addLayout(buttons, 3, 0, 1, 2);
  connect(Command3, &QPushButton::clicked, this, [this] { FormUsePass_Command3_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { FormUsePass_Command2_Click(); });
  // No close handling of its own: the close box destroys the window.
  setAttribute(Qt::WA_DeleteOnClose);
}

int FormUsePass::FormUsePass_Text1_KeyPress(int keyAscii) { return passes(keyAscii) ? keyAscii : 0; }

int FormUsePass::FormUsePass_Text2_KeyPress(int keyAscii) { return passes(keyAscii) ? keyAscii : 0; }

int FormUsePass::FormUsePass_Text3_KeyPress(int keyAscii) {
  // The handler runs first; 13 then fails the filter and gives 0, so the line edit does not
  // process Enter itself.
  if (keyAscii == kEnter) FormUsePass_Command3_Click();
  return passes(keyAscii) ? keyAscii : 0;
}

// Chinese for Language 0, English for every other value, so no failure goes unreported.
void FormUsePass::message(const char* chinese, const char* english, int style) {
  m_host.messageBox(textFor(m_host.language(), chinese, english), style);
}

void FormUsePass::FormUsePass_Command3_Click() {
  if (Text1->text().isEmpty() || Text2->text().isEmpty()) {
    message(kEmptyZh, kEmptyEn, kStyleOk);
    return;
  }
  // An empty confirmation needs no test of its own: Text2 is not empty here, so an empty Text3
  // differs from it. The other two entries stay for the retry.
  if (Text3->text() != Text2->text()) {
    Text3->clear();
    message(kConfirmZh, kConfirmEn, kStyleOk);
    return;
  }
  // Emitted before the port test, so listeners get the old password even when the port turns out
  // to be closed.
  emit passwordBoxChanged(Text1->text());
  if (!m_host.portIsOpen()) {
    m_host.messageBox(portNotOpenText(m_host), kStyleInformation);
    return;
  }
  // A refused start leaves the window up with its entries. Hiding is not closing, so
  // WA_DeleteOnClose does not destroy the window here and the boxes keep their text.
  if (m_engine.startPasswordTransfer(Text1->text().toStdString(), Text2->text().toStdString())) {
    hide();
  }
}

void FormUsePass::FormUsePass_Command2_Click() {
  Text1->clear();
  Text2->clear();
  Text3->clear();
  hide();
}

}  // namespace q7
