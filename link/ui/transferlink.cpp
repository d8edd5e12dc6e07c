// Wiring of the transfer engine to the serial control, the window timers and MsgBoxEx.
#include "link/ui/transferlink.h"

namespace q7 {

// Routes line notifications and timer ticks into the transfer engine, and the engine's messages
// out to the presenter. The timers are declared after the engine and so destroyed before it, which
// keeps a tick from reaching a dead engine.
TransferLink::TransferLink(SerialControl& control, MsgBoxPresenter& presenter)
    : m_control(control),
      m_presenter(presenter),
      m_engine(*this),
      m_timer1(std::make_unique<WindowTimer>(kTimer1IntervalMs,
                                             [this] { m_engine.Form1_Timer1_Timer(); })),
      m_timer2(std::make_unique<WindowTimer>(kTimer2IntervalMs,
                                             [this] { m_engine.Form1_Timer2_Timer(); })) {
  m_control.setOnComm([this](int commEvent, std::span<const std::uint8_t> input) {
    m_engine.Form1_MSComm1_OnComm(commEvent, input);
  });
}

// The control is only referenced and its handler captures this, so the handler must go before the
// engine does.
TransferLink::~TransferLink() { m_control.setOnComm(nullptr); }

int TransferLink::messageBox(const std::string& prompt, int style) {
  return MsgBoxEx(m_presenter, language(), prompt, style);
}

}  // namespace q7
