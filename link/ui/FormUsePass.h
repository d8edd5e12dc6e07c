// The communication-password window FormUsePass: old password, new password and its
// confirmation, each shown as "*" and limited to 16 letters, digits and points. "Create New
// Password" checks the entries, puts the old password into the main window's password box
// and starts a password-change transfer; the new password reaches the tool's settings only
// when the radio has confirmed the change (TransferHost::passwordChanged). Cancel empties
// the boxes and hides the window; its close box destroys it.
#pragma once
#include <QLineEdit>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace q7 {

class TransferEngine;
class TransferHost;

// A password box: "*" for each character, at most 16, and every typed character goes
// through a key filter first (character code in, code to use or 0 to drop out).
class PasswordBox : public QLineEdit {
 public:
  explicit PasswordBox(std::function<int(int)> keyPress, QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::function<int(int)> m_keyPress;
};

class FormUsePass : public QWidget {
  Q_OBJECT
 public:
  // `host` gives the language, the port state and the message box; `engine` runs the change.
  FormUsePass(TransferEngine& engine, TransferHost& host, QWidget* parent = nullptr);

  QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
  PasswordBox *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr;
  QPushButton *Command3 = nullptr, *Command2 = nullptr;

  // Key filters: the code to use, 0 when the key is dropped.
  int FormUsePass_Text1_KeyPress(int keyAscii);
  int FormUsePass_Text2_KeyPress(int keyAscii);
  int FormUsePass_Text3_KeyPress(int keyAscii);
  void FormUsePass_Command3_Click();
  void FormUsePass_Command2_Click();

 signals:
  // The main window's password box is to hold `oldPassword`.
  void passwordBoxChanged(const QString& oldPassword);

 private:
  void message(const char* chinese, const char* english, int style);

  TransferEngine& m_engine;
  TransferHost& m_host;
};

}  // namespace q7
