// Start-up defaults of the image model: the settings the tool holds right after it started.
#include "link/imagemodel.h"

namespace q7 {

Form1Values::Form1Values() {
  for (int row = 1; row <= kChannelCount; ++row) {
    Grid1[row][0] = (row < 10 ? "0" : "") + std::to_string(row);
  }
}

ImageModel::ImageModel() {
  for (int i = 1; i <= 15; ++i) OptionText[i] = "1";
  OptionText[11] = "0";
  OptionText[17] = "1";
  OptionText[18] = "2";
  for (int i = 21; i <= 24; ++i) OptionText[i] = "1";
  DtmfSetup = {0, 0, 1, 0, 1, 1, 1, 0, 0};
  for (int i = 1; i <= 8; ++i) DtmfCodes[i] = std::to_string(i);
}

}  // namespace q7
