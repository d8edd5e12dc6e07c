// Fuzz target of the port map texts: the `[ports]` group of q7310prog.ini and the value of
// Q7310PROG_PORTS. Whatever the text, nothing crashes, ports outside COM1-COM20 have no
// device, a settings text without a `[ports]` group leaves the defaults, and an environment
// value replaces the whole map (a port it does not name has no device).
#include <string>
#include <string_view>

#include "link/comports.h"
#include "tools/fuzz/fuzzdriver.h"

std::vector<std::string> fuzzSeeds() {
  using namespace std::string_literals;
  return {
      "\0[ports]\n5=/dev/ttyUSB3\nCOM1=\n; note\n[other]\n2=/dev/x\n"s,
      "\1" "1=/dev/pts/7,5=/dev/ttyUSB0, COM20 = /dev/ttyACM7,bad,21=/x"s,
  };
}

namespace {

bool mentions(std::string_view text, std::string_view word) {
  return text.find(word) != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const bool fromEnvironment = data[0] & 1;
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::vector<q7::LinkError> problems;
  q7::ComPortMap map = q7::ComPortMap::fromSources(text, fromEnvironment ? text.c_str() : nullptr,
                                                   problems);
  FUZZ_CHECK(map.device(0).empty() && map.device(21).empty() && map.device(-1).empty());
  const q7::ComPortMap defaults = q7::ComPortMap::defaults();
  const bool hasGroup = mentions(text, "[") && mentions(text, "]");
  for (int port = q7::kFirstComPort; port <= q7::kLastComPort; ++port) {
    const std::string device = map.device(port);
    if (!fromEnvironment && !hasGroup) FUZZ_CHECK(device == defaults.device(port));
    if (fromEnvironment && !device.empty()) FUZZ_CHECK(mentions(text, device));
  }
  return 0;
}
