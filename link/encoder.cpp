// The image encoder. It fills a byte array of the image by offset, field by field, and turns
// the array into its hexadecimal text at the end, so no field can move another.
#include "link/encoder.h"

#include <algorithm>

#include "link/fieldtext.h"
#include "link/imagelayout.h"

namespace q7 {
namespace {

// Writes the model's fields into a byte array prefilled with 0xFF, so whatever a field does not
// cover reads as unused. EncodeImage runs the encode functions one after another on the same
// array, and these go through small put helpers that store numbers, words, frequencies and texts
// at given offsets. Numbers are narrowed and texts cut on the way in, which keeps each field
// inside its place. The model is only read, and list cells are judged by comparing their text with
// item 0 in the model's language.
std::uint8_t lowByte(std::int32_t value) { return static_cast<std::uint8_t>(value & 0xFF); }

// Does no bounds check: callers cut the bytes to the field's width first or pass a fixed tag.
void putBytes(ImageBytes& image, std::size_t offset, std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i)
    image[offset + i] = static_cast<std::uint8_t>(bytes[i]);
}

// A text field: one Latin-1 byte per character, cut to the width; the rest stays 0xFF.
void putText(ImageBytes& image, std::size_t offset, std::size_t width, std::string_view text) {
  // Converting before cutting makes the width count stored bytes, one per character, so the cut
  // cannot split a character.
  std::string bytes = latin1OfText(text);
  if (bytes.size() > width) bytes.resize(width);
  putBytes(image, offset, bytes);
}

// Low byte first, as the decoder's wordAt expects: 0x1234 is stored as 0x34, 0x12.
void putWord(ImageBytes& image, std::size_t offset, std::uint16_t word) {
  image[offset] = static_cast<std::uint8_t>(word & 0xFF);
  image[offset + 1] = static_cast<std::uint8_t>(word >> 8);
}

void putFrequency(ImageBytes& image, std::size_t offset, std::string_view text) {
  std::array<std::uint8_t, 4> field = frequencyField(text);
  std::copy(field.begin(), field.end(), image.begin() + static_cast<std::ptrdiff_t>(offset));
}

std::uint16_t squelchCellWord(const std::string& cell, int language) {
  // An empty cell and the list's item 0 both mean no tone. The cell must be in the given language,
  // or item 0 is not recognised and goes to squelchWord as if it were a tone.
  if (cell.empty() || cell == squelchItemText(0, language)) return kToneNone;
  return squelchWord(cell);
}

// True unless the cell shows item 0 of its column's list.
bool notItemZero(const std::string& cell, int column, int language) {
  // An empty cell also counts as true as long as item 0 has a text, which is why encodeScanAdd
  // tests for empty cells itself.
  return cell != channelListText(column, 0, language);
}

void encodeChannel(const ImageModel& m, int row, ImageBytes& image) {
  const std::array<std::string, 9>& cell = m.Form1.Grid1[static_cast<std::size_t>(row)];
  std::size_t base = static_cast<std::size_t>(row - 1) * kChannelRecordSize;
  putFrequency(image, base + kRecordRxFrequency, cell[1]);
  putFrequency(image, base + kRecordTxFrequency, cell[3]);
  putWord(image, base + kRecordRxTone, squelchCellWord(cell[2], m.Language));
  putWord(image, base + kRecordTxTone, squelchCellWord(cell[4], m.Language));
  // Both flag bytes start from a base value, and an option only adds its bit; the decoder reads
  // the same bits back as item 1 or 0.
  image[base + kRecordFlagA] = static_cast<std::uint8_t>(
      kFlagABase | (notItemZero(cell[6], 6, m.Language) ? kFlagABusyLockOut : 0));
  image[base + kRecordFlagB] = static_cast<std::uint8_t>(
      kFlagBBase | (notItemZero(cell[5], 5, m.Language) ? kFlagBHighPower : 0) |
      (notItemZero(cell[7], 7, m.Language) ? kFlagBWide : 0));
  image[base + 14] = kRecordByte14;
  image[base + 15] = kRecordByte15;
}

void encodeDtmfSetup(const ImageModel& m, ImageBytes& image) {
  for (const DtmfSetupByte& f : kDtmfSetupBytes) {
    image[kDtmfSetupOffset + static_cast<std::size_t>(f.element) - 1] =
        lowByte(m.DtmfSetup[static_cast<std::size_t>(f.element)]);
  }
  // Whole-number division drops the last digit: 305 is stored as 30 and decodes to 300.
  image[kDtmfSetupOffset + 2] = lowByte(m.DtmfSetup[3] / 10);
  int groupCall = m.DtmfSetup[7];
  // Stored as a character: 5 becomes '5' (0x35), while 0 becomes the byte 0x00. Only the first
  // character of the number is kept.
  image[kDtmfSetupOffset + 6] = groupCall == 0 ? 0x00 : lowByte(std::to_string(groupCall)[0]);
  image[kPf1Offset] = lowByte(m.Pf1Function);
  image[kPf2Offset] = lowByte(m.Pf2Function);
}

void encodeOptions(const ImageModel& m, ImageBytes& image) {
  // A list without a selection holds -1, whose low byte is 0xFF, the unused value.
  for (const Form1OptionByte& f : kForm1OptionBytes) image[f.offset] = lowByte(m.Form1.*f.control);
  // Stored one above the index, so no selection (-1) becomes 0; the decoder subtracts 1.
  image[kTimeOutOffset] = lowByte(m.Form1.Combo3 + 1);
  image[kConstantZeroOffset] = 0x00;
  for (const OptionTextByte& f : kOptionTextBytes) {
    std::int32_t n = numberOfText(m.OptionText[static_cast<std::size_t>(f.element)]);
    bool retrace = f.offset == kRetraceAOffset || f.offset == kRetraceBOffset;
    // The two retrace bytes store 0 as the unused byte; the other options store a plain 0.
    image[f.offset] = retrace && n == 0 ? kUnusedByte : lowByte(n);
  }
  // The two values differ only in the lowest bit, the one the decoder reads. Any number other than
  // 1 gives 0xFE.
  image[kDuplicateOffset] = numberOfText(m.OptionText[10]) == 1 ? 0xFF : 0xFE;
  for (std::size_t offset : {kReceiveResumeOffset, kTransmitResumeOffset}) {
    int element = offset == kReceiveResumeOffset ? 19 : 20;
    // Clamping to the signed 16-bit range stops large numbers from wrapping: 40000 is stored as
    // 32767, not as a small or negative value.
    std::int32_t seconds = std::clamp<std::int32_t>(
        numberOfText(m.OptionText[static_cast<std::size_t>(element)]), -32768, 32767);
    putWord(image, offset, static_cast<std::uint16_t>(seconds));
  }
}

void encodeScanAdd(const ImageModel& m, ImageBytes& image) {
  std::uint16_t bits = 0;
  for (int row = 1; row <= kChannelCount; ++row) {
    const std::string& cell = m.Form1.Grid1[static_cast<std::size_t>(row)][8];
    // Row 1 sets bit 0 and row 3 sets bit 2; the 16-bit word has room for 16 rows.
    if (!cell.empty() && notItemZero(cell, 8, m.Language))
      bits |= static_cast<std::uint16_t>(1u << (row - 1));
  }
  putWord(image, kScanAddLowOffset, bits);
}

void encodeTexts(const ImageModel& m, ImageBytes& image) {
  putText(image, kIdCodeOffset, kIdCodeWidth, m.OptionText[16]);
  putText(image, kBotIdOffset, kIdTextWidth, m.OptionText[17]);
  putText(image, kEotIdOffset, kIdTextWidth, m.OptionText[18]);
  std::string_view password = m.CommPassword;
  // In a password of spaces alone nothing is found, and min turns npos into the full length, so
  // the view becomes empty. The next line then adds 1 to npos, gets 0 and removes nothing.
  password.remove_prefix(std::min(password.find_first_not_of(' '), password.size()));
  password.remove_suffix(password.size() - (password.find_last_not_of(' ') + 1));
  putText(image, kPasswordOffset, kPasswordWidth, password);
  for (std::size_t i = 1; i <= 8; ++i) {
    std::string bytes = latin1OfText(m.DtmfCodes[i]);
    // The digit zero has its own byte in these codes; the decoder's textOf turns it back into '0'.
    std::replace(bytes.begin(), bytes.end(), '0', static_cast<char>(kDtmfZeroByte));
    if (bytes.size() > kDtmfCodeWidth) bytes.resize(kDtmfCodeWidth);
    putBytes(image, kDtmfCodesOffset + (i - 1) * kDtmfCodeWidth, bytes);
  }
  for (std::size_t line = 1; line <= 2; ++line) {
    putText(image, kEmbeddedInfoOffset + (line - 1) * kEmbeddedInfoWidth, kEmbeddedInfoWidth,
            m.EmbeddedInfo[line]);
  }
}

void encodeRadioWide(const ImageModel& m, ImageBytes& image) {
  for (std::size_t row = 1; row <= kTestFrequencyCount; ++row) {
    std::size_t offset = kTestFrequencyOffset + (row - 1) * 8;
    putFrequency(image, offset, m.TestFrequency[row][1]);
    putFrequency(image, offset + 4, m.TestFrequency[row][2]);
  }
  image[kHighPowerOffset] = lowByte(m.HighPowerLevel);
  image[kLowPowerOffset] = lowByte(m.LowPowerLevel);
  int band = m.Form1.Combo1;
  // No selection, or an index outside the table, is stored as the unused byte, which goes to both
  // copies of the code. The decoder reads only the first copy.
  std::uint8_t code = band >= 0 && band < static_cast<int>(kBandCodes.size())
                          ? kBandCodes[static_cast<std::size_t>(band)].code
                          : kUnusedByte;
  image[kBandCodeOffset] = code;
  image[kBandCodeCopyOffset] = code;
  putBytes(image, kModelTagOffset, kModelTag);
  image[kBandTrailerOffset] = 0xF8;
  image[kBandTrailerOffset + 1] = 0xFF;
  putBytes(image, kRadioTagOffset, kRadioTag);
  putBytes(image, kSerialTagOffset, kSerialTag);
  // Fills through to the end of the image, so it would overwrite any field placed at or after this
  // offset.
  std::fill(image.begin() + kFillerTailOffset, image.end(), kFillerTailByte);
}

}  // namespace

std::string EncodeImage(const ImageModel& model) {
  ImageBytes image;
  // Must run before any field is written: short texts count on this value as padding, and the
  // decoder skips it.
  image.fill(kUnusedByte);
  for (int row = 1; row <= kChannelCount; ++row) encodeChannel(model, row, image);
  encodeDtmfSetup(model, image);
  encodeOptions(model, image);
  encodeScanAdd(model, image);
  encodeTexts(model, image);
  encodeRadioWide(model, image);
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex(kImageHexLength, '0');
  // The text must be exactly twice as long as the image, since each byte sets two characters: 0xAF
  // gives 'A' and then 'F'.
  for (std::size_t i = 0; i < image.size(); ++i) {  // HexByte of each byte, without its allocations
    hex[2 * i] = kDigits[image[i] >> 4];
    hex[2 * i + 1] = kDigits[image[i] & 0xF];
  }
  return hex;
}

}  // namespace q7
