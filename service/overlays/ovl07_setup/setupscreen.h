// Pieces the two setup screens share: the frame drawn again in new colours, saving with its
// answer, leaving with unsaved values, and the screen's form and level with the keys both
// offer.
#pragma once
#include <string>

#include "service/overlays/ovl07_setup/setupvalues.h"
#include "service/overlays/ovl11_common/frame.h"

namespace zd418::ovl07 {

// The whole frame again in the colours now configured (banner, header, title, bar, message
// and prompt areas); the work area is left cleared.
void setupRedraw(int bar);
// F8: "Saved", or pop-up 25 when the file cannot be written.
void setupSave(SetupBaseline& base, int bar);
// F10 or Esc: with unsaved values pop-up 25 asks first (F2 leaves and takes them back, F10
// stays). True when the screen is to end (the key code is then "leave").
bool setupLeave(const SetupBaseline& base, int bar);

// A setup screen: its fields, the values it started with (the baseline that F8 saves over
// and a way out takes back), drawn whole on the first pass and one key of the current field
// edited a pass.
class SetupForm {
 public:
  virtual ~SetupForm() = default;
  virtual void draw() = 0;
  // One key of the current field into the key code.
  virtual void edit() = 0;
  // The current field steps by +1 or -1 round the fields.
  virtual void next(int step) = 0;
  // After a way out was taken (the screen ends).
  virtual void left() {}
  SetupBaseline& base() { return m_base; }

 private:
  SetupBaseline m_base;
};
// A setup screen's level with its title part, topic and bar. Its keys: Enter and Tab to the
// next field, Shift-Tab back, the choice keys that the field has acted on already, F10 and
// Esc (setupLeave), F5 prints the screen, F8 saves (setupSave), then the screen's own keys.
Level setuplevel(SetupForm& s, std::string titlePart, int topic, int bar, const KeyTable& keys);

}  // namespace zd418::ovl07
