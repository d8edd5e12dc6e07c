// The state every layer of zd418 shares: the key code and escape flag that every menu and
// screen reads and sets, the codeplug state, the radio/repeater mode and capability word,
// the identity texts of start-up and the bound user port. The rest of the program-wide
// state lives with the module that owns it, each behind its own accessor.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace zd418 {

class UserPort;

// The patch area: its digits give the version text.
inline constexpr const char* kPatchStr = "zxzxzxzxzxzxzxzxz R050000$$$$$$";

// The codeplug state: 1 none held, 2 held as read or saved, 3 changed since.
enum CpStateValue : std::uint8_t { kCpNone = 1, kCpHeld = 2, kCpChanged = 3 };

// Bits of the repeater capability word; bit 2: both radios of a generic repeater are held.
inline constexpr std::uint16_t kRptrBit0 = 0x1, kRptrBit1 = 0x2, kRptrBit2 = 0x4;

struct Shared {
  std::uint8_t keycode = 26;      // the last key read, as a key code
  bool escflag = false;           // Esc pressed: every menu and screen ends in turn
  std::uint8_t cpstate = kCpNone;
  std::uint8_t repeatermode = 0;  // 0 radio, 1 repeater
  std::uint16_t rptrflags = 0;    // repeater capabilities; set by the function screens only
  // The codeplug image held (2560 bytes; small models use the first 512), as read from the
  // radio or got from the archive and as last programmed or saved: the base of the next
  // encode, so bytes that no field of the working model owns keep their contents.
  std::array<std::uint8_t, 2560> cpimage{};
  std::array<std::uint8_t, 2560> cpimage2{};  // a repeater's second radio, the same way

  // The transmitter's keyed time-out: keying it for alignment arms the countdown (hundredths
  // of a second) and the flag; the key reader counts it down and clears the flag.
  std::int32_t keyedTimeout = 0;
  std::uint8_t keyed = 0;

  // Identity texts.
  std::string basename = "ZD418";
  std::string datestr;
  std::string versionstr;
  std::string productline;
  std::array<std::string, 3> cpident;  // codeplug identification texts

  UserPort* port = nullptr;  // how the domain reaches the user (state/userport.h)
};

Shared& shared();

}  // namespace zd418
