// The main window on the radio simulator.
#include "radiohost.h"

#include "link/encoder.h"
#include "link/hexhelpers.h"

namespace q7test {

Bytes radioMemory(const q7::ImageModel& model) {
  // Every byte the image does not reach stays 0xFF. The image starts at 0x10, so it may hold at
  // most 0x400 bytes.
  Bytes memory(0x410, 0xFF);
  std::string hex = q7::EncodeImage(model);
  for (std::size_t k = 0; 2 * k + 1 < hex.size(); ++k) memory[0x10 + k] = q7::hexByteAt(hex, k);
  return memory;
}

q7::ComPortMap com1(const std::string& device) {
  q7::ComPortMap map = q7::ComPortMap::empty();
  map.set(1, device);
  return map;
}

RadioHost::RadioHost(const std::vector<std::string>& simArgs, const Bytes& memory, int language)
    : sim(simArgs, memory) {
  // The second byte is the saved port, 1 for COM1, and the third is the language.
  Bytes parameter = {0, 1, static_cast<std::uint8_t>(language)};
  // The simulator is built first because its terminal path goes into the port map.
  f = std::make_unique<FormFixture>(parameter, com1(sim.slavePath()));
  f->load();
}

bool RadioHost::received(const std::string& kind) const {
  for (const SimMessage& m : sim.messages()) {
    if (m.kind == kind) return true;
  }
  return false;
}

}  // namespace q7test
