// Screen test helpers.
#include "service/tests/support/screen_support.h"

#include "service/pc/cp437.h"
#include "service/program/context.h"
#include "service/state/config.h"

namespace zd418::test {

// Prepares a context for screen tests and reads video memory back. The reset comes first, so that
// colours and defaults are set in the new context.
void freshScreen() {
  resetContext();
  colordefs();
  cfgdefaults();
}

std::string rowBytes(const Video& v, int row) {
  auto r = v.rowText(row - 1);
  return std::string(r.begin(), r.end());
}

std::string rowGlyphs(const Video& v, int row) { return cp437ToUtf8(rowBytes(v, row)); }

// Takes the column first, whereas Video::at wants the row first, both from 0.
int attrAt(const Video& v, int col, int row) { return v.at(row - 1, col - 1).attr; }

}  // namespace zd418::test
