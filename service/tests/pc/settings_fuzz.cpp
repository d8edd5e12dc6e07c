// Fuzz target of the ZD418.INI reader: any text parses without a crash; every line without a
// key is reported; a key's last value is what get gives back (trimmed); the typed values
// stay in their ranges whatever the text holds.
#include <string>
#include <string_view>

#include "service/pc/settings.h"
#include "tools/fuzz/fuzzdriver.h"

using namespace zd418;

std::vector<std::string> fuzzSeeds() {
  return {
      "COM1=/dev/ttyUSB0\nLATENCY_MS=20\nPRINTER=ZD418.PRN\n",
      "# comment\n; other\n  drive_a = /media/floppy \nDRIVE_A_REMOVABLE=yes\nMONOCHROME=1\n",
      "MODEL_SUM=0x1F\nARCHIVE_SEED=19941001\nSUPPORT_PHONE=0800 1234\nno equals sign\n=x\n",
  };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Settings s;
  Error e = s.parse(text);
  FUZZ_CHECK(!e || e.text().find("not KEY=value") != std::string::npos);
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    s.driveFolder(letter);
    s.driveRemovable(letter);
  }
  FUZZ_CHECK(s.portDevice(0).empty() && s.portDevice(3).empty());
  s.portDevice(1);
  s.portDevice(2);
  FUZZ_CHECK(s.latencyMicros() >= 0 && s.latencyMicros() <= 60000000);
  FUZZ_CHECK(!s.printerSink().empty());
  s.supportPhone();
  if (auto sum = s.modelFileSum()) FUZZ_CHECK(*sum >= 0 && *sum <= 255);
  s.archiveSeed();
  s.forceMonochrome();
  // A later line of a key wins over whatever the text held, in any case of the key.
  FUZZ_CHECK(!s.parse("\n zzfuzz = last \n"));
  FUZZ_CHECK(s.get("ZZFUZZ") == std::optional<std::string>("last"));
  return 0;
}
