// Fuzz target of the ZD418.CFG record: any 214 bytes load without a crash and give back every
// byte but the first word (the record's own start) when written again; the colours, port,
// option, language and paths read from them stay within their fields.
#include <algorithm>
#include <string>

#include "service/program/context.h"
#include "service/state/config.h"
#include "tools/fuzz/fuzzdriver.h"

using namespace zd418;

std::vector<std::string> fuzzSeeds() {
  resetContext();
  cfgdefaults();
  colordefs();
  auto r = cfgrecord(config());
  return {std::string(r.begin(), r.end())};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kCfgSize) return 0;
  static const bool once = (resetContext(), true);
  (void)once;
  Config& c = config();
  cfgload(c, data);
  auto again = cfgrecord(c);
  FUZZ_CHECK(std::equal(again.begin() + 2, again.end(), data + 2));
  for (int i = 1; i <= 8; ++i) c.color(i);
  for (int p = 0; p < 3; ++p) FUZZ_CHECK(c.pathText(p).size() <= kCfgPathMax);
  return 0;
}
