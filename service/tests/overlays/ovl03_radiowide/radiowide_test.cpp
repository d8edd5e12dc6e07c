// The RADIO WIDE group on the headless terminal: the model information, the emergency alarm
// and revert mode entries as a table of bytes, the second-priority mode reaching every scan
// list, and the accessory connector's stepping and package reset.
#include "service/overlays/ovl03_radiowide/entry.h"
#include "service/overlays/ovl03_radiowide/screens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "service/codeplug/cpblk.h"
#include "service/codeplug/workmodel.h"
#include "service/forms/editsvc.h"
#include "service/keyboard/keycode.h"
#include "service/modelfile/model.h"
#include "service/overlays/ovl03_radiowide/rwfields.h"
#include "service/state/shared.h"
#include "service/tests/support/ui_support.h"
#include "service/ui/keybar.h"

using namespace zd418::ovl03;

namespace zd418 {
namespace {

using test::UiTest;

const KeyWord kUpKey = extendedKey(scan::kUp);

class RadioWide : public UiTest {
 protected:
  // A UHF scan model with an accessory connector and three modes; mode 3 has no transmit
  // frequency.
  void model() {
    ASSERT_TRUE(memalloc());
    ModelState& m = modelstate();
    m.modelband = 4, m.uhf = 1, m.modemax = 16, m.description = "MOBILE 40W";
    m.feature[kFeatScan] = m.feature[kFeatAccessory] = 1;
    CpModel& cp = cpmodel();
    cp.cpmain->modeltext = "D43KRA7JA5AN";
    cp.cpmain->serial = "123ABC4567";
    cp.cpmain->modeCount = 3;
    for (int i = 1; i <= 3; ++i) {
      cp.cpmain->modes[i].rxfreq = 451000, cp.cpmain->modes[i].txfreq = i == 3 ? 0 : 456000;
      cp.cplists->slots[i] = {.number = "0" + std::to_string(i), .present = 1,
                              .index = static_cast<std::uint16_t>(i), .scan = 1};
    }
    cp.cpmain->pinCount = 6;
    accpkgdefault(3);
    shared().cpstate = kCpHeld;
    formlines2();
  }
  std::uint8_t emergency() { return cpmodel().cplists->radioWide[1]; }
};

TEST_F(RadioWide, ShowsTheModelInformation) {
  model();
  keys({functionKey(10)});
  radiowideentry(26);
  for (const char* t : {"RADIO WIDE CONFIGURATION", "MODEL INFORMATION", "D43KRA7JA5AN  MOBILE 40W",
                        "123ABC4567", "UHF BAND", "Carrier", "3/16", "OPTIONS", "Disable",
                        ":RADIO WIDE", "OTHER"})
    EXPECT_TRUE(shown(t)) << t;
  EXPECT_EQ(shared().cpstate, kCpHeld);
}

TEST_F(RadioWide, BandAndSquelchTexts) {
  struct Case {
    int band;
    const char* text;
  } cases[] = {{0, "LOW BAND"}, {1, "HIGH BAND"}, {2, "UHF BAND"}, {3, "800 BAND"}, {4, "900 BAND"}, {5, "??? BAND"}};
  for (const Case& c : cases) {
    freshCase();
    ModelState& m = modelstate();
    m.lowBand = c.band == 0, m.vhf = c.band == 1, m.uhf = c.band == 2, m.band800 = c.band == 3;
    m.modelband = c.band == 4 ? 10 : 0;
    EXPECT_EQ(bandtext(), c.text);
  }
  modelstate().carrierSquelch = 0;
  EXPECT_EQ(squelchtext(), "  Coded");
}

TEST_F(RadioWide, EmergencyOptionsTable) {
  struct Case {
    const char* name;
    std::uint8_t before;
    std::vector<KeyWord> keys;  // from the first field (the model line)
    std::uint8_t after;
    const char* shows;
    bool beep;
  } cases[] = {
      {"enable sets bit 7", 0x02, {kKeyTab, kKeyTab, kKeyTab, kKeyTab, kKeyTab, kUpKey}, 0x82, "Enable", false},
      {"disable clears both bits", 0xC1, {kKeyTab, kKeyTab, kKeyTab, kKeyTab, kKeyTab, kUpKey}, 0x01, "Disable", false},
      {"revert mode 2", 0x80, {kKeyShiftTab, charKey('0'), charKey('2'), kKeyEnter}, 0x82, nullptr, false},
      {"revert every mode", 0x81, {kKeyShiftTab, charKey('0'), charKey('0'), kKeyEnter}, 0x81,
       "Modes with Blank Transmit Frequencies", true},
      {"revert to a mode without transmit", 0x81, {kKeyShiftTab, charKey('0'), charKey('3'), kKeyEnter}, 0x81,
       "CANNOT be assigned as Revert Modes.", true},
      {"revert above the modes", 0x81, {kKeyShiftTab, charKey('0'), charKey('4'), kKeyEnter}, 0x81,
       "Not A Valid Mode.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshCase();
    model();
    cpmodel().cplists->radioWide[1] = c.before;
    for (KeyWord k : c.keys) keys({k});
    keys({functionKey(10)});
    std::size_t before = m_term.beeps();
    radiowideentry(26);
    EXPECT_EQ(emergency(), c.after);
    if (c.shows) {
      EXPECT_TRUE(shown(c.shows)) << c.shows;
    }
    EXPECT_EQ(m_term.beeps() - before, c.beep ? 1u : 0u);
    EXPECT_EQ(shared().cpstate, c.after != c.before ? kCpChanged : kCpHeld);
  }
}

TEST_F(RadioWide, PriorityTwoModeReachesEveryScanList) {
  struct Case {
    const char* typed;
    int prio;
    bool changed;
  } cases[] = {{"02", 2, true}, {"00", 0, false}, {"04", 0, false}, {"X1", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    freshCase();
    model();
    ModeRec& r = cpmodel().cpmain->modes[1];
    r.prio1 = 1, r.scan[3] = 3;
    keys({functionKey(7)});
    text(c.typed);
    keys({kKeyEnter, functionKey(10), functionKey(10)});
    radiowideentry(26);
    EXPECT_TRUE(shown("RADIO-WIDE SCAN OPTIONS"));
    EXPECT_EQ(cpmodel().priomode, c.prio);
    EXPECT_EQ(r.prio2, c.prio);
    EXPECT_EQ(shared().cpstate, c.changed ? kCpChanged : kCpHeld);
  }
}

TEST_F(RadioWide, AccessoryPinsStepAndReset) {
  model();
  CpPins& p = *cpmodel().cppins;
  const CpPins general = p;  // package 3, General I/O
  // Pin 1: function up (NULL 1 -> Emergency Switch); Tab to its direction: output; Tab to its
  // debounce: set; then F9 F10 keeps the changes.
  keys({functionKey(9), kUpKey, kKeyTab, kUpKey, kKeyTab, kUpKey, functionKey(9), functionKey(10),
        functionKey(10), functionKey(10)});
  radiowideentry(26);
  EXPECT_TRUE(shown("ACCESSORY CONNECTOR CONFIGURATION"));
  EXPECT_TRUE(shown("EXT Accessory:      General I/O"));
  EXPECT_TRUE(shown("Custom:      General I/O"));
  EXPECT_TRUE(shown("Custom (non-default) programming"));
  EXPECT_EQ(p.function[1], 0x80 | 0x20);  // output, debounce
  EXPECT_EQ(p.attribute[1], 0);           // a new direction starts at its first function
  EXPECT_EQ(shared().cpstate, kCpChanged);

  // F4 to package 4 and F9 F2 gives its defaults.
  freshCase();
  model();
  keys({functionKey(9), functionKey(4), functionKey(9), functionKey(2), functionKey(10), functionKey(10)});
  radiowideentry(26);
  EXPECT_TRUE(shown("Phone Patch"));
  const CpPins reset = *cpmodel().cppins;  // memalloc gave the new case new blocks
  accpkgdefault(4);
  EXPECT_TRUE(reset == *cpmodel().cppins);
  EXPECT_FALSE(general == reset);
  EXPECT_EQ(shared().cpstate, kCpChanged);
}

// Packages 0 and 1 share their defaults: after F9 RESET DEFAULT on package 1 the heading names
// it at once, not as custom pins.
TEST_F(RadioWide, TheHeadingFollowsResetDefaultAtOnce) {
  model();
  keys({functionKey(9), functionKey(3), functionKey(3), functionKey(9), functionKey(2), functionKey(10),
        functionKey(10)});
  radiowideentry(26);
  EXPECT_TRUE(shown("Custom:   Public Address"));  // General I/O's pins before the reset
  EXPECT_TRUE(shown("EXT Accessory:   Public Address"));
  const CpPins reset = *cpmodel().cppins;
  accpkgdefault(1);
  EXPECT_TRUE(reset == *cpmodel().cppins);
}

TEST_F(RadioWide, PackageDefaultsMatchTheNewCodeplugPins) {
  // The flag bytes go first in each pin's pair, as a new codeplug's pins have them.
  ASSERT_TRUE(memalloc());
  accpkgdefault(0);
  std::vector<int> flags(cpmodel().cppins->function.begin() + 1, cpmodel().cppins->function.end());
  std::vector<int> numbers(cpmodel().cppins->attribute.begin() + 1, cpmodel().cppins->attribute.end());
  EXPECT_EQ(flags, (std::vector<int>{0x00, 0x60, 0x00, 0x00, 0x20, 0xC0}));
  EXPECT_EQ(numbers, (std::vector<int>{0, 1, 0, 0, 2, 1}));
  EXPECT_EQ(matchingpackage(), 0);
}

}  // namespace
}  // namespace zd418
