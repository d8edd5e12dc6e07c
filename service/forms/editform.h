// The one-line field editor and the stepping of field-list forms.
//
// A form is an array of field descriptors, addressed from 1 as the screens count them. Each
// field has a label, a position in the current window, a value text whose length is the
// width of its entry field, a state (0 normal; 2 neither drawn nor reached; any other value
// drawn but passed over when stepping), editor flags, a layout and the prompt shown while it
// is current. Bytes marked "owner" belong to the screens that own the form.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace zd418 {

enum FieldState : std::uint8_t { kFieldNormal = 0, kFieldHidden = 2 };
enum FieldLayout : std::uint8_t { kLayoutInline = 0, kLayoutBelow = 1, kLayoutRule = 2 };

struct Field {
  std::string label;  // up to 31 characters
  int col = 1;        // 1-based, in the current window
  int row = 1;
  std::string value;  // up to 17 characters; its length is the width of the entry field
  std::uint8_t state = kFieldNormal;
  bool upcase = false;
  bool editable = false;
  std::array<std::uint8_t, 5> owner1{};
  std::uint8_t layout = kLayoutInline;
  std::uint8_t owner2 = 0;
  std::int16_t prompt = -1;  // prompt number while current; -1 shows the prompt buffers
  std::uint16_t owner3 = 0;
};

using Form = std::span<Field>;

// Edits text in place at (col, row) of the current window and leaves the ending key in key.
// show false draws blanks instead of the text (hidden entry). The field is drawn black on
// light grey while it is edited; when the edit ends its text is drawn again in the colour that
// was current when it was called, and the normal text colour is set.
void editfield(std::string& text, bool show, bool upcase, bool editable, int width, int col,
               int row, std::uint8_t& key);

// The cell where a field's value is drawn and edited.
struct FieldPos {
  int col = 1, row = 1;
};
FieldPos valuepos(const Field& f);

// Step the current index (1-based) forward or back with wrap-around, passing over fields
// whose state is not 0. In a form without such a field the index comes back to where it was.
void listnext(Form fields, int& index, int count);
void listprev(Form fields, int& index, int count);

// Shows the field's prompt (when it differs from the prompt a field showed last, or is -1)
// and edits a copy of its value, given back in text, with its flags; the text edited stands
// in the highlight colour afterwards, as the form draws its values.
void fieldhigh(Form fields, int index, std::uint8_t& key, std::string& text);

}  // namespace zd418
