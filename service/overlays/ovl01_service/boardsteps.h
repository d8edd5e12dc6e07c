// The steps of a logic or RF board replacement, which must be performed in sequence: the
// radio's serial number from its label, the customer's codeplug from the archive (or a new
// codeplug for the model on the label), a blank board on the bus, the codeplug encoded, the
// board programmed with its header block last, and a warning when the board's frequency
// range changes. Each step shows its own pop-ups and messages and says whether the sequence
// goes on; nothing is written to the radio before the programming step, and that step first
// checks that the radio is still a blank board, and checks it again before the header block.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "service/codeplug/codeplug.h"

namespace zd418::ovl01 {

inline constexpr std::uint8_t kNoVariant = 0xFF;  // the board's variant byte was not read

struct Board {
  std::string serial;    // 10 characters from the label
  bool archived = false; // the codeplug came from the archive
  std::array<std::uint8_t, kCpSizeLarge> image{};
  std::size_t size = 0;  // bytes of the image to program
  std::uint8_t boardVariant = kNoVariant;  // radio byte 0xB60E of the blank board
};

// A typed serial number: blanks around it allowed, exactly 10 letters or digits (letters
// taken in upper case). False for anything else.
bool validserial(const std::string& typed, std::string& serial);
// Looks the serial number up in the radio archive; found, the data file is read and decoded
// (board.archived set, true). Not in the archive (or no archive): true, a new codeplug
// follows. Found but not readable or not decodable: its message or error number and
// false.
bool fromarchive(Board& board, int bar);
// True when identification finds a blank board (its key code reset to "none", the variant
// flag cleared: an erased board's variant byte reads 0xFF); an initialised board gives
// pop-up 5, and identification's own pop-ups end the sequence too.
bool blankboard(int bar);
// A new codeplug for a typed model number: the model's code bytes and the serial number go
// to the encoder's board initialisation (message 3 meanwhile). A number the model file does
// not hold gives pop-up 50; an encoder result its error number. False then.
bool encodenew(Board& board, const std::string& modelNumber, int bar);
// Encodes the archived codeplug for programming with its own model code and variant flag
// (header byte 0x0E), whatever the blank board read; the emergency warning may ask. False on
// a non-zero result (its error number shown, none for an answer of F10).
bool encodearchived(Board& board, int bar);
// Connects and checks that the radio is still a blank board (pop-up 5 when not), writes the
// image from offset 0x12 on, asks pop-up 14 (F10: pop-up 45) and on F2 reads the board on the
// line again: the header block is written only into the board that took the rest (another
// radio gives pop-up 5, another blank board pop-up 45). Disconnects; true when the radio was
// programmed (codeplug state 2).
bool programboard(Board& board, int bar);
// Pop-up 10 when the board's variant byte (the frequency-range variant the board carried)
// differs from the one the codeplug's header gives it.
void rangewarning(const Board& board, int bar);

}  // namespace zd418::ovl01
