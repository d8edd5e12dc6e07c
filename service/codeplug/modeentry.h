// The 18-byte mode entries of the personality block and the conversions they need: the
// frequency word (a channel count on one of the model's two steps from the band's origin),
// the harmonic test of the receive frequency, the squelch byte with the receive and transmit
// code words (octal digital codes, tone period counts), and the scan membership bitmap.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "service/codeplug/workmodel.h"

namespace zd418 {

// The raster frequency words count on: the codeplug's band class, model code byte 1, the
// variant flag and the model's two channel steps (Hz).
struct FreqRaster {
  int bandClass = 0;
  std::uint8_t code1 = 0;
  bool variant = false;
  std::uint32_t step1 = 5000, step2 = 6250;
};
// The raster of the working model and the selected model.
FreqRaster currentRaster();

// The word of a frequency in MHz: 0 and the word, or 71 (no frequency), 72 (above
// 2147483647 Hz), 73 (on neither step) or 90 (below the step's origin, or more than 32767
// steps above it). The first step is used only at or above its own origin.
std::int16_t freqword(double mhz, const FreqRaster& raster, std::uint16_t& word);
// The programmed frequency of a word in Hz.
std::int64_t wordHz(std::uint16_t word, const FreqRaster& raster);
// Whether the frequency of a receive word lies near a multiple of 1.944 MHz; 0, or 74 for a
// band class outside 2-14.
std::int16_t harmcheck(double rxKHz, std::uint16_t word, const FreqRaster& raster, bool& harmonic);
// For models with code byte 1 0xDD or 0xDE: the four receive frequencies that get the
// special bit (compared in whole hertz).
bool specialFrequency(double rxKHz);

// A decimal integer text (leading blanks and a sign allowed) within -32767 to 32767.
bool numberText(const std::string& text, int& value);
// The text a squelch code is shown and printed as, for its type: a tone (tenths of a hertz,
// " 670") in hertz with its decimal point ("67.0"), a digital code as its three octal digits,
// nothing for carrier squelch or an invalid type.
std::string codetext(std::uint8_t type, const std::string& code);
// Characters 1-3 of a code text as octal digits; a character that is no digit counts 0.
std::uint16_t octcode(const std::string& text);
// The period count of a tone text (tenths of a hertz) for the constant k: 0 and the word
// (0 below 2.0 Hz), or 52 for a text that is no number or a count beyond 16 bits.
std::int16_t toneword(const std::string& text, int k, std::uint16_t& word);

struct SquelchWords {
  std::uint8_t squelch = 0;
  std::uint16_t rxWord = 0, txWord = 0;
};
// The squelch byte (from its start value) and the code words of a mode; sets bit 3 of
// option 1 for a receive tone from the 24-tone set. 0, or 52 for an unusable tone.
std::int16_t squelchwords(ModeRec& mode, int bandClass, std::uint8_t start, SquelchWords& out);
// Bytes 16-17: the own mode, the priority mode and the scan list slots 1-16 as bits.
std::uint16_t scanbitmap(const ModeRec& mode);

using ModeEntryBytes = std::array<std::uint8_t, 18>;
// Builds the entry of mode record i into out. Returns how many leading bytes it produced:
// 18 when complete, fewer when result was already set (only the mode number) or a
// conversion failed and set result.
std::size_t buildmodeentry(int i, ModeEntryBytes& out, std::int16_t& result);

}  // namespace zd418
