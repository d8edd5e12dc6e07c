// Serial control: port number map, open state and the socket notifier.
#include "link/ui/serialcontrol.h"

#include "link/commevents.h"

namespace q7 {

SerialControl::SerialControl(ComPortMap map, QObject* parent)
    : QObject(parent), m_map(std::move(map)) {}

SerialControl::~SerialControl() { close(); }

bool SerialControl::open() {
  closeLine();
  m_lastError = m_port.open(m_map.device(m_commPort));
  if (m_lastError) return false;
  m_notifier = std::make_unique<QSocketNotifier>(m_port.descriptor(), QSocketNotifier::Read, this);
  connect(m_notifier.get(), &QSocketNotifier::activated, this, &SerialControl::onReadable);
  return true;
}

void SerialControl::close() {
  m_hungUp = false;
  closeLine();
}

bool SerialControl::reopenAfterHangUp() {
  if (isOpen()) return true;
  if (!m_hungUp) return false;
  if (!open()) return false;
  m_hungUp = false;
  return true;
}

void SerialControl::hangUp(const LinkError& e) {
  m_lastError = e;
  closeLine();
  m_hungUp = true;
}

void SerialControl::closeLine() {
  // Off before the descriptor goes, deleted later: close may run inside the notifier's own
  // signal (a hang-up seen while a message box of the engine holds an outer notification).
  if (m_notifier) {
    m_notifier->setEnabled(false);
    m_notifier.release()->deleteLater();
  }
  m_port.close();
}

void SerialControl::write(std::span<const std::uint8_t> bytes) {
  // A write that fails is not reported here: the transfer's watchdog ends the transfer.
  LinkResult e = m_port.write(bytes);
  if (!e) return;
  if (e->kind == LinkErrorKind::Disconnected) hangUp(*e);
  else m_lastError = e;
}

void SerialControl::onReadable() {
  std::vector<LineEvent> events;
  LinkResult e = m_port.readAvailable(events);
  // Without this the notifier would fire for ever on a hung-up line.
  if (e) hangUp(*e);
  if (!m_onComm) return;
  notifyLineEvents(events, m_onComm);
}

}  // namespace q7
