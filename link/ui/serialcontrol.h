// The main window's serial control: a port number (COM1-COM20, mapped to a device path),
// open and close, and notifications. A QSocketNotifier watches the open port; each time it
// fires, every byte waiting is read and delivered as one receive notification (a break on
// the line comes as a break notification between the bytes around it). A line that goes
// away (a USB adaptor pulled) closes the port; reopenAfterHangUp opens the same port again
// once the user has plugged it back in.
#pragma once
#include <QObject>
#include <QSocketNotifier>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "link/comports.h"
#include "link/serialport.h"

namespace q7 {

class SerialControl : public QObject {
  Q_OBJECT
 public:
  using CommHandler = std::function<void(int commEvent, std::span<const std::uint8_t> input)>;

  explicit SerialControl(ComPortMap map, QObject* parent = nullptr);
  ~SerialControl() override;

  void setOnComm(CommHandler handler) { m_onComm = std::move(handler); }
  void setCommPort(int port) { m_commPort = port; }
  int commPort() const { return m_commPort; }
  std::string deviceOf(int port) const { return m_map.device(port); }
  // The device that permissions keep `chosenPort` (or, with none chosen, any port) from.
  std::string deniedDevice(int chosenPort) const { return q7::deniedDevice(m_map, chosenPort, m_denied); }
  // Tests run as root, whom no permission stops: they say which devices count as denied.
  void setPermissionCheck(std::function<bool(const std::string&)> denied) { m_denied = std::move(denied); }
  // Opens the device of the current port number; failures are kept for lastError().
  bool open();
  // Closes the port; it is not reopened by reopenAfterHangUp.
  void close();
  // When the line of the current port went away while open: tries to open it again (the same
  // number, so the same device path). True when the port is open afterwards.
  bool reopenAfterHangUp();
  bool isOpen() const { return m_port.isOpen(); }
  const std::string& openDevice() const { return m_port.device(); }
  const std::optional<LinkError>& lastError() const { return m_lastError; }
  void write(std::span<const std::uint8_t> bytes);

 private:
  void onReadable();
  void hangUp(const LinkError& e);
  void closeLine();

  ComPortMap m_map;
  SerialPort m_port;
  std::unique_ptr<QSocketNotifier> m_notifier;
  CommHandler m_onComm;
  int m_commPort = 0;
  std::optional<LinkError> m_lastError;
  bool m_hungUp = false;
  std::function<bool(const std::string&)> m_denied = permissionDenied;  // the open line went away; the port number still names it
};

}  // namespace q7
