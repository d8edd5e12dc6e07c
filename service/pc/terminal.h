// The terminal interface: what the program needs from the screen and keyboard it runs on.
// It shows the video memory (cells and cursor), beeps, and hands over key words as the PC
// BIOS keyboard service gives them: the ASCII byte and the scan code (0 ASCII for the
// extended keys: function keys, arrows, Home, End, Ins, Del, PgUp, PgDn, Shift-Tab).
//
// The program waits in one place for keys and delays: waitKey and waitDelay below bring the
// terminal up to date with the video memory first, so whatever is shown while the program
// waits is complete. Work that passes through no wait (a bus transfer) shows its messages
// and progress with presentChanges as they are drawn. No curses type crosses this interface.
#pragma once
#include <cstdint>
#include <optional>

#include "service/pc/video.h"

namespace zd418 {

struct KeyWord {
  std::uint8_t ascii = 0;
  std::uint8_t scan = 0;
  bool operator==(const KeyWord&) const = default;
  bool extended() const { return ascii == 0; }
  std::uint16_t word() const { return static_cast<std::uint16_t>(scan << 8 | ascii); }
};

// Scan codes of the keys the program tells apart.
namespace scan {
inline constexpr std::uint8_t kEsc = 0x01, kBackspace = 0x0E, kTab = 0x0F, kEnter = 0x1C;
inline constexpr std::uint8_t kF1 = 0x3B;        // F1-F10: 0x3B-0x44
inline constexpr std::uint8_t kShiftF1 = 0x54;   // Shift-F1 to Shift-F10: 0x54-0x5D
inline constexpr std::uint8_t kHome = 0x47, kUp = 0x48, kPgUp = 0x49, kLeft = 0x4B;
inline constexpr std::uint8_t kRight = 0x4D, kEnd = 0x4F, kDown = 0x50, kPgDn = 0x51;
inline constexpr std::uint8_t kIns = 0x52, kDel = 0x53;
}  // namespace scan

inline constexpr KeyWord kKeyEsc{0x1B, scan::kEsc};
inline constexpr KeyWord kKeyEnter{0x0D, scan::kEnter};
inline constexpr KeyWord kKeyTab{0x09, scan::kTab};
inline constexpr KeyWord kKeyShiftTab{0x00, scan::kTab};
inline constexpr KeyWord kKeyBackspace{0x08, scan::kBackspace};
inline constexpr KeyWord functionKey(int n) { return {0, static_cast<std::uint8_t>(scan::kF1 + n - 1)}; }
inline constexpr KeyWord shiftFunctionKey(int n) {
  return {0, static_cast<std::uint8_t>(scan::kShiftF1 + n - 1)};
}
inline constexpr KeyWord extendedKey(std::uint8_t s) { return {0, s}; }
inline constexpr KeyWord charKey(std::uint8_t c) { return {c, 0}; }

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Brings the terminal up to date with the cells, the cursor position, shape and border.
  virtual void show(const Video& video) = 0;
  virtual void beep() = 0;
  // Waits up to timeoutMicros (negative: without limit) for a key. Nothing comes back at
  // the time-out, and also when the input has ended (closed terminal, termination signal):
  // inputEnded() then tells it apart.
  virtual std::optional<KeyWord> readKey(std::int64_t timeoutMicros) = 0;
  // True when a key is waiting (readKey(0) would give it).
  virtual bool keyWaiting() = 0;
  virtual bool inputEnded() const = 0;
};

// The program's wait points; they use the context's terminal, video memory and clock.
// Without a terminal (tests of drawing only) waitKey gives nothing and waitDelay just waits.
std::optional<KeyWord> waitKey(std::int64_t timeoutMicros);
void waitDelay(std::int64_t micros);
// Brings the terminal up to date without waiting (before a long computation, for example).
void presentScreen();
// The same, but only when the video memory (cells, cursor, border) differs from what the
// terminal shows: cheap enough to call at every message or progress step of a transfer.
void presentChanges();

}  // namespace zd418
