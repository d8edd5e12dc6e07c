// The coded-squelch tables: the 42 XQ sub-audible tones with their two-character codes, the
// 24-tone subset that the encoder flags, and the 84 valid DXQ digital codes, with the four
// lookups the configuration screens and the codec use.
#pragma once
#include <string>
#include <string_view>

namespace zd418 {

// For a two-character XQ code of the table, sets hz to its frequency and returns true;
// otherwise returns false and leaves hz unchanged.
bool tonefreq(std::string_view code, double& hz);
// For a value in tenths of a hertz equal to a table frequency, sets code to its XQ code and
// returns true; otherwise returns false and leaves code unchanged.
bool toneconv(std::string& code, int tenthsHz);
// True when the 4-character text (tenths of a hertz, right-aligned) is one of the subset.
bool toneset24(std::string_view text);
// True when the number (three octal digits read as decimal, 023 is 23) is a valid DXQ code.
bool dxqconv(int code);

}  // namespace zd418
