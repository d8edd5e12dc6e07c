// The embedded-information window Form7: the two lines of text the radio carries. Typing
// stops at 32 characters (Backspace, and typing over a selection, still work); OK stores
// both lines into EmbeddedInfo unchanged; Cancel and the close box only hide the window.
#pragma once
#include <QWidget>

#include "link/imagemodel.h"
#include "windows/compat.h"

class QPushButton;

namespace q7 {

inline constexpr int kEmbeddedLineLength = 32;

class Form7 : public QWidget {
  Q_OBJECT
 public:
  explicit Form7(ImageModel& model, QWidget* parent = nullptr);

  TextBox *Text1 = nullptr, *Text2 = nullptr;
  QPushButton *Command1 = nullptr, *Command2 = nullptr;

  void Form7_Form_Load();
  int Form7_Text1_KeyPress(int keyAscii);
  int Form7_Text2_KeyPress(int keyAscii);
  void Form7_Command1_Click();
  void Form7_Command2_Click();
  void showDecodedImage();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  ImageModel& m_model;
};

}  // namespace q7
