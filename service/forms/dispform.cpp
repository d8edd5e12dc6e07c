// Form drawing.
#include "service/forms/dispform.h"

#include <string>

#include "service/screen/color.h"
#include "service/screen/window.h"

namespace zd418 {
namespace {

void writeAt(int col, int row, const std::string& text) {
  gotoxy(col, row);
  writestr(text);
}

void showField(const Field& f, bool valuesOnly) {
  if (!valuesOnly) {
    colortext();
    writeAt(f.col, f.row, f.label);
    if (f.layout == kLayoutRule)
      writeAt(f.col, f.row + 1, std::string(f.label.size(), '\xC4'));
  }
  colorhigh();
  // The value goes where valuepos puts it, which is also where fieldhigh opens the editor, so a
  // redrawn value covers the cells that were edited.
  FieldPos p = valuepos(f);
  writeAt(p.col, p.row, f.value);
}

}  // namespace

void listshow(Form fields, int first, int last, bool valuesOnly) {
  for (int i = first; i <= last; ++i) {
    // Numbers outside the form are passed over, so asking for 1 to 12 of a ten-field form draws
    // ten at most.
    if (i < 1 || i > static_cast<int>(fields.size())) continue;
    const Field& f = fields[static_cast<std::size_t>(i - 1)];
    if (f.state == kFieldHidden) continue;
    showField(f, valuesOnly);
  }
  colortext();
}

}  // namespace zd418
