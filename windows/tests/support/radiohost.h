// A main window on the radio simulator: the simulator serves a memory on its pseudo-terminal,
// the window's port map names that terminal COM1, and the window's start-up has run, so COM1
// is open. Transfers then run through the window's own wiring (serial control, Timer1 and
// Timer2, MsgBoxEx); what reached the radio is read back from the simulator's records.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "link/imagemodel.h"
#include "link/tests/support/simprocess.h"
#include "windows/tests/support/formfixture.h"

namespace q7test {

using Bytes = std::vector<std::uint8_t>;

// A radio memory of 0x410 bytes holding the image of `model` at radio addresses 0x0010 on.
Bytes radioMemory(const q7::ImageModel& model);
// A port map with COM1 on `device` and no other port.
q7::ComPortMap com1(const std::string& device);

struct RadioHost {
  // `simArgs` are the simulator's fault switches; `language` the settings file's language.
  RadioHost(const std::vector<std::string>& simArgs, const Bytes& memory, int language = 0);
  q7::Form1& w() { return *f->form; }
  // No transfer runs (the watchdog fired or the success blink has ended).
  bool idle() { return !w().engine().transferRunning(); }
  // The radio has received the end byte.
  bool ended() const { return received("END"); }
  // The radio has received a message of this kind (PROG, HANDSHAKE, ACK, READ, WRITE, END).
  bool received(const std::string& kind) const;

  SimProcess sim;
  std::unique_ptr<FormFixture> f;
};

}  // namespace q7test
