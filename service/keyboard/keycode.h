// The shared key code: the one byte that the key reader sets and that every menu, pop-up and
// screen reads afterwards to decide what the user asked for.
#pragma once
#include <cstdint>

namespace zd418 {

enum KeyCode : std::uint8_t {
  kCodeUp = 0,
  kCodeDown = 1,
  kCodeRight = 2,
  kCodeLeft = 3,
  kCodeLeave = 6,  // leave the current menu
  kCodeEnter = 7,
  kCodeShiftF10 = 8,
  kCodeN = 9,
  kCodeTimeout = 11,
  kCodeShiftF1 = 12,
  kCodeF1 = 14,  // F1-F10: 14-23
  kCodeF2 = 15,
  kCodeF3 = 16,
  kCodeF4 = 17,
  kCodeF5 = 18,
  kCodeF6 = 19,
  kCodeF7 = 20,
  kCodeF8 = 21,
  kCodeF9 = 22,
  kCodeF10 = 23,
  kCodeEight = 24,  // the typed "8" and "2" (keypad up and down with Num Lock on)
  kCodeTwo = 25,
  kCodeNone = 26,
  kCodeTab = 27,
  kCodeShiftTab = 28,
  kCodeEsc = 29,
  kCodeHome = 30,
  kCodePgUp = 31,
  kCodePgDn = 32,
};

}  // namespace zd418
