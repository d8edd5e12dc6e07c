// A window timer with an Enabled switch: enabling a timer that already runs leaves its
// period where it is, so repeated enabling does not postpone the next tick.
#pragma once
#include <QObject>
#include <QTimer>
#include <functional>

namespace q7 {

class WindowTimer : public QObject {
  Q_OBJECT
 public:
  WindowTimer(int intervalMs, std::function<void()> onTick, QObject* parent = nullptr);
  void setEnabled(bool enabled);
  bool isEnabled() const { return m_timer.isActive(); }
  int remainingTime() const { return m_timer.remainingTime(); }

 private:
  QTimer m_timer;
  std::function<void()> m_onTick;
};

}  // namespace q7
