// The image decoder: spreads a radio image in its hexadecimal text form over the model (the
// channel grid, the main window's lists, the settings variables and the option windows'
// controls; imagemodel.h lists the fields it writes).
#pragma once
#include <string_view>

#include "link/imagemodel.h"

namespace q7 {

enum class DecodeFault {
  none,
  tooShort,        // fewer than the 1632 characters of offsets 0x000-0x32F
  notHexadecimal,  // a character there is not a hexadecimal digit
};

// Decodes offsets 0x000-0x32F of the image text (upper- or lower-case digits; characters
// after them are ignored). Each field is taken over only when its value is in range; one
// that is not leaves its target as it was, without a word. Nothing is cleared beforehand.
// DebugUnlocked becomes 0. On bad input the model is left exactly as it was and the fault
// is returned.
DecodeFault DecodeImage(std::string_view hexText, ImageModel& model);

// A short English description of a fault, for logs and callers' messages.
std::string_view describeDecodeFault(DecodeFault fault);

}  // namespace q7
