// Up/down choice among texts: a field whose value is one of a short list of texts (a serial
// port, a language, a squelch type) and which the arrow keys step through that list. The
// field is shown with its prompt and is not typed into; every other key ends the step and is
// left to the screen.
#pragma once
#include <cstdint>

#include "service/forms/editform.h"
#include "service/forms/editsvc.h"

namespace zd418 {

// One editing step of field k (1-based). Up (and "8") steps choice to the next text, down
// (and "2") to the one before, with wrap-around; a choice outside the list starts at its
// first or last text. The field then shows the text chosen, padded to its width. Returns true
// when the choice changed; the key that ended the step is left in key.
bool seltext(Form fields, int k, TextList texts, int& choice, std::uint8_t& key);

// The position of text in texts (trailing blanks ignored on both sides), or -1.
int seltextfind(TextList texts, const std::string& text);

}  // namespace zd418
