// The test frequency of the alignment screens: the held codeplug's mode gives it when it has
// a transmit frequency, else the band class's default transmit frequency does.
#include "service/overlays/ovl01_service/testfreq.h"

#include <cstdio>

#include "service/bus/radio.h"
#include "service/codeplug/cpblk.h"
#include "service/codeplug/workmodel.h"
#include "service/modelfile/model.h"
#include "service/state/shared.h"

namespace zd418::ovl01 {

namespace {

constexpr std::size_t kTextWidth = 12;

// The transmit frequency in MHz of mode `channel` of the held codeplug, 0 when there is none.
double heldfreq(int channel) {
  const CpModel& cp = cpmodel();
  if (shared().cpstate == kCpNone || !cp.cpmain) return 0;
  if (channel < 1 || channel > cp.cpmain->modeCount || channel > kModeRecords) return 0;
  return cp.cpmain->modes[static_cast<std::size_t>(channel)].txfreq / 1000.0;
}

}  // namespace

std::string servicetestfreq(int channel, bool /*identity*/) {
  double mhz = heldfreq(channel);
  if (mhz <= 0) mhz = deffreq(modelstate().modelband, false);
  char text[64];
  std::snprintf(text, sizeof text, "%8.4f MHz", mhz);
  std::string s = text;
  s.resize(kTextWidth, ' ');  // a frequency of 1000 MHz or more would be wider
  return s;
}

}  // namespace zd418::ovl01
