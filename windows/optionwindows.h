// The windows the main window opens: the option windows Form2, Form4, Form5, Form6, Form7,
// the password window FormUsePass and the about window frmAbout. Each is created at its
// first use (its load step runs and it gets its built-in texts) and, except the password
// window, never destroyed: closing only hides it. The password window is destroyed by its
// close box and created anew, in the language in force, at its next use. This is also where
// the power-tuning gesture unlocks and where an image decode reaches the windows.
#pragma once
#include <QPointer>
#include <functional>
#include <memory>

#include "link/ui/FormUsePass.h"
#include "windows/Form2.h"
#include "windows/Form4.h"
#include "windows/Form5.h"
#include "windows/Form6.h"
#include "windows/Form7.h"
#include "windows/frmAbout.h"
#include "windows/programstate.h"

namespace q7 {

class TransferEngine;
class TransferHost;

// What the windows need from the main window.
struct OptionWindowServices {
  MessageFn message;                           // MsgBoxEx with a title
  std::function<double()> secondsSinceMidnight;  // the clock of the tuning gesture
  std::function<void()> showTuningButton;      // the toolbar's "TAnMa" button
  std::function<void(const QString&)> setPasswordBox;  // the main window's password box
  TransferEngine* engine = nullptr;
  TransferHost* host = nullptr;
  QWidget* owner = nullptr;                    // the main window, owner of frmAbout
};

class OptionWindows {
 public:
  OptionWindows(ProgramState& state, OptionWindowServices services);
  ~OptionWindows();

  // Each window, created when it does not exist yet.
  Form2& form2();
  Form4& form4();
  Form5& form5();
  Form6& form6();
  Form7& form7();
  FormUsePass& formUsePass();
  frmAbout& about();
  bool passwordWindowExists() const { return !m_formUsePass.isNull(); }

  // Shows a window modeless (creating it first when needed) and brings it to the front.
  void show(QWidget& window);

  // A click on one of Form5's gesture labels.
  void tuningLabelClicked(TuningLabel label);
  // The toolbar's end gesture has locked power tuning again.
  void tuningEnded();
  // Copies what an image decode wrote into the model into the windows that exist.
  void showDecodedImage();

 private:
  template <typename W>
  W& created(std::unique_ptr<W>& slot, const std::function<W*()>& make);
  void unlockTuning();

  ProgramState& m_state;
  OptionWindowServices m_services;
  std::unique_ptr<Form2> m_form2;
  std::unique_ptr<Form4> m_form4;
  std::unique_ptr<Form5> m_form5;
  std::unique_ptr<Form6> m_form6;
  std::unique_ptr<Form7> m_form7;
  std::unique_ptr<frmAbout> m_about;
  QPointer<FormUsePass> m_formUsePass;
};

}  // namespace q7
