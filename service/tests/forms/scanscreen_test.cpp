// The mode-slaved scan list screen's keys as a table on the headless terminal: what each key
// does to the current mode's list, own-mode and priority entries, what it shows and whether
// it beeps; the "Go To" entry, stepping through present modes, erasing, leaving and the
// memory failure.
#include "service/forms/scanscreen.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "service/codeplug/workmodel.h"
#include "service/keyboard/keycode.h"
#include "service/pc/platform.h"
#include "service/state/shared.h"
#include "service/tests/support/ui_support.h"
#include "service/ui/keybar.h"

namespace zd418 {
namespace {

using test::UiTest;

// Slot m of scan holds m itself while mode m is in the list and 0 otherwise, and slot 0 is not
// used. Dropping the zeros gives the members in ascending order: slots 1 and 5 set come back as
// {1, 5}.
std::vector<int> members(const ModeRec& r) {
  std::vector<int> v;
  for (int m = 1; m <= kScanModes; ++m)
    if (r.scan[m] > 0) v.push_back(r.scan[m]);
  return v;
}

const KeyWord kUpKey = extendedKey(scan::kUp), kDownKey = extendedKey(scan::kDown);

class ScanScreen : public UiTest {
 protected:
  // Modes 1-5, mode 3 absent; priomode 4; mode 2 scans 1 and 5 unless empty.
  void model(bool emptyList) {
    // A failed ASSERT returns from model() alone, so the calling test would still run on after the
    // failure.
    ASSERT_TRUE(memalloc());
    CpModel& cp = cpmodel();
    cp.cpmain->modeCount = 5;
    // Slots count from 1. Mode 3 stays within modeCount but is marked absent, so a screen that
    // went by the count alone would stop on it.
    for (int i = 1; i <= 5; ++i)
      cp.cplists->slots[i] = {.number = "0" + std::to_string(i), .present = i != 3,
                              .index = static_cast<std::uint16_t>(i), .scan = 1};
    cp.priomode = 4;
    ModeRec& r = cp.cpmain->modes[2];
    // The commas keep all four assignments under the one if. With emptyList, prio1 and prio2 stay
    // unset too, yet the first table row expects 2 and 4 afterwards: scanscreen has to fill them
    // in when the list is started.
    if (!emptyList) r.scan[1] = 1, r.scan[5] = 5, r.prio1 = 2, r.prio2 = 4;
  }
  const ModeRec& rec(int i) { return cpmodel().cpmain->modes[i]; }
};

// The cursor starts on mode 1, and Up and Down both toggle the entry under it: with {1, 5}, either
// key leaves {5}. Tab goes 1, 2, 4 because mode 3 is absent, so one Tab reaches the mode itself
// and two reach the priority mode, both of which refuse the change with a beep. F3 twice from mode
// 2 goes to 1 and then round to 5.
TEST_F(ScanScreen, KeysTable) {
  struct Case {
    const char* name;
    bool emptyList;
    std::vector<KeyWord> keys;  // F10 follows
    std::vector<int> list;      // of mode 2 afterwards
    int prio1, prio2;
    const char* shows;          // a text some frame showed, or nullptr
    std::size_t beeps;
  } cases[] = {
      {"up on an empty list starts it and adds mode 1", true, {kUpKey}, {1}, 2, 4, " N Pri", 0},
      {"down on a member takes it out", false, {kDownKey}, {5}, 2, 4, nullptr, 0},
      {"typed 8 steps like up", false, {charKey('8')}, {5}, 2, 4, nullptr, 0},
      {"the mode itself", false, {kKeyTab, kUpKey}, {1, 5}, 2, 4, "The Selected Mode Is Always", 1},
      {"the priority mode, absent mode passed over", false, {kKeyTab, kKeyTab, kUpKey}, {1, 5}, 2,
       4, "Priority Two Cannot Be Changed", 1},
      {"Shift-Tab wraps back to mode 5", false, {kKeyShiftTab, kDownKey}, {1}, 2, 4, nullptr, 0},
      {"Home goes to the first field", false, {kKeyTab, extendedKey(scan::kHome), kDownKey}, {5},
       2, 4, nullptr, 0},
      {"F7 answered with F2 erases", false, {functionKey(7), functionKey(2)}, {}, 0, 0,
       "This Will Erase Scan List", 0},
      {"F7 answered with F10 keeps", false, {functionKey(7), functionKey(10)}, {1, 5}, 2, 4,
       "On this Mode!", 0},
      {"an undefined key", false, {functionKey(6)}, {1, 5}, 2, 4, "Key Not Defined.", 1},
      {"F4 skips the absent mode", false, {functionKey(4)}, {1, 5}, 2, 4, "MODE 004", 0},
      {"F3 stays within the modes", false, {functionKey(3), functionKey(3)}, {1, 5}, 2, 4,
       "MODE 005", 0},
      {"Go To a present mode", false, {functionKey(2), charKey('5'), kKeyEnter}, {1, 5}, 2, 4,
       "MODE 005", 0},
      {"Go To an absent mode", false, {functionKey(2), charKey('3'), kKeyEnter}, {1, 5}, 2, 4,
       "Not A Valid Entry.", 1},
      {"Go To above the modes", false, {functionKey(2), charKey('9'), kKeyEnter}, {1, 5}, 2, 4,
       "Not A Valid Entry.", 1},
      {"up on the Go To entry", false, {functionKey(2), kUpKey}, {1, 5}, 2, 4, "Not A Valid Entry.",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows run inside one test, so the state is renewed here by hand, and model() must follow
    // because it fills in the codeplug the row starts from.
    freshCase();
    model(c.emptyList);
    // The whole script is queued before the call, since scanscreen returns only once a key makes
    // it leave. F10 comes last and ends every row.
    for (KeyWord k : c.keys) keys({k});
    keys({functionKey(10)});
    // The count is taken just before the call and subtracted below, so the row is charged with the
    // beeps of this run alone.
    std::size_t before = m_term.beeps();
    scanscreen(5, 2);
    EXPECT_EQ(members(rec(2)), c.list);
    EXPECT_EQ(rec(2).prio1, c.prio1);
    EXPECT_EQ(rec(2).prio2, c.prio2);
    if (c.shows) {
      EXPECT_TRUE(shown(c.shows)) << c.shows;
    }
    EXPECT_EQ(m_term.beeps() - before, c.beeps);
    // Leaving with F10 uses the key up: no code and no escape flag remain for the caller, unlike
    // Esc, which leaves both set.
    EXPECT_EQ(shared().keycode, kCodeNone);
    EXPECT_FALSE(shared().escflag);
  }
}

TEST_F(ScanScreen, ShowsTheListOfTheMode) {
  model(false);
  formlines2();
  keys({functionKey(10)});
  scanscreen(5, 2);
  EXPECT_TRUE(shown("MODE SLAVED SCAN LIST"));
  EXPECT_TRUE(shown("#   NAME  TYPE"));
  EXPECT_TRUE(shown("MODE 002"));
  // The type column is worked out per mode: 1 and 5 are plain members, 2 is the mode itself and so
  // Pri 1, 4 is priomode and so Pri 2. Mode 3 keeps its row although it is absent, marked N/A.
  EXPECT_TRUE(shown("01  01    N Pri"));
  EXPECT_TRUE(shown("02  02    Pri 1"));
  EXPECT_TRUE(shown("03  03     N/A "));
  EXPECT_TRUE(shown("04  04    Pri 2"));
  EXPECT_TRUE(shown("05  05    N Pri"));
  EXPECT_TRUE(shown(":SCAN"));
  EXPECT_TRUE(shown("ERASE"));  // key bar 28: F7 ERASE LIST
}

// Esc is passed on through shared state: the flag and kCodeLeave stay set after the return, so
// that the calling levels can leave as well.
TEST_F(ScanScreen, EscLeavesEveryLevel) {
  model(false);
  keys({kKeyEsc});
  scanscreen(5, 2);
  EXPECT_TRUE(shared().escflag);
  EXPECT_EQ(shared().keycode, kCodeLeave);
}

TEST_F(ScanScreen, NoModesLeavesAtOnce) {
  model(false);
  // The slots still describe present modes, so the zero count by itself has to make the screen
  // leave.
  cpmodel().cpmain->modeCount = 0;
  // No key is queued here. An unchanged frame count shows that the screen returned without showing
  // anything or waiting.
  std::size_t frames = m_term.frames().size();
  scanscreen(5, 1);
  EXPECT_EQ(m_term.frames().size(), frames);
  EXPECT_FALSE(shown(":SCAN"));
}

TEST_F(ScanScreen, WithoutMemoryShowsThePopupAndEnds) {
  model(false);
  // 2584 / 16 + 1 is 161 + 1 = 162 paragraphs in whole numbers. Just requests of exactly that size
  // fail; all others go through. If the size the screen asks for changes, this number must change
  // with it, or the popup no longer comes up. The hook is set after model(), whose memalloc() has
  // to succeed.
  platform().machine.heap.refuse = [](std::size_t paragraphs) { return paragraphs == 2584 / 16 + 1; };
  keys({functionKey(2)});
  scanscreen(5, 2);
  EXPECT_TRUE(shown("You Do Not Have Enough Memory"));
  EXPECT_FALSE(shown("MODE SLAVED SCAN LIST"));
  // The hook is taken out again so that it cannot refuse memory beyond this test.
  platform().machine.heap.refuse = nullptr;
}

}  // namespace
}  // namespace zd418
