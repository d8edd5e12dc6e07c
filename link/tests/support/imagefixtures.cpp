// Test fixtures of the radio image codec.
#include "imagefixtures.h"

#include <cstdio>
#include <stdexcept>

#include "link/imagelayout.h"

namespace q7::test {

// Converts between image text and its 848 bytes, and builds a well-filled model for the codec
// tests. Tests turn encoded text into bytes, patch them with putAscii or by index, and turn them
// back with hexOf before decoding. putAscii does no bounds check, so the caller keeps offset plus
// length within the image.
Bytes bytesOfHex(std::string_view hex) {
  if (hex.size() != 1696) throw std::invalid_argument("image text is not 1696 characters");
  Bytes bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(2 * i, 2)), nullptr, 16));
  }
  return bytes;
}

std::string hexOf(std::span<const std::uint8_t> bytes) {
  std::string hex;
  // Two digits and the terminating zero that snprintf writes.
  char pair[3];
  for (std::uint8_t b : bytes) {
    std::snprintf(pair, sizeof pair, "%02X", b);
    hex += pair;
  }
  return hex;
}

void putAscii(Bytes& bytes, std::size_t offset, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    bytes[offset + i] = static_cast<std::uint8_t>(text[i]);
}

void setOptionTexts(ImageModel& m,
                    std::initializer_list<std::pair<std::size_t, std::string_view>> texts) {
  for (const auto& [element, text] : texts) m.OptionText[element] = std::string(text);
}

ImageModel fullModel(int language) {
  ImageModel m;
  m.Language = language;
  const char* squelch[] = {"67.0", "D023N", "254.1", "D754I", "100.0", "88.5", "D131N", "0.5"};
  for (int row = 1; row <= kChannelCount; ++row) {
    auto& cell = m.Form1.Grid1[static_cast<std::size_t>(row)];
    char rx[16];
    // Gives each row its own frequency: row 1 is 401.00625, row 16 is 416.10000.
    std::snprintf(rx, sizeof rx, "%03d.%05d", 400 + row, row * 625);
    cell[1] = rx;
    cell[3] = row % 4 == 0 ? "" : "439.99375";
    cell[2] = squelch[row % 8];
    // Every third row is Off; the others take the entry three places on, so columns 2 and 4
    // differ: row 1 has D023N and 100.0.
    cell[4] = row % 3 == 0 ? squelchItemText(0, language) : squelch[(row + 3) % 8];
    cell[5] = channelListText(5, row % 2, language);
    // Columns 5, 6 and 7 follow the three low bits of the row number, so any eight rows in
    // sequence cover all their combinations.
    cell[6] = channelListText(6, (row / 2) % 2, language);
    cell[7] = channelListText(7, (row / 4) % 2, language);
    cell[8] = channelListText(8, row % 3 == 1 ? 0 : 1, language);
  }
  m.Form1.Combo1 = m.Form1.BandIndex = 5;
  m.Form1.Combo2 = 2;
  m.Form1.Combo3 = 39;
  m.Form1.Combo4 = 10;
  m.Form1.Combo9 = 9;
  m.Form1.Combo6 = 0;
  m.Form1.Combo7 = 0;
  m.Form1.Check3 = 1;
  m.Form1.Check4 = 1;
  m.Form1.Combo11 = 1;
  m.Form1.Combo13 = 10;
  m.Form1.Combo12 = 5;
  setOptionTexts(m, {{4, "2"}, {9, "0"}, {10, "0"}, {11, "1"}, {12, "16"}, {13, "91"}, {14, "45"},
                     {15, "3"}, {16, "0123456789"}, {17, "BOT-ID-SIXTEEN-C"}, {18, "é"},
                     {19, "300"}, {20, "0"}});
  m.DtmfSetup = {0, 3, 3, 1000, 3, 16, 1, 9, 15};
  for (std::size_t i = 1; i <= 8; ++i)
    m.DtmfCodes[i] = std::string(i == 8 ? 16 : i, '0' + static_cast<char>(i));
  // Replaces 22 to bring the digit 0 into a code.
  m.DtmfCodes[2] = "1050";
  for (std::size_t row = 1; row <= kTestFrequencyCount; ++row) {
    m.TestFrequency[row][1] = row == 3 ? "" : "145.00625";
    m.TestFrequency[row][2] = row % 2 ? "000.01000" : "999.99999";
  }
  m.EmbeddedInfo[1] = "Line one, Latin-1: äöü ß";
  m.EmbeddedInfo[2] = std::string(32, 'x');
  m.HighPowerLevel = 255;
  m.LowPowerLevel = 0;
  m.Pf1Function = 11;
  m.Pf2Function = 0;
  m.CommPassword = "pass1234pass1234";
  return m;
}

}  // namespace q7::test
