// Drawing of field-list forms: labels in the normal colour, values in the highlight colour,
// placed by each field's layout.
#pragma once
#include "service/forms/editform.h"

namespace zd418 {

// Draws fields first to last (1-based), skipping hidden ones; valuesOnly redraws only the
// value texts. The normal text colour is set at the end.
void listshow(Form fields, int first, int last, bool valuesOnly);

}  // namespace zd418
