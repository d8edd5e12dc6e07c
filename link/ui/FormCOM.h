// The port window FormCOM: twenty option buttons COM1-COM20, each showing its device path
// (a long one shortened in the middle, in full in the button's tool tip).
// Created once at start-up: it probes every port (open, then close again), enables the
// buttons of the ports that opened, and reopens the remembered port ComPort, or the only
// port found. A pick opens that port at once; failures are never reported here, the next
// transfer finds the port not open. The close box only hides the window. Where permissions
// keep the chosen port (or, with none chosen, any port) closed, a line under the buttons
// says so, with the remedy, in the language in force when the window is shown.
#pragma once
#include <QWidget>
#include <array>
#include <functional>

#include "link/comports.h"

class QLabel;
class QRadioButton;
class QCloseEvent;

namespace q7 {

class SerialControl;

class FormCOM : public QWidget {
  Q_OBJECT
 public:
  // `comPort` is the program-wide chosen port number (1-20; other values: none chosen).
  // `language` gives the tool's Language for the permission line.
  FormCOM(SerialControl& control, int& comPort, QWidget* owner = nullptr,
          std::function<int()> language = {});

  std::array<QRadioButton*, kLastComPort> OptionCOM{};
  QLabel* LabelPermission = nullptr;  // hidden unless permissions keep a port closed

  void FormCOM_Form_Load();
  void FormCOM_OptionCOM_Click(int index);
  // Cancel set to true keeps the window (hidden); the close box is the only reason here.
  void FormCOM_Form_QueryUnload(bool& cancel, int unloadMode);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void openPort(int port);
  void showPermissionLine();

  SerialControl& m_control;
  int& m_comPort;
  std::function<int()> m_language;
};

}  // namespace q7
