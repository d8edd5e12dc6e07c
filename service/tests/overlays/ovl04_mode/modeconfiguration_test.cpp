// The MODE group on the headless terminal: each field's accepted and refused entries as a
// table (what reaches the working model, the message, the beep, the codeplug state), the
// entry's pop-ups, stepping through modes and the scan list and utility keys.
#include "service/overlays/ovl04_mode/entry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "service/codeplug/workmodel.h"
#include "service/keyboard/keycode.h"
#include "service/modelfile/model.h"
#include "service/overlays/ovl04_mode/modeops.h"
#include "service/overlays/ovl04_mode/screens.h"
#include "service/state/shared.h"
#include "service/tests/support/ui_support.h"
#include "service/ui/keybar.h"

using namespace zd418::ovl04;

namespace zd418 {
namespace {

using test::UiTest;

// Sessions are scripted ahead: a test queues its keys, then a single modeentry(11) call reads them
// until one of them leaves the group. A script therefore has to end with a leaving key, F10 or
// Esc, and the checks look at the frames, the beeps and the working model afterwards.
class ModeGroup : public UiTest {
 protected:
  // A VHF scan model with three modes; mode 2 is a DXQ mode.
  void model(bool signalling = false) {
    // A fatal assertion needs a void function and returns from this helper only, so after a failed
    // allocation the calling test would still go on.
    ASSERT_TRUE(memalloc());
    ModelState& m = modelstate();
    // The ranges and the band class are set before limitsdefault() runs, the same order the
    // value-check fixture keeps.
    m.limits = {136, 174, 136, 174, 136, 174};
    m.modelband = 2;
    m.vhf = 1;
    m.modemax = 16;
    m.feature[kFeatScan] = 1;
    m.feature[kFeatSignalling] = signalling ? 1 : 0;
    CpModel& cp = cpmodel();
    cp.cplists->bandClass = 2;
    limitsdefault();
    // The count is kept twice, and the two values have to agree; the mode utility updates both
    // when it inserts or deletes.
    cp.cpmain->modeCount = cp.cpmain->modeCountCopy = 3;
    // Records and slots count from 1, so entry i of either array belongs to mode i.
    for (int i = 1; i <= 3; ++i) {
      ModeRec& r = cp.cpmain->modes[i];
      // Mode 1 gets 154025 kHz receive and 155025 kHz transmit, the values the table below expects
      // to find again after a refused entry.
      r.rxfreq = 154000 + 25 * i, r.txfreq = 155000 + 25 * i;
      // Type 3 is TXQ, and its code holds tenths of Hz without the point: "1928" shows as 192.8.
      r.rxtype = r.txtype = 3, r.rxcode = r.txcode = "1928";
      cp.cplists->slots[i] = {.number = "0" + std::to_string(i), .present = 1,
                              .index = static_cast<std::uint16_t>(i), .scan = 1};
    }
    // Only the receive side of mode 2 becomes DXQ; its transmit side keeps type 3 and "1928". The
    // digital code carries a trailing blank to fill four characters.
    cp.cpmain->modes[2].rxtype = 1, cp.cpmain->modes[2].rxcode = "023 ";
    // Held is the starting state for every case, so a later kCpChanged can only come from the
    // session itself.
    shared().cpstate = kCpHeld;
    formlines2();
  }
  const ModeRec& rec(int i) { return cpmodel().cpmain->modes[i]; }
  // A fresh case: the keys, then F10, on the screen of the three-mode model; the beeps given.
  std::size_t runKeys(const std::vector<KeyWord>& ks) {
    // The fresh state has to come before model(), whose settings and allocation would otherwise
    // belong to the state of the case before.
    freshCase();
    model();
    for (KeyWord k : ks) keys({k});
    keys({functionKey(10)});
    // The session's beeps are taken as a difference, so it does not matter what the terminal's
    // counter held before.
    std::size_t before = m_term.beeps();
    modeentry(11);
    return m_term.beeps() - before;
  }
  // Queues n Tab keys. The cursor starts on Name, so n is also the number of the field reached.
  void tabs(int n) {
    for (int i = 0; i < n; ++i) keys({kKeyTab});
  }
};

// Accepted frequencies must lie on the 5 or 6.25 kHz raster counted from 136 MHz. 154.43125 is
// 18431.25 kHz above the origin, exactly 2949 steps of 6.25, and is taken; 154.4380 is 18438 kHz
// above it, 3687.6 steps of 5 or 2950.08 of 6.25, and is refused. A refused entry beeps, keeps the
// old value and leaves the codeplug held.
TEST_F(ModeGroup, FieldEntriesTable) {
  // The values double as Tab counts, so their order has to match the screen's. They hold only for
  // a model without signalling; with it, Rx Signalling takes position 4 and the transmit fields
  // move down by one.
  enum { kName = 0, kRxFreq, kRxType, kRxCode, kTxFreq, kTxType, kTxCode };
  struct Case {
    const char* name;
    int field;           // Tabs from the first field (Name)
    const char* typed;   // typed over the field; nullptr: an up key instead
    std::function<bool(const ModeRec&)> holds;
    const char* shows;   // a text some frame showed afterwards, or nullptr
    bool beep;
    bool changed;
    // The low bits name the revert mode and the high bits switch emergency on. 0x81 makes mode 1
    // the revert mode, so its transmit frequency may not be blanked; 0x40 has every mode revert to
    // itself, with the same result; 0x01 names mode 1 too but sets neither high bit, so the blank
    // is accepted.
    std::uint8_t emergency = 0;
  } cases[] = {
      {"valid receive frequency", kRxFreq, "160.0000 ", [](const ModeRec& r) { return r.rxfreq == 160000; }, nullptr, false, true},
      {"6.25 kHz receive frequency", kRxFreq, "154.43125", [](const ModeRec& r) { return r.rxfreq == 154431.25; }, nullptr, false, true},
      {"off-step", kRxFreq, "154.4380 ", [](const ModeRec& r) { return r.rxfreq == 154025; }, "Invalid Channel Frequency", true, false},
      {"out of range", kRxFreq, "451.6500 ", [](const ModeRec& r) { return r.rxfreq == 154025; }, "Value Outside Range For This Model.", true, false},
      {"not a number", kRxFreq, "15A.0000 ", [](const ModeRec& r) { return r.rxfreq == 154025; }, "Invalid frequency.", true, false},
      {"blank receive", kRxFreq, "         ", [](const ModeRec& r) { return r.rxfreq == 154025; }, "Blank RECEIVE Frequencies Not Allowed.", true, false},
      {"blank transmit", kTxFreq, "         ", [](const ModeRec& r) { return r.txfreq == 0; }, "Blank TRANSMIT Frequency", false, true},
      {"blank transmit of the revert mode", kTxFreq, "         ", [](const ModeRec& r) { return r.txfreq == 155025; }, "CANNOT be assigned as Revert Modes.", true, false, 0x81},
      {"blank transmit with every mode reverting", kTxFreq, "         ", [](const ModeRec& r) { return r.txfreq == 155025; }, "Modes with Blank Transmit Frequencies", true, false, 0x40},
      {"blank transmit, emergency off", kTxFreq, "         ", [](const ModeRec& r) { return r.txfreq == 0; }, nullptr, false, true, 0x01},
      {"transmit off-step", kTxFreq, "155.0010 ", [](const ModeRec& r) { return r.txfreq == 155025; }, "Invalid Channel Frequency", true, false},
      {"tone code", kRxCode, "7A   ", [](const ModeRec& r) { return r.rxcode == "1928"; }, "192.8", false, false},
      {"tone in Hz", kTxCode, "67.0 ", [](const ModeRec& r) { return r.txcode == " 670"; }, "67.0", false, true},
      {"unknown tone", kTxCode, "67.1 ", [](const ModeRec& r) { return r.txcode == "1928"; }, "Not A Valid Code.", true, false},
      {"name", kName, "12", [](const ModeRec&) { return cpmodel().cplists->slots[1].number == "12"; }, nullptr, false, true},
      {"name 0", kName, "0 ", [](const ModeRec&) { return cpmodel().cplists->slots[1].number == "01"; }, "Not A Valid Entry.", true, false},
      {"name letters", kName, "AB", [](const ModeRec&) { return cpmodel().cplists->slots[1].number == "01"; }, "Not A Valid Entry.", true, false},
      {"squelch type up", kRxType, nullptr, [](const ModeRec& r) { return r.rxtype == 1 && r.rxcode == "023 "; }, "DXQ", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshCase();
    model();
    // Set after model() and before the session, because the blank transmit check depends on it.
    setemergbyte(c.emergency);
    tabs(c.field);
    if (c.typed) {
      // The texts are padded with blanks so that nothing of the old value stays behind them: "0 "
      // over "01" leaves 0, where a lone "0" would leave the 1 standing.
      text(c.typed);
      keys({kKeyEnter});
    } else {
      // One step up from TXQ (3) gives DXQ (1). The code has to change with the type, as "1928" is
      // no digital code, and the case expects the default "023 ".
      keys({extendedKey(scan::kUp)});
    }
    keys({functionKey(10)});
    std::size_t before = m_term.beeps();
    modeentry(11);
    // No case changes the mode, so the record to look at is that of mode 1, where the screen
    // opens.
    EXPECT_TRUE(c.holds(rec(1)));
    if (c.shows) {
      // A null text leaves the messages unchecked; it does not claim that none appeared.
      EXPECT_TRUE(shown(c.shows)) << c.shows;
    }
    EXPECT_EQ(m_term.beeps() - before, c.beep ? 1u : 0u);
    // An accepted entry counts as a change only if the value differs. "7A" stands for 192.8 Hz,
    // which mode 1 already has, so that case neither beeps nor leaves the held state.
    EXPECT_EQ(shared().cpstate, c.changed ? kCpChanged : kCpHeld);
    // Leaving with F10 hands back no key code, unlike Esc, which hands back kCodeLeave.
    EXPECT_EQ(shared().keycode, kCodeNone);
  }
}

// Checks that the code field follows the squelch type of its mode: on mode 2 the receive side is
// DXQ, so entries are judged as digital codes. "036" and "028" beep and leave "023 " in place,
// while "754" is stored with its trailing blank.
TEST_F(ModeGroup, DigitalCodesOfMode2) {
  struct Case {
    const char* typed;
    const char* code;
    bool beep;
  } cases[] = {{"036  ", "023 ", true}, {"754  ", "754 ", false}, {"028  ", "023 ", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    freshCase();
    model();
    keys({functionKey(4)});  // mode 2
    // Three Tabs reach the receive code, as on mode 1: after F4 the cursor is on Name of the new
    // mode.
    tabs(3);
    text(c.typed);
    keys({kKeyEnter, functionKey(10)});
    std::size_t before = m_term.beeps();
    modeentry(11);
    EXPECT_EQ(rec(2).rxcode, c.code);
    EXPECT_EQ(m_term.beeps() - before, c.beep ? 1u : 0u);
  }
}

TEST_F(ModeGroup, ShowsTheModeWithItsValues) {
  model();
  keys({functionKey(10)});
  modeentry(11);
  EXPECT_TRUE(shown("MODE CONFIGURATION"));
  EXPECT_TRUE(shown("Mode 001"));
  EXPECT_TRUE(shown("Rx Frequency"));
  // The 154025 kHz of mode 1, shown in MHz with four decimals.
  EXPECT_TRUE(shown("154.0250"));
  EXPECT_TRUE(shown("TXQ"));
  EXPECT_TRUE(shown("192.8"));
  EXPECT_TRUE(shown(":MODE"));
  EXPECT_TRUE(shown("SCAN"));  // bar 24: F6 SCAN LIST
  EXPECT_FALSE(shown("Rx Signalling System"));  // a model without signalling
}

// Stepping and Go To work within the modes that exist, not within the model's maximum of 16. With
// three modes, F3 on mode 1 wraps to 3, and Go To 4 is refused with a beep.
TEST_F(ModeGroup, StepsAndGoesToModes) {
  struct Case {
    const char* name;
    std::vector<KeyWord> keys;
    const char* shows;
    bool beep;
  } cases[] = {
      {"F4 next", {functionKey(4)}, "Mode 002", false},
      {"F3 wraps to the last", {functionKey(3)}, "Mode 003", false},
      {"F2 Go To 3", {functionKey(2), charKey('3'), kKeyEnter}, "Mode 003", false},
      {"F2 Go To 4 refused", {functionKey(2), charKey('4'), kKeyEnter}, "Not A Valid Mode.", true},
      {"an undefined key", {functionKey(7)}, "Key Not Defined.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(runKeys(c.keys), c.beep ? 1u : 0u);
    EXPECT_TRUE(shown(c.shows)) << c.shows;
  }
}

// A refused Go To number keeps the entry current: what is typed next is another number, and
// no mode's name changes.
TEST_F(ModeGroup, ARefusedGoToStaysOnTheEntry) {
  const KeyWord F2 = functionKey(2), Enter = kKeyEnter;
  struct Case {
    const char* name;
    std::vector<KeyWord> keys;
    const char* shows;  // the mode gone to, or nullptr
    std::size_t beeps;
  } cases[] = {
      {"refused, then a mode", {F2, charKey('5'), Enter, charKey('3'), Enter}, "Mode 003", 1},
      {"refused twice, then a mode",
       {F2, charKey('5'), Enter, charKey('0'), Enter, charKey('2'), Enter}, "Mode 002", 2},
      {"refused, then Enter alone", {F2, charKey('9'), Enter, Enter}, nullptr, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One beep for each refused number. In the last case the second Enter, with no new number
    // typed, ends the entry without another beep.
    EXPECT_EQ(runKeys(c.keys), c.beeps);
    EXPECT_TRUE(shown("Not A Valid Mode."));
    if (c.shows) {
      EXPECT_TRUE(shown(c.shows)) << c.shows;
    }
    // Name is the field the screen starts on, so a digit that slipped out of the Go To entry would
    // show up here as a changed name.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(cpmodel().cplists->slots[i].number, "0" + std::to_string(i));
    EXPECT_EQ(shared().cpstate, kCpHeld);
    // Every scripted key has to be used up, the closing F10 included; a key left over would mean
    // that the session ended early.
    EXPECT_EQ(m_term.keysLeft(), 0u);
  }
}

// F6 opens the scan list only if the model has scan and does not leave the choice to the operator.
// Both refusals show their own message and leave the codeplug held.
TEST_F(ModeGroup, ScanListKeyAndItsRefusals) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    const char* shows;
    bool changed;
  } cases[] = {
      {"the scan list, changed there", [] {}, "MODE SLAVED SCAN LIST", true},
      {"no scan feature", [] { modelstate().feature[kFeatScan] = 0; }, "SCAN Not Enabled.", false},
      {"operator-select scan", [] { modelstate().feature[kFeatNoScanMap8] = 1; },
       "SCAN Configured For Operator Select.", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshCase();
    model();
    // Runs after model(), which switches the scan feature on and would undo the second case's
    // setting.
    c.setup();
    keys({functionKey(6)});
    // The open list needs an F10 of its own, so this case queues two: the first returns to the
    // MODE screen, the second leaves it. The down key before them makes the change that marks the
    // codeplug.
    if (c.changed) keys({extendedKey(scan::kDown), functionKey(10)});  // on the scan list
    keys({functionKey(10)});
    modeentry(11);
    EXPECT_TRUE(shown(c.shows)) << c.shows;
    EXPECT_EQ(shared().cpstate, c.changed ? kCpChanged : kCpHeld);
  }
}

TEST_F(ModeGroup, EntryPopups) {
  model();
  // With no modes allowed, the entry stops at its pop-up. The second check below matters as much
  // as the first: the MODE screen must not have been drawn in any frame.
  modelstate().modemax = 0;
  keys({functionKey(2)});
  modeentry(11);
  EXPECT_TRUE(shown("This Model Does Not Allow"));
  EXPECT_FALSE(shown("MODE CONFIGURATION"));

  freshCase();
  model();
  cpmodel().cpmain->modeCount = 0;
  // F10 declines the offer to create a mode, so the count has to stay 0.
  keys({functionKey(10)});
  modeentry(11);
  EXPECT_TRUE(shown("Press F2 to CREATE a Mode"));
  EXPECT_EQ(cpmodel().cpmain->modeCount, 0);

  freshCase();
  model();
  cpmodel().cpmain->modeCount = 0;
  // F2 creates mode 1 and the session goes on to the MODE screen, which the F10 then leaves.
  keys({functionKey(2), functionKey(10)});
  modeentry(11);
  EXPECT_EQ(cpmodel().cpmain->modeCount, 1);
  EXPECT_EQ(shared().cpstate, kCpChanged);
  EXPECT_TRUE(shown("Mode 001"));
}

TEST_F(ModeGroup, UtilityDeletesInsertsAndRefuses) {
  struct Case {
    const char* name;
    std::vector<KeyWord> keys;  // on the utility screen, before F8
    int count;
    const char* shows;
  } cases[] = {
      {"insert at the current mode", {}, 4, nullptr},
      {"delete the current mode", {extendedKey(scan::kUp)}, 2, nullptr},
      {"delete the revert mode", {extendedKey(scan::kUp)}, 3, "This Entry CANNOT be deleted!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshCase();
    model();
    // 0x81 makes mode 1 the revert mode, and mode 1 is also the current one that the delete aims
    // at.
    if (c.shows) setemergbyte(0x81);
    keys({functionKey(8)});
    // Without a key here the second F8 carries out an insert; one up key turns the operation into
    // a delete.
    for (KeyWord k : c.keys) keys({k});
    keys({functionKey(8)});
    // The refusal takes two more keys, F2 and an F10, ahead of the closing F10 that all cases
    // share.
    if (c.shows) keys({functionKey(2), functionKey(10)});
    keys({functionKey(10)});
    modeentry(11);
    EXPECT_EQ(cpmodel().cpmain->modeCount, c.count);
    EXPECT_TRUE(shown("MODE UTILITY"));
    if (c.shows) {
      EXPECT_TRUE(shown(c.shows)) << c.shows;
    }
    // Starting from three modes, a count of 3 means that nothing was done, so the codeplug has to
    // be held; 4 or 2 means a change.
    EXPECT_EQ(shared().cpstate, c.count == 3 ? kCpHeld : kCpChanged);
  }
}

// The number runs from 0 (NONE) to the count of systems and wraps: with two systems, three ups go
// 1, 2, 0. Each case also checks that the two other signalling numbers of the mode stay 0.
TEST_F(ModeGroup, SignallingNumbersStepOverTheSystems) {
  struct Case {
    const char* name;
    int systems;
    int tabs;  // from Name: 4 Rx Signalling, 8 Tx Signalling, 9 Option Signalling
    int ups;
    int rx, tx, opt;
    const char* shows;
  } cases[] = {
      {"no system defined", 0, 4, 1, 0, 0, 0, "No Compatible Signalling"},
      {"receive up", 2, 4, 1, 1, 0, 0, "VDT-1200"},
      {"receive wraps past the count", 2, 4, 3, 0, 0, 0, "NONE"},
      {"transmit up", 2, 8, 2, 0, 2, 0, "TRIQ"},
      {"option up", 2, 9, 1, 0, 0, 1, "Option Signalling Name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshCase();
    // The signalling fields are on the screen only with this feature, and the Tab counts of the
    // table rely on them.
    model(true);
    cpmodel().cpmain->sigCount = static_cast<std::uint8_t>(c.systems);
    // Entry 0 stands for no system, so the defined ones start at 1. The receive case stops at
    // system 1 and expects VDT-1200, the transmit case at system 2 and expects TRIQ.
    cpmodel().cplists->signalling[1][0] = 0x2E;
    cpmodel().cplists->signalling[2][0] = 0x2D;
    tabs(c.tabs);
    for (int i = 0; i < c.ups; ++i) keys({extendedKey(scan::kUp)});
    // With no system defined, the up key brings a message instead of a step, and the script needs
    // one more key for it.
    if (c.systems == 0) keys({functionKey(2)});
    keys({functionKey(10)});
    modeentry(11);
    EXPECT_EQ(rec(1).rxsig, c.rx);
    EXPECT_EQ(rec(1).txsig, c.tx);
    EXPECT_EQ(rec(1).option6, c.opt);
    EXPECT_TRUE(shown(c.shows)) << c.shows;
  }
}

// Esc sets the flag and the leave code together, so that the callers above the group go on
// leaving; F10 sets no key code.
TEST_F(ModeGroup, EscLeavesToTheMainMenu) {
  model();
  keys({kKeyEsc});
  modeentry(11);
  EXPECT_TRUE(shared().escflag);
  EXPECT_EQ(shared().keycode, kCodeLeave);
}

}  // namespace
}  // namespace zd418
