// The alignment screens' test-frequency text: the held codeplug's mode, or the band class's
// default transmit frequency, always 12 characters; and the transmitter key asks for it.
#include "service/overlays/ovl01_service/testfreq.h"

#include <gtest/gtest.h>

#include "service/bus/radio.h"
#include "service/codeplug/workmodel.h"
#include "service/modelfile/model.h"
#include "service/program/context.h"
#include "service/program/wiring.h"
#include "service/state/userport.h"
#include "service/state/shared.h"

using namespace zd418::ovl01;

namespace zd418 {
namespace {

TEST(TestFrequency, HeldModeOrTheBandDefault) {
  resetContext();
  ASSERT_TRUE(memalloc());
  modelstate().modelband = 2;
  cpmodel().cpmain->modeCount = 2;
  cpmodel().cpmain->modes[1].txfreq = 154435;
  cpmodel().cpmain->modes[2].txfreq = 0;
  struct Row {
    std::uint8_t cpstate;
    int channel;
    const char* text;
  };
  const Row rows[] = {
      {kCpHeld, 1, "154.4350 MHz"}, {kCpChanged, 1, "154.4350 MHz"}, {kCpNone, 1, "141.0000 MHz"},
      {kCpHeld, 2, "141.0000 MHz"}, {kCpHeld, 3, "141.0000 MHz"},   {kCpHeld, 0, "141.0000 MHz"},
  };
  for (const Row& r : rows) {
    shared().cpstate = r.cpstate;
    EXPECT_EQ(servicetestfreq(r.channel, false), r.text) << int(r.cpstate) << " " << r.channel;
  }
  shared().cpstate = kCpNone;
  modelstate().modelband = 11;
  EXPECT_EQ(servicetestfreq(1, true), " 31.0000 MHz");
  modelstate().modelband = 8;  // no default
  EXPECT_EQ(servicetestfreq(1, true), "  0.0000 MHz");
  shared().cpstate = kCpHeld;
  cpmodel().cpmain->modes[1].txfreq = 1234567.5;  // wider than the field: cut to 12
  EXPECT_EQ(servicetestfreq(1, true).size(), 12u);
  EXPECT_EQ(userport().testFrequency(1, true), "");  // no port bound
  bindscreens();
  cpmodel().cpmain->modes[1].txfreq = 154435;
  EXPECT_EQ(userport().testFrequency(1, true), "154.4350 MHz");
  binduserport(nullptr);
  resetContext();
}

}  // namespace
}  // namespace zd418
