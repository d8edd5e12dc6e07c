// The about window frmAbout: the program's title, edition and issue date. Created once and
// only hidden afterwards: OK, Enter, Esc and the close box hide it.
#pragma once
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace q7 {

class frmAbout : public QDialog {
  Q_OBJECT
 public:
  explicit frmAbout(QWidget* owner = nullptr);

  QLabel *lblTitle = nullptr, *lblVersion = nullptr, *Label2 = nullptr, *Label1 = nullptr,
         *lblDescription = nullptr, *Image1 = nullptr, *Image2 = nullptr;
  QFrame* Line1 = nullptr;
  QPushButton* cmdOK = nullptr;

  void frmAbout_cmdOK_Click();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
};

}  // namespace q7
