// The Qt side of the transfer engine: the serial control's notifications go to
// Form1_MSComm1_OnComm, the 500 ms Timer1 and 200 ms Timer2 tick Form1_Timer1_Timer and
// Form1_Timer2_Timer, bytes go out through the serial control, and message boxes through
// MsgBoxEx. The window that owns the transfer derives from it and supplies the rest of the
// host: language, power-tuning lock, the codec, and the controls the transfer touches.
#pragma once
#include <memory>

#include "link/msgbox.h"
#include "link/transfer.h"
#include "link/ui/serialcontrol.h"
#include "link/ui/windowtimer.h"

namespace q7 {

class TransferLink : public TransferHost {
 public:
  static constexpr int kTimer1IntervalMs = 500;
  static constexpr int kTimer2IntervalMs = 200;

  TransferLink(SerialControl& control, MsgBoxPresenter& presenter);
  ~TransferLink() override;

  TransferEngine& engine() { return m_engine; }
  WindowTimer& Timer1() { return *m_timer1; }
  WindowTimer& Timer2() { return *m_timer2; }

  bool portIsOpen() override { return m_control.isOpen(); }
  void writeToPort(std::span<const std::uint8_t> bytes) override { m_control.write(bytes); }
  void setTimer1Enabled(bool enabled) override { m_timer1->setEnabled(enabled); }
  void setTimer2Enabled(bool enabled) override { m_timer2->setEnabled(enabled); }
  int messageBox(const std::string& prompt, int style) override;

 private:
  SerialControl& m_control;
  MsgBoxPresenter& m_presenter;
  TransferEngine m_engine;
  std::unique_ptr<WindowTimer> m_timer1;
  std::unique_ptr<WindowTimer> m_timer2;
};

}  // namespace q7
