// The image encoder: builds the 848-byte radio image from the model (channel grid, main
// window lists, settings variables) and returns it as 1696 upper-case hexadecimal characters.
#pragma once
#include <string>

#include "link/imagemodel.h"

namespace q7 {

// The radio image of the model as text, two hexadecimal digits per byte. Every field has its
// fixed place: whatever a cell or variable holds, the result is 1696 characters long. Values
// that do not fit a field are stored as the field's low byte (list indexes, check values,
// option numbers), cut to the field's width (texts), or as "none" (a frequency, tone or code
// the field cannot hold). Reads the model only.
std::string EncodeImage(const ImageModel& model);

}  // namespace q7
