// Pieces the file maintenance screens share: the outcome of an operation on the message area,
// the screen of one typed text, the serial-number entry and the folder lines.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "service/overlays/ovl06_file/fileops.h"

namespace zd418::ovl06 {

inline constexpr int kFileValueCol = 16;

// The outcome of an operation on the message area (messages 29, 31, 32, the refusals); an
// index that did not open has shown its own texts already.
void fileOutcome(FileOutcome o, bool restore);
// "<label>" and the folder text (64 wide) at a row; the label moves left where the folder would
// otherwise cover it or run past the work area.
void folderLine(int row, const std::string& label, const std::string& folder);
// The column where folderLine puts the folder (and its path field edits it).
int folderColumn(const std::string& label);
// A screen of one typed text under bar 5 (HELP, EXIT) with its title part and topic: each pass
// type edits the text, which stays from one pass to the next, acts on Enter and leaves the
// ending key in the key code.
void typedscreen(std::string titlePart, int topic, const std::function<void(std::string& text)>& type,
                 int callerBar);
// Prompt 16 and the serial-number field (10 characters, upper case) at a row; the ending key
// comes back, serial holds the text.
std::uint8_t serialEntry(std::string& serial, int row);

}  // namespace zd418::ovl06
