// Start-up defaults of the image model: the settings the tool holds right after it started.
#include "link/imagemodel.h"

namespace q7 {

// Texts are built as whole strings and moved in: assigning a literal to a string in these
// loops makes GCC 12 at -O3 warn (-Wrestrict) about an overlap that cannot happen.
Form1Values::Form1Values() {
  for (int row = 1; row <= kChannelCount; ++row) {
    Grid1[row][0] = std::string(1, static_cast<char>('0' + row / 10)) + std::to_string(row % 10);
  }
}

ImageModel::ImageModel() { setSettingsDefaults(); }

void ImageModel::setSettingsDefaults() {
  HighPowerLevel = 208;
  LowPowerLevel = 92;
  DebugUnlocked = 0;
  Pf1Function = 10;
  for (std::string& text : OptionText) text.clear();
  for (int i = 1; i <= 15; ++i) OptionText[i] = std::string(1, '1');
  OptionText[11] = std::string(1, '0');
  OptionText[17] = std::string(1, '1');
  OptionText[18] = std::string(1, '2');
  for (int i = 21; i <= 24; ++i) OptionText[i] = std::string(1, '1');
  DtmfSetup = {0, 0, 1, 0, 1, 1, 1, 0, 0};
  for (int i = 1; i <= 8; ++i) DtmfCodes[i] = std::to_string(i);
}

}  // namespace q7
