// The function groups behind the menus. Each group (1-12) is a module built into the program
// and registered here by number; the overlay check counts a registered group as loadable and
// an unregistered one as a missing overlay file, refused with the overlay error pop-up.
//
// An entry takes the caller's key-bar number and reports through the shared state (key code,
// escape flag, codeplug state).
#pragma once
#include <array>
#include <functional>
#include <string>

namespace zd418 {

inline constexpr int kOverlayCount = 12;

using OverlayEntry = std::function<void(int bar)>;

struct OverlayRegistry {
  std::array<OverlayEntry, kOverlayCount + 1> entries;  // 1-based
  // The load result for a group: 0 loadable, else the overlay error code. By default a
  // registered group loads and an unregistered one is a missing file (code 1).
  std::function<int(int n)> load;
};

// Registers the entry of group n (1-12).
void registeroverlay(int n, OverlayEntry entry);
// "ZD418_<n>.OVL".
std::string overlayfile(int n);
// The error pop-up's four lines for a load code.
std::array<std::string, 4> overlayerror(int code, int n);
// 0 when group n may be run, else the load error code (the error pop-up has been shown).
int ovlcheck(int n);
// Runs group n with the caller's bar; nothing when it is not registered.
void runoverlay(int n, int bar);

}  // namespace zd418
