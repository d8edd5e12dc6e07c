// Test helper: carries what a real serial port receives to the transfer engine, as the
// program's socket notifier does (all waiting bytes as one receive notification, a break as
// a break notification), until a condition holds or a deadline passes.
#pragma once
#include <chrono>
#include <functional>

#include "link/serialport.h"
#include "link/transfer.h"

namespace q7test {

class PortPump {
 public:
  PortPump(q7::SerialPort& port, q7::TransferEngine& engine) : m_port(port), m_engine(engine) {}
  // True when `done` held before `limit` ran out. `received`, when given, counts the data
  // bytes delivered.
  bool until(const std::function<bool()>& done, std::chrono::milliseconds limit,
             std::size_t* received = nullptr);

 private:
  q7::SerialPort& m_port;
  q7::TransferEngine& m_engine;
};

}  // namespace q7test
