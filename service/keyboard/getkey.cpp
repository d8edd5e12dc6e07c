// Key reader modes as tables of characters and scan codes.
#include "service/keyboard/getkey.h"

#include <span>

#include "service/keyboard/bufclear.h"
#include "service/keyboard/edit_tot.h"
#include "service/keyboard/keycode.h"
#include "service/keyboard/upcase.h"
#include "service/screen/videostate.h"

namespace zd418 {
namespace {

// Waits for a keystroke that means something in the caller's mode and turns it into a key code.
// getkey takes key words from nextkey and hands each to keymeaning, which picks the mode's two
// tables and searches one by scan code for extended keys, the other by character. InputEnded
// thrown by nextkey passes through to the caller.
struct KeyMap {
  std::uint8_t key;  // the character, or the scan code of an extended key
  std::uint8_t code;
};

constexpr KeyMap kArrows[] = {
    {scan::kUp, kCodeUp}, {scan::kDown, kCodeDown}, {scan::kLeft, kCodeLeft}, {scan::kRight, kCodeRight}};

// The digits share the arrows' codes here, whereas the menu table gives "8" and "2" codes of their
// own.
constexpr KeyMap kMode1Chars[] = {
    {0x1B, kCodeEsc}, {'8', kCodeUp}, {'2', kCodeDown}, {'4', kCodeLeft}, {'6', kCodeRight}};
constexpr KeyMap kLetterN[] = {{'N', kCodeN}};
constexpr KeyMap kMode6Scans[] = {{scan::kF1, kCodeF1}, {scan::kF1 + 9, kCodeF10}};

constexpr KeyMap kMenuChars[] = {
    {0x09, kCodeTab}, {0x0D, kCodeEnter}, {0x1B, kCodeEsc}, {'8', kCodeEight}, {'2', kCodeTwo}};
constexpr KeyMap kMenuScans[] = {
    {scan::kF1, kCodeF1},         {scan::kF1 + 1, kCodeF2},     {scan::kF1 + 2, kCodeF3},
    {scan::kF1 + 3, kCodeF4},     {scan::kF1 + 4, kCodeF5},     {scan::kF1 + 5, kCodeF6},
    {scan::kF1 + 6, kCodeF7},     {scan::kF1 + 7, kCodeF8},     {scan::kF1 + 8, kCodeF9},
    {scan::kF1 + 9, kCodeF10},    {scan::kShiftF1, kCodeShiftF1}, {scan::kShiftF1 + 9, kCodeShiftF10},
    {scan::kTab, kCodeShiftTab},  {scan::kUp, kCodeUp},         {scan::kDown, kCodeDown},
    {scan::kLeft, kCodeLeft},     {scan::kRight, kCodeRight},   {scan::kPgUp, kCodePgUp},
    {scan::kPgDn, kCodePgDn},     {0xA0, kCodeUp},              {0xA4, kCodeDown},
};

struct ModeTable {
  std::span<const KeyMap> chars;
  std::span<const KeyMap> scans;
};

ModeTable tableFor(int mode) {
  if (mode == 1) return {kMode1Chars, kArrows};
  if (mode >= 2 && mode <= 5) return {kLetterN, kArrows};
  if (mode == 6) return {kLetterN, kMode6Scans};
  return {kMenuChars, kMenuScans};
}

std::optional<std::uint8_t> lookup(std::span<const KeyMap> map, std::uint8_t key) {
  for (const KeyMap& m : map)
    if (m.key == key) return m.code;
  return std::nullopt;
}

}  // namespace

std::optional<std::uint8_t> keymeaning(KeyWord k, int mode) {
  ModeTable t = tableFor(mode);
  if (k.extended()) return lookup(t.scans, k.scan);
  // The tables hold capitals only, so "n" is found as "N".
  return lookup(t.chars, upchar(k.ascii));
}

std::uint8_t getkey(std::uint8_t& key, int mode) {
  kbdflush();
  for (;;) {
    std::optional<KeyWord> k;
    if (mode == 8) {
      if (timeoutexpired()) {
        return key = kCodeTimeout;
      }
      // The countdown is above zero here and the leftover below one hundredth, so the wait is
      // positive and cannot turn into the unlimited wait of a negative value: 1 hundredth with
      // 4000 microseconds left over waits 6000.
      k = nextkey(timeoutleft());
    } else {
      k = nextkey(-1);
    }
    // A timed wait ran out; the next pass updates the countdown and returns the time-out code once
    // it reaches zero.
    if (!k) continue;
    if (std::optional<std::uint8_t> code = keymeaning(*k, mode)) {
      return key = *code;
    }
    beep();
  }
}

}  // namespace zd418
