// Test helpers for the screen layer: a fresh program context with the colour scheme and
// defaults in place, and the video memory's rows as text.
#pragma once
#include <string>

#include "service/pc/video.h"
#include "service/program/context.h"

namespace zd418::test {

// resetContext, then the colour scheme (15, 12, 14, 11, 15, 15, 15 on 1) and cfgdefaults.
void freshScreen();
// Row r (1-based) of the video memory as its code page 437 bytes, all 80 of them.
std::string rowBytes(const Video& v, int row);
// The same as UTF-8 glyphs, for readable failure messages and golden rows.
std::string rowGlyphs(const Video& v, int row);
// The attribute at a 1-based column and row.
int attrAt(const Video& v, int col, int row);

}  // namespace zd418::test
