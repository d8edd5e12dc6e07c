// The side-key window Form6: what the keys PF1 and PF2 do, each chosen from the same twelve
// key functions. A picture shows the radio, and the key whose list has the focus. OK stores
// both choices into Pf1Function and Pf2Function; Cancel and the close box only hide it.
#pragma once
#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include "link/imagemodel.h"
#include "windows/compat.h"

class QPushButton;

namespace q7 {

inline constexpr int kKeyFunctionCount = 12;

class Form6 : public QWidget {
  Q_OBJECT
 public:
  explicit Form6(ImageModel& model, QWidget* parent = nullptr);

  ListBox *Combo1 = nullptr, *Combo2 = nullptr;
  QLabel *Label1 = nullptr, *Label2 = nullptr;
  QLabel* Image1 = nullptr;
  QPixmap Picture1, Picture2;  // the pictures Image1 shows while a list has the focus
  QPushButton *Command1 = nullptr, *Command2 = nullptr;

  void Form6_Form_Load();
  void Form6_Combo1_GotFocus();
  void Form6_Combo2_GotFocus();
  void Form6_Command1_Click();
  void Form6_Command2_Click();
  void showDecodedImage();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ImageModel& m_model;
};

}  // namespace q7
