// The mode utility's operations on the working model: insert a default mode at a number,
// delete a mode, move a mode to another number. The mode records, their slots (name, present,
// index) and per-mode flags move together; the scan lists and the radio-wide second-priority
// mode are renumbered by the working model's scan-list operations, and the emergency revert
// mode (radio-wide byte 0x65, bits 0-5) follows its mode. Each operation first says whether
// it may run, so that a refusal changes nothing.
#pragma once
#include <cstdint>

namespace zd418::ovl04 {

enum class UtilVerdict {
  kDone,
  kNoMode,        // the number names no mode (0, above the count)
  kFull,          // no room for another mode (the model's maximum, the slots, the revert bits)
  kLastMode,      // the last mode is never deleted
  kRevertMode,    // the emergency revert mode names the mode to delete
};

// Inserts a default mode at number w (1 to count + 1); the modes from w on move up by one.
UtilVerdict modeinsert(int w);
// Deletes mode w; the modes above it move down by one.
UtilVerdict modedelete(int w);
// Moves mode a to number b; the modes between move by one to make room.
UtilVerdict modemove(int a, int b);

// The emergency byte of the working model (radio-wide byte 0x65).
std::uint8_t emergbyte();
void setemergbyte(std::uint8_t value);

}  // namespace zd418::ovl04
