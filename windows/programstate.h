// What q7310prog keeps program-wide: the image model (the language, the channel grid and
// lists of the main window, the settings variables and the option windows' values that an
// image carries), the chosen serial port, the band limits and the state of the power-tuning
// unlock sequence. The windows hold a reference to the one instance main() creates.
#pragma once
#include <cstdint>

#include "link/imagemodel.h"

namespace q7 {

struct TuningSequence {
  bool TuningSeqDone = false;
  bool TuningSeqFlag1 = false;
  bool TuningSeqFlag2 = false;
  bool TuningSeqFlag3 = false;
  std::int32_t TuningSeqStart = 0;  // start of the current attempt, whole seconds since midnight
};

struct ProgramState {
  ImageModel model;  // model.Language is the user-interface language
  int ComPort = 0;   // 1-20, 0 when none has been chosen
  int BandLow = 0;   // limits of the band shown in the band list, MHz: BandLow <= f < BandHigh
  int BandHigh = 0;
  TuningSequence tuning;
};

}  // namespace q7
