// The program-wide state of the user-interface machinery: the shared key code and the escape
// flag that every menu and screen reads, the radio/repeater mode, the key reader's time-out
// and pending extended key, the message and prompt buffers, the key-bar line buffer, the menu buffer, the screen title and header texts, the
// identity texts of start-up, the built-in function groups and the critical-error state.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "service/program/mainmenu.h"
#include "service/program/overlay.h"
#include "service/ui/syserror.h"

namespace zd418 {

inline constexpr int kKeyBarLines = 62;  // bar n uses lines n and n + 31
inline constexpr int kMessageNone = -9999;

// How the time-out of timed key reads is brought up to date. The countdown itself and the
// flag that arms it inside the field editor are the radio layer's keyed time-out and keyed
// flag, which keying the transmitter sets.
struct KeyTimeout {
  std::int64_t lastMicros = 0;      // clock reading of the last update
  std::int64_t leftoverMicros = 0;  // elapsed time below one hundredth not yet counted
  std::int32_t seen = 0;            // the countdown as last left here
};

struct UiState {
  // Shared state of every menu and screen.
  std::uint8_t keycode = 26;
  bool escflag = false;
  std::uint8_t repeatermode = 0;  // 0 radio, 1 repeater

  // Identity texts.
  std::string basename = "ZD418";
  std::string datestr;
  std::string versionstr;
  std::string productline;
  std::array<std::string, 3> cpident;  // codeplug identification texts

  // Keyboard.
  KeyTimeout timeout;
  std::uint8_t pendingScan = 0;  // second byte of an extended key read by readkey
  bool scanPending = false;

  // Message and prompt areas.
  std::array<std::string, 2> msgbuf;
  std::array<std::string, 2> promptbuf;
  int lastmsg = kMessageNone;
  int lastprompt = kMessageNone;  // prompt shown last by a form field

  // Menus, screens and key bars.
  std::array<std::string, kKeyBarLines + 1> keylines;  // 1-based
  std::array<std::string, 11> menu;  // title and items 1-10
  std::string screentitle;
  std::string headerlead;  // leading header text, set by the function screens (the model
                           // text beside it is the radio layer's)

  OverlayRegistry overlays;  // the built-in function groups
  MainServices services;     // services of other modules the main menu calls

  CritState crit;  // the critical error being handled and its outcome
};

}  // namespace zd418
