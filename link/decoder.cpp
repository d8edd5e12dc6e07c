// The image decoder. The text is checked and turned into bytes first, so a bad text changes
// nothing; then the fields are taken over in image order, each under its range rule.
#include "link/decoder.h"

#include <array>
#include <cstdint>
#include <string>

#include "link/fieldtext.h"
#include "link/hexhelpers.h"
#include "link/imagelayout.h"

namespace q7 {
namespace {

using DecodedBytes = std::array<std::uint8_t, kDecodedSize>;

// Spreads the bytes of a radio image over the model, often into several places at once: a settings
// variable, a list index and the text a control shows. DecodeImage has readBytes fill a local
// array, and the model is touched only if that succeeds. The decode functions then read the array
// at fixed offsets, partly driven by tables. Channel rows must come before the scan flags, which
// look at each row's receive frequency, and option texts before the Form5 values derived from
// them. A rejected value leaves the older one in place, so the result also depends on what the
// model held before.
DecodeFault readBytes(std::string_view text, DecodedBytes& bytes) {
  if (text.size() < kDecodedHexLength) return DecodeFault::tooShort;
  for (std::size_t i = 0; i < kDecodedSize; ++i) {
    int high = hexDigitValue(text[2 * i]);
    int low = hexDigitValue(text[2 * i + 1]);
    if (high < 0 || low < 0) return DecodeFault::notHexadecimal;
    // The first digit is the high half: "1F" gives 1 << 4 | 15 = 31.
    bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
  }
  return DecodeFault::none;
}

// The characters of a text field, bytes 0xFF skipped.
std::string textOf(const DecodedBytes& p, std::size_t offset, std::size_t width,
                   bool dtmfCode = false) {
  std::string text;
  for (std::size_t i = offset; i < offset + width; ++i) {
    // Unused bytes are dropped wherever they stand, not only at the end, so a gap inside a field
    // closes up.
    if (p[i] == kUnusedByte) continue;
    if (dtmfCode && p[i] == kDtmfZeroByte)
      text.push_back('0');
    else
      appendLatin1Char(text, p[i]);
  }
  return text;
}

// Words are stored low byte first: bytes 0x34, 0x12 give 0x1234.
std::uint16_t wordAt(const DecodedBytes& p, std::size_t offset) {
  return static_cast<std::uint16_t>(p[offset] | p[offset + 1] << 8);
}

// The list item that the number of an option text selects, or no selection.
int itemOf(const std::string& text, int count, int shift = 0) {
  // A shift of -1 serves options counted from 1: number 1 selects item 0, and number 0 falls to
  // -1, no selection.
  int item = numberOfText(text) + shift;
  return item >= 0 && item < count ? item : -1;
}

// Sets the visible text and the item index together so that they agree; the text depends on the
// model's language.
void setListCell(ImageModel& m, int row, int column, int item) {
  m.Form1.Grid1[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] =
      channelListText(column, item, m.Language);
  m.Form1.ChannelCellIndex[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = item;
}

// Takes one tone word into a squelch cell. Without a tone, the cell to its left decides: that is
// the frequency the tone belongs to, and an empty one blanks this cell, while a filled one gets
// item 0 of the squelch list. The frequency cell must therefore be set first.
void decodeSquelch(ImageModel& m, int row, int column, std::uint16_t word) {
  std::array<std::string, 9>& cell = m.Form1.Grid1[static_cast<std::size_t>(row)];
  std::size_t c = static_cast<std::size_t>(column);
  if (word != kToneNone) {
    cell[c] = squelchText(word);
  } else if (cell[c - 1].empty()) {
    cell[c].clear();
  } else {
    cell[c] = squelchItemText(0, m.Language);
    m.Form1.ChannelCellIndex[static_cast<std::size_t>(row)][c] = 0;
  }
}

void decodeChannel(ImageModel& m, int row, const DecodedBytes& p) {
  std::array<std::string, 9>& cell = m.Form1.Grid1[static_cast<std::size_t>(row)];
  // Rows count from 1 but records from 0, so row 1 reads the record at offset 0.
  const std::uint8_t* record = &p[static_cast<std::size_t>(row - 1) * kChannelRecordSize];
  cell[1] = frequencyText(record + kRecordRxFrequency);
  // A channel without a receive frequency is unused: its other cells are blanked and the rest of
  // the record is not read.
  if (cell[1].empty()) {
    for (std::size_t c = 2; c <= 8; ++c) cell[c].clear();
    return;
  }
  cell[3] = frequencyText(record + kRecordTxFrequency);
  decodeSquelch(m, row, 2,
                static_cast<std::uint16_t>(record[kRecordRxTone] | record[kRecordRxTone + 1] << 8));
  decodeSquelch(m, row, 4,
                static_cast<std::uint16_t>(record[kRecordTxTone] | record[kRecordTxTone + 1] << 8));
  setListCell(m, row, 6, (record[kRecordFlagA] & kFlagABusyLockOut) ? 1 : 0);
  setListCell(m, row, 7, (record[kRecordFlagB] & kFlagBWide) ? 1 : 0);
  setListCell(m, row, 5, (record[kRecordFlagB] & kFlagBHighPower) ? 1 : 0);
}

void decodeDtmfSetup(ImageModel& m, const DecodedBytes& p) {
  for (const DtmfSetupByte& f : kDtmfSetupBytes) {
    // Elements are numbered from 1, so element n sits at byte n - 1 of the setup block; elements 3
    // and 7 below follow the same rule at + 2 and + 6.
    std::uint8_t b = p[kDtmfSetupOffset + static_cast<std::size_t>(f.element) - 1];
    if (b < f.limit) m.DtmfSetup[static_cast<std::size_t>(f.element)] = b;
  }
  std::uint8_t delay = p[kDtmfSetupOffset + 2];
  // The setting is ten times the stored byte: a byte of 30, if within the limits, becomes 300. The
  // encoder divides by 10 again.
  if (delay >= kFirstDigitDelayLow && delay <= kFirstDigitDelayHigh) m.DtmfSetup[3] = delay * 10;
  std::uint8_t group = p[kDtmfSetupOffset + 6];
  // The group code is stored as a character: '5' (0x35) gives 5. Both 0x00 and 0xFF mean none, and
  // the character '0' also ends up as 0.
  if (group == 0x00 || group == 0xFF)
    m.DtmfSetup[7] = 0;
  else if (group >= '0' && group <= '9')
    m.DtmfSetup[7] = group - '0';
  // Any other byte is no group call code: the setting stays.
}

void decodeSideKeys(ImageModel& m, const DecodedBytes& p) {
  if (p[kPf1Offset] < kSideKeyLimit) m.Pf1Function = p[kPf1Offset];
  // The list follows the variable rather than the byte, so after a rejected byte it shows the
  // function that was kept, or nothing if that one is out of range too.
  m.Form6.Combo1 = m.Pf1Function >= 0 && m.Pf1Function < kSideKeyLimit ? m.Pf1Function : -1;
  if (p[kPf2Offset] < kSideKeyLimit) m.Pf2Function = p[kPf2Offset];
  m.Form6.Combo2 = m.Pf2Function >= 0 && m.Pf2Function < kSideKeyLimit ? m.Pf2Function : -1;
}

void decodeOptions(ImageModel& m, const DecodedBytes& p) {
  for (const Form1OptionByte& f : kForm1OptionBytes) {
    if (p[f.offset] < f.limit) m.Form1.*f.control = p[f.offset];
  }
  // The stored value is one above the list index; byte 0 gives -1, no selection.
  if (p[kTimeOutOffset] < kTimeOutLimit) m.Form1.Combo3 = p[kTimeOutOffset] - 1;
  for (const OptionTextByte& f : kOptionTextBytes) {
    std::uint8_t b = p[f.offset];
    if (b >= f.low && b <= f.high)
      m.OptionText[static_cast<std::size_t>(f.element)] = std::to_string(b);
  }
  // Only the lowest bit counts: the encoder's 0xFF gives "1" and its 0xFE gives "0".
  m.OptionText[10] = std::string(1, (p[kDuplicateOffset] & 1) ? '1' : '0');
  for (std::size_t offset : {kReceiveResumeOffset, kTransmitResumeOffset}) {
    std::uint16_t seconds = wordAt(p, offset);
    if (seconds <= kResumeDelayMax) {
      m.OptionText[offset == kReceiveResumeOffset ? 19 : 20] = std::to_string(seconds);
    }
  }
  Form5Values& f5 = m.Form5;
  // The window's values come from the option texts, not from the bytes, so an option whose byte
  // was rejected shows its earlier value. These lines must stay after the loops above.
  f5.Combo4 = itemOf(m.OptionText[4], 3);
  f5.Combo10 = itemOf(m.OptionText[10], 2);
  f5.Combo11 = itemOf(m.OptionText[11], 3);
  f5.Combo12 = itemOf(m.OptionText[12], 16, -1);
  f5.Combo13 = itemOf(m.OptionText[13], 92);
  f5.Combo14 = itemOf(m.OptionText[14], 92);
  f5.Combo15 = itemOf(m.OptionText[15], 4);
  f5.Text5 = m.OptionText[19];
  f5.Text6 = m.OptionText[20];
}

void decodeScanAdd(ImageModel& m, const DecodedBytes& p) {
  std::uint16_t bits = wordAt(p, kScanAddLowOffset);
  for (int row = 1; row <= kChannelCount; ++row) {
    if (m.Form1.Grid1[static_cast<std::size_t>(row)][1].empty()) {
      m.Form1.Grid1[static_cast<std::size_t>(row)][8].clear();
    } else {
      // Bit 0 belongs to row 1: a word of 0x0005 marks rows 1 and 3.
      setListCell(m, row, 8, (bits >> (row - 1)) & 1);
    }
  }
}

void decodeRadioWide(ImageModel& m, const DecodedBytes& p) {
  // Both power levels are taken as they are, from 0 to 255, with no range rule.
  m.HighPowerLevel = p[kHighPowerOffset];
  m.Form2.Slider1 = m.HighPowerLevel;
  m.Form2.Lblpower1 = std::to_string(m.HighPowerLevel);
  m.LowPowerLevel = p[kLowPowerOffset];
  m.Form2.Slider3 = m.LowPowerLevel;
  m.Form2.Lblpower3 = std::to_string(m.LowPowerLevel);
  int band = bandIndexOfCode(p[kBandCodeOffset]);
  // An unknown band code is negative here and leaves the band and its list unchanged.
  if (band >= 0) {
    m.Form1.BandIndex = band;
    m.Form1.Combo1 = band;
  }
  m.CommPassword = textOf(p, kPasswordOffset, kPasswordWidth);
  m.Form1.Text2 = m.CommPassword;
  for (std::size_t i = 1; i <= 8; ++i) {
    m.DtmfCodes[i] = textOf(p, kDtmfCodesOffset + (i - 1) * kDtmfCodeWidth, kDtmfCodeWidth, true);
  }
  for (std::size_t row = 1; row <= kTestFrequencyCount; ++row) {
    // Each row is a pair of four-byte frequencies, so row 2 starts 8 bytes after row 1.
    std::size_t offset = kTestFrequencyOffset + (row - 1) * 8;
    m.TestFrequency[row][1] = frequencyText(&p[offset]);
    m.TestFrequency[row][2] = frequencyText(&p[offset + 4]);
    m.Form4.mfgrid1[row][1] = m.TestFrequency[row][1];
    m.Form4.mfgrid1[row][2] = m.TestFrequency[row][2];
  }
  m.EmbeddedInfo[1] = textOf(p, kEmbeddedInfoOffset, kEmbeddedInfoWidth);
  m.Form7.Text1 = m.EmbeddedInfo[1];
  m.EmbeddedInfo[2] = textOf(p, kEmbeddedInfoOffset + kEmbeddedInfoWidth, kEmbeddedInfoWidth);
  m.Form7.Text2 = m.EmbeddedInfo[2];
}

}  // namespace

DecodeFault DecodeImage(std::string_view hexText, ImageModel& model) {
  DecodedBytes p{};
  // This return must stay ahead of the first write to the model; it is what keeps a bad text from
  // changing anything.
  if (DecodeFault fault = readBytes(hexText, p); fault != DecodeFault::none) return fault;
  model.DebugUnlocked = 0;
  for (int row = 1; row <= kChannelCount; ++row) decodeChannel(model, row, p);
  decodeDtmfSetup(model, p);
  decodeSideKeys(model, p);
  model.OptionText[16] = textOf(p, kIdCodeOffset, kIdCodeWidth);
  decodeOptions(model, p);
  model.OptionText[17] = textOf(p, kBotIdOffset, kIdTextWidth);
  model.OptionText[18] = textOf(p, kEotIdOffset, kIdTextWidth);
  decodeScanAdd(model, p);
  decodeRadioWide(model, p);
  return DecodeFault::none;
}

std::string_view describeDecodeFault(DecodeFault fault) {
  switch (fault) {
    case DecodeFault::none:
      return "no fault";
    case DecodeFault::tooShort:
      return "the radio image text is shorter than 1632 characters";
    case DecodeFault::notHexadecimal:
      return "the radio image text holds a character that is not a hexadecimal digit";
  }
  // Reached only by a value that is none of the enumerators.
  return "no fault";
}

}  // namespace q7
