// Pieces the two setup screens share: a text at a place of the work area, a line of the
// message area, saving with its answer, and leaving with unsaved values.
#pragma once
#include <functional>
#include <string>

#include "service/overlays/ovl07_setup/setupvalues.h"
#include "service/overlays/ovl11_common/frame.h"

namespace zd418::ovl07 {

void setupWrite(int col, int row, const std::string& text);
// The message area with one text on its first line.
void setupMessage(const std::string& line1);
// The whole frame again in the colours now configured (banner, header, title, bar, message
// and prompt areas); the work area is left cleared.
void setupRedraw(int bar);
// The keys both screens share: Enter and Tab to the next field, Shift-Tab back (next gets
// +1 or -1), the choice keys that the field has acted on already, F10 and Esc (leave).
KeyTable setupFieldKeys(const std::function<void(int step)>& next,
                        const std::function<Next()>& leave);
// F8: "Saved", or pop-up 25 when the file cannot be written.
void setupSave(SetupBaseline& base, int bar);
// F10 or Esc: with unsaved values pop-up 25 asks first (F2 leaves and takes them back, F10
// stays). True when the screen is to end (the key code is then "leave").
bool setupLeave(const SetupBaseline& base, int bar);

}  // namespace zd418::ovl07
