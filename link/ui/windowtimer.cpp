// Window timer over QTimer.
#include "link/ui/windowtimer.h"

namespace q7 {

WindowTimer::WindowTimer(int intervalMs, std::function<void()> onTick, QObject* parent)
    : QObject(parent), m_onTick(std::move(onTick)) {
  m_timer.setInterval(intervalMs);
  m_timer.setTimerType(Qt::PreciseTimer);
  connect(&m_timer, &QTimer::timeout, this, [this] {
    if (m_onTick) m_onTick();
  });
}

void WindowTimer::setEnabled(bool enabled) {
  if (!enabled) m_timer.stop();
  else if (!m_timer.isActive()) m_timer.start();  // QTimer::start would restart the period
}

}  // namespace q7
