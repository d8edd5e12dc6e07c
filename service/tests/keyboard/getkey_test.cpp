// The key reader: key codes by mode, beeps for keys without a meaning, type-ahead discarded,
// the mode-8 time-out on real elapsed time, and the DOS-style character reads.
#include "service/keyboard/getkey.h"

#include <gtest/gtest.h>

#include <optional>

#include "service/keyboard/bufclear.h"
#include "service/keyboard/edit_tot.h"
#include "service/keyboard/keycode.h"
#include "service/keyboard/upcase.h"
#include "service/tests/support/ui_support.h"

namespace zd418 {
namespace {

using test::UiTest;

// The key tests work at two levels. The table checks keymeaning alone, one key and mode at a time,
// while the GetKey tests run whole reads against the scripted keys, terminal and clock of UiTest.
// A key given to keyAt arrives at a set microsecond, and one given to keys() is still there after
// the reader has discarded type-ahead. Beeps, keys left and the clock then show how the read went,
// not just what it returned.
constexpr KeyWord kUpArrow = extendedKey(scan::kUp);
constexpr KeyWord kDownArrow = extendedKey(scan::kDown);
constexpr KeyWord kLeftArrow = extendedKey(scan::kLeft);
constexpr KeyWord kRightArrow = extendedKey(scan::kRight);

struct MeaningCase {
  const char* name;
  int mode;
  KeyWord key;
  std::optional<std::uint8_t> code;  // nothing: the key beeps
};

// A key's meaning belongs to its mode: digit 8 is up in mode 1, a digit in mode 7 and a beep in
// mode 4. A change to one mode therefore needs rows for the same key in the others.
const MeaningCase kMeanings[] = {
    {"mode1 Esc", 1, kKeyEsc, kCodeEsc},
    {"mode1 digit 8 is up", 1, charKey('8'), kCodeUp},
    {"mode1 digit 2 is down", 1, charKey('2'), kCodeDown},
    {"mode1 digit 4 is left", 1, charKey('4'), kCodeLeft},
    {"mode1 digit 6 is right", 1, charKey('6'), kCodeRight},
    {"mode1 arrows", 1, kRightArrow, kCodeRight},
    {"mode1 Enter beeps", 1, kKeyEnter, std::nullopt},
    {"mode1 F1 beeps", 1, functionKey(1), std::nullopt},
    {"mode2 N", 2, charKey('N'), kCodeN},
    {"mode2 lower-case n", 2, charKey('n'), kCodeN},
    {"mode3 up arrow", 3, kUpArrow, kCodeUp},
    {"mode5 left arrow", 5, kLeftArrow, kCodeLeft},
    {"mode2 Esc beeps", 2, kKeyEsc, std::nullopt},
    {"mode4 digit 8 beeps", 4, charKey('8'), std::nullopt},
    {"mode6 F1", 6, functionKey(1), kCodeF1},
    {"mode6 F10", 6, functionKey(10), kCodeF10},
    {"mode6 n", 6, charKey('n'), kCodeN},
    {"mode6 F2 beeps", 6, functionKey(2), std::nullopt},
    {"mode6 arrow beeps", 6, kDownArrow, std::nullopt},
    {"mode7 Tab", 7, kKeyTab, kCodeTab},
    {"mode7 Enter", 7, kKeyEnter, kCodeEnter},
    {"mode7 Esc", 7, kKeyEsc, kCodeEsc},
    {"mode7 digit 8", 7, charKey('8'), kCodeEight},
    {"mode7 digit 2", 7, charKey('2'), kCodeTwo},
    {"mode7 F1", 7, functionKey(1), kCodeF1},
    {"mode7 F5", 7, functionKey(5), kCodeF5},
    {"mode7 F10", 7, functionKey(10), kCodeF10},
    {"mode7 Shift-F1", 7, shiftFunctionKey(1), kCodeShiftF1},
    {"mode7 Shift-F10", 7, shiftFunctionKey(10), kCodeShiftF10},
    {"mode7 Shift-F2 beeps", 7, shiftFunctionKey(2), std::nullopt},
    {"mode7 Shift-Tab", 7, kKeyShiftTab, kCodeShiftTab},
    {"mode7 arrows", 7, kLeftArrow, kCodeLeft},
    {"mode7 PgUp", 7, extendedKey(scan::kPgUp), kCodePgUp},
    {"mode7 PgDn", 7, extendedKey(scan::kPgDn), kCodePgDn},
    {"mode7 extended A0 is up", 7, extendedKey(0xA0), kCodeUp},
    {"mode7 extended A4 is down", 7, extendedKey(0xA4), kCodeDown},
    {"mode7 Home beeps", 7, extendedKey(scan::kHome), std::nullopt},
    {"mode7 letter beeps", 7, charKey('x'), std::nullopt},
    {"mode7 N beeps", 7, charKey('N'), std::nullopt},
    {"mode7 Backspace beeps", 7, kKeyBackspace, std::nullopt},
    {"mode8 as mode 7", 8, functionKey(3), kCodeF3},
    {"mode8 Shift-F10", 8, shiftFunctionKey(10), kCodeShiftF10},
};

TEST(KeyMeaning, ByModeAndKey) {
  for (const MeaningCase& c : kMeanings) {
    SCOPED_TRACE(c.name);
    // Both sides are optionals, so a beeping row passes only when keymeaning returns no value, not
    // when it returns some code for "none".
    EXPECT_EQ(keymeaning(c.key, c.mode), c.code);
  }
}

TEST(KeyMeaning, UpcharChangesOnlyLowerCaseLetters) {
  EXPECT_EQ(upchar('a'), 'A');
  EXPECT_EQ(upchar('z'), 'Z');
  EXPECT_EQ(upchar('A'), 'A');
  EXPECT_EQ(upchar('5'), '5');
  // The brace comes directly after 'z' in ASCII, so it catches a letter range that is one too
  // wide.
  EXPECT_EQ(upchar('{'), '{');
  EXPECT_EQ(upchar(0x84), 0x84);
}

using GetKey = UiTest;

TEST_F(GetKey, KeysWithoutAMeaningBeepUntilOneHasOne) {
  // In mode 2 'x' and Enter have no meaning and beep, and the down arrow ends the read. F4 must
  // stay unread, which gives two beeps and one key left.
  keys({charKey('x'), kKeyEnter, kDownArrow, functionKey(4)});
  std::uint8_t key = kCodeNone;
  EXPECT_EQ(getkey(key, 2), kCodeDown);
  EXPECT_EQ(key, kCodeDown);
  EXPECT_EQ(m_term.beeps(), 2u);
  EXPECT_EQ(m_term.keysLeft(), 1u);
}

TEST_F(GetKey, PendingTypeAheadIsDiscarded) {
  keyAt(functionKey(2), 0);  // already waiting when the read starts
  keyAt(functionKey(3), 0);
  keys({functionKey(4)});
  std::uint8_t key = kCodeNone;
  getkey(key, 7);
  EXPECT_EQ(key, kCodeF4);
  EXPECT_EQ(m_term.beeps(), 0u);
}

TEST_F(GetKey, ReadingPastTheEndOfInputThrows) {
  std::uint8_t key = kCodeNone;
  // Mode 7 has no time-out here, so an exhausted key script has to end the read by exception.
  EXPECT_THROW(getkey(key, 7), InputEnded);
}

TEST_F(GetKey, Mode8EndsWithTheTimeOutAfterTheCountdown) {
  // The time-out is in hundredths of a second: 150 is 1.5 s, or 1500000 on the microsecond clock.
  settimeout(150);
  std::uint8_t key = kCodeNone;
  EXPECT_EQ(getkey(key, 8), kCodeTimeout);
  EXPECT_EQ(key, kCodeTimeout);
  EXPECT_EQ(m_clock.nowMicros(), 1500000);
}

TEST_F(GetKey, Mode8KeyBeforeTheTimeOutWins) {
  settimeout(150);
  // The key arrives 10 ms before the countdown ends.
  keyAt(functionKey(10), 1490000);
  std::uint8_t key = kCodeNone;
  getkey(key, 8);
  EXPECT_EQ(key, kCodeF10);
}

// Polls more than a second apart still count all the time in between: a beeping key after
// 2.5 s leaves 0.5 s of a 3 s countdown, not 2.5 s.
TEST_F(GetKey, Mode8CountsRealElapsedTimeAcrossSlowPolls) {
  settimeout(300);
  keyAt(charKey('x'), 2500000);
  // F2 comes 0.2 s after the 3 s limit. It would be returned if the beeping key restarted the
  // countdown or if a slow poll were counted as less than its real length.
  keyAt(functionKey(2), 3200000);
  std::uint8_t key = kCodeNone;
  EXPECT_EQ(getkey(key, 8), kCodeTimeout);
  EXPECT_EQ(key, kCodeTimeout);
  EXPECT_EQ(m_clock.nowMicros(), 3000000);
  EXPECT_EQ(m_term.beeps(), 1u);
}

TEST_F(GetKey, Mode8WithTheCountdownAlreadyRunOutReturnsAtOnce) {
  settimeout(0);
  // A usable key is on offer, yet the time-out wins, and the clock still at 0 shows that nothing
  // was waited for.
  keys({functionKey(2)});
  std::uint8_t key = kCodeNone;
  EXPECT_EQ(getkey(key, 8), kCodeTimeout);
  EXPECT_EQ(key, kCodeTimeout);
  EXPECT_EQ(m_clock.nowMicros(), 0);
}

TEST_F(GetKey, ReadkeyGivesAnExtendedKeyAsZeroThenItsScanCode) {
  keys({functionKey(10), charKey('q')});
  EXPECT_EQ(readkey(), 0);
  // Between the two reads of one extended key, the scan code still to come counts as a waiting
  // key. F10 is nine scan codes after F1.
  EXPECT_TRUE(keypressed());
  EXPECT_EQ(readkey(), scan::kF1 + 9);
  EXPECT_EQ(readkey(), 'q');
  EXPECT_FALSE(keypressed());
}

TEST_F(GetKey, KbdflushDropsWaitingKeysAndAPendingScanCode) {
  keyAt(functionKey(1), 0);
  keyAt(charKey('a'), 0);
  keys({charKey('b')});
  kbdflush();
  // Both keys due at time 0 are gone, while 'b', queued through keys(), is still delivered to the
  // next read.
  EXPECT_FALSE(keypressed());
  EXPECT_EQ(readkey(), 'b');
  EXPECT_FALSE(biosreadkey().has_value());
}

}  // namespace
}  // namespace zd418
