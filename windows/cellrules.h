// The checks of the channel grid's two typed editors, free of any widget: what a typed
// frequency or squelch text becomes in its cell.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace q7 {

struct FrequencyEntry {
  enum class Kind { empty, notNumber, outOfBand, accepted };
  Kind kind = Kind::empty;
  std::string text;  // accepted: the frequency on the channel raster, five decimals
};

// A frequency typed in MHz, held to bandLow <= f < bandHigh and moved onto the raster.
FrequencyEntry frequencyEntry(std::string_view typed, int bandLow, int bandHigh);

// A squelch text typed into the squelch editor: a tone of 67.0 to 254.1 Hz becomes the tone
// with one decimal; a digital code "D", digits, "N" or "I" becomes "D", three octal digits and
// the letter (numbers above 777 become 777, shorter or longer digit texts are brought to three
// digits by their value). Nothing when the cell keeps its text: the off item `offItem`, a
// text beginning with "P", a tone out of range, a malformed code (no digits, a digit 8 or 9,
// other characters).
std::optional<std::string> squelchEntry(std::string_view typed, std::string_view offItem);

// The decimal number at the start of a text (after blanks): digits, a point, digits; 0 when
// there is none.
double leadingDecimal(std::string_view text);

}  // namespace q7
