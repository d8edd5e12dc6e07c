// The screen layer on the video memory: attributes, windows, output with wrap and scroll,
// the corner cell, frames, saved rectangles, number text and the video state.
#include <gtest/gtest.h>

#include "service/pc/cp437.h"
#include "service/pc/platform.h"
#include "service/screen/color.h"
#include "service/screen/dwindow.h"
#include "service/screen/outline.h"
#include "service/screen/videostate.h"
#include "service/screen/window.h"
#include "service/state/config.h"
#include "service/tests/support/screen_support.h"
#include "service/texts/inttostr.h"
#include "service/state/dos.h"

namespace zd418 {
namespace {

using test::attrAt;
using test::rowBytes;
using test::rowGlyphs;

class Screen : public ::testing::Test {
 protected:
  void SetUp() override { test::freshScreen(); }
  Video& v() { return platform().video; }
  // Fills the whole screen with a marker so that cells a routine must not touch show up.
  void fillScreen(char c) {
    for (auto& cell : v().cells) cell = Cell{static_cast<std::uint8_t>(c), 0x07};
  }
};

TEST_F(Screen, SetcolorAttributes) {
  struct Row { int fg, bg, attr; };
  const Row rows[] = {
      {14, 1, 0x1E}, {31, 1, 0x9F}, {0, 7, 0x70}, {7, 0, 0x07}, {16, 0, 0x80}, {24, 4, 0xC8},
      {15, 1, 0x1F}, {46, 1, 0x1E}, {14, 9, 0x1E}, {255, 255, 0xFF},  // masked into range
  };
  for (const Row& r : rows) {
    setcolor(r.fg, r.bg);
    EXPECT_EQ(screenstate().attr, r.attr) << r.fg << " on " << r.bg;
  }
}

TEST_F(Screen, SchemeSelectorsUseTheSchemeBackground) {
  colortext();
  EXPECT_EQ(screenstate().attr, 0x1E);  // yellow on blue
  colorhigh();
  EXPECT_EQ(screenstate().attr, 0x1F);
  colorfix();
  EXPECT_EQ(screenstate().attr, 0x70);
  config().colors[7] = 0x0C;  // a damaged background number is masked to 0-7
  colortext();
  EXPECT_EQ(screenstate().attr, 0x4E);
}

TEST_F(Screen, SelwindowRectanglesAndCursor) {
  struct Row { int n, left, top, right, bottom; };
  const Row rows[] = {
      {1, 41, 3, 78, 4}, {2, 41, 1, 78, 2}, {3, 1, 2, 39, 3}, {4, 1, 3, 39, 4},
      {5, 0, 22, 79, 24}, {8, 0, 22, 79, 24}, {9, 1, 6, 78, 20}, {10, 0, 0, 79, 24},
      {0, 41, 3, 78, 4}, {-3, 41, 3, 78, 4}, {11, 0, 0, 79, 24},
  };
  for (const Row& r : rows) {
    selwindow(r.n);
    const ScreenState& s = screenstate();
    EXPECT_EQ((std::array{s.left, s.top, s.right, s.bottom}),
              (std::array{r.left, r.top, r.right, r.bottom})) << "window " << r.n;
    EXPECT_EQ(getcursor().row, r.top);
    EXPECT_EQ(getcursor().col, r.left);
  }
}

TEST_F(Screen, WritestrWrapsAtTheRightAndScrollsAtTheBottom) {
  fillScreen('.');
  setcolor(14, 1);
  setwindow(10, 5, 14, 7);  // 5 columns, 3 rows
  clrwin();
  writestr("ABCDEFGHIJKLMNOPQ");  // the 15th character fills the bottom-right cell
  EXPECT_EQ(rowBytes(v(), 5).substr(8, 7), ".FGHIJ.");
  EXPECT_EQ(rowBytes(v(), 6).substr(8, 7), ".KLMNO.");
  EXPECT_EQ(rowBytes(v(), 7).substr(8, 7), ".PQ   .");
  EXPECT_EQ(rowBytes(v(), 4).substr(8, 7), ".......");
  EXPECT_EQ(rowBytes(v(), 8).substr(8, 7), ".......");
  EXPECT_EQ(attrAt(v(), 14, 7), 0x1E);  // the line scrolled in has the current attribute
  EXPECT_EQ(getcursor().row, 6);
  EXPECT_EQ(getcursor().col, 11);
}

TEST_F(Screen, WritestrlnAndZeroTerminatedText) {
  setwindow(1, 1, 10, 2);
  clrwin();
  writestrln("one");
  writecsln(std::string_view("two\nlost", 8));
  writecs(std::string_view("six\0lost", 8));  // the window scrolled: "two" is on row 1
  EXPECT_EQ(rowBytes(v(), 1).substr(0, 10), "two       ");
  EXPECT_EQ(rowBytes(v(), 2).substr(0, 10), "six       ");
}

TEST_F(Screen, CornercharFillsTheBottomRightCellWithoutScrolling) {
  fillScreen('.');
  setwindow(3, 3, 6, 4);
  clrwin();
  gotoxy(1, 1);
  writestr("abcd");
  cornerchar('Z');
  EXPECT_EQ(rowBytes(v(), 3).substr(2, 4), "abcd");
  EXPECT_EQ(rowBytes(v(), 4).substr(2, 4), "   Z");
  EXPECT_EQ(getcursor().row, 3);  // the cursor stays where the text left it
  EXPECT_EQ(getcursor().col, 2);
  gotoxy(4, 2);
  writestr("Y");  // the same cell written normally scrolls the window
  EXPECT_EQ(rowBytes(v(), 3).substr(2, 4), "   Y");
  EXPECT_EQ(rowBytes(v(), 4).substr(2, 4), "    ");
}

TEST_F(Screen, GotoxyIsNotClippedToTheWindow) {
  fillScreen('.');
  setwindow(21, 12, 60, 18);
  gotoxy(2, 8);  // one row below the window
  writestr("F2");
  EXPECT_EQ(rowBytes(v(), 19).substr(20, 4), ".F2.");
  gotoxy(-1, 1);  // left of the window
  writestr("<");
  EXPECT_EQ(rowBytes(v(), 12)[18], '<');
}

TEST_F(Screen, BannerRowsAndColours) {
  fillScreen('.');
  selwindow(kWinWork);
  banner();
  // Golden rows, as glyphs: columns 1, 41 and 80 carry the lines.
  auto rule = [](const char* first, const char* fill, const char* mid, const char* last) {
    std::string s = first;
    for (int col = 2; col <= 79; ++col) s += col == 41 ? mid : fill;
    return s + last;
  };
  const std::string left(39, ' '), right(38, ' ');
  EXPECT_EQ(rowGlyphs(v(), 1), rule("╔", "═", "╦", "╗"));
  EXPECT_EQ(rowGlyphs(v(), 2), "║KESTRAVO Fenlowar" + std::string(22, ' ') + "║" + right + "║");
  EXPECT_EQ(rowGlyphs(v(), 5), "║" + left + "║" + right + "║");
  EXPECT_EQ(rowGlyphs(v(), 6), rule("╠", "═", "╩", "╣"));
  // rows 7-21: sides only; the work area inside was cleared by banner
  EXPECT_EQ(rowGlyphs(v(), 7), "║" + std::string(78, ' ') + "║");
  EXPECT_EQ(rowGlyphs(v(), 21), "║" + std::string(78, ' ') + "║");
  EXPECT_EQ(rowGlyphs(v(), 22), rule("╙", "─", "─", "╜"));
  EXPECT_EQ(rowBytes(v(), 23), std::string(80, '.'));
  EXPECT_EQ(attrAt(v(), 1, 1), 0x1C);   // light red on blue
  EXPECT_EQ(attrAt(v(), 41, 3), 0x1C);
  EXPECT_EQ(attrAt(v(), 2, 2), 0x1B);   // light cyan on blue
  EXPECT_EQ(attrAt(v(), 26, 2), 0x1B);  // the product text's trailing blanks
  EXPECT_EQ(attrAt(v(), 27, 2), 0x1C);
  EXPECT_EQ(screenstate().left, 0);  // the whole screen stays selected
  EXPECT_EQ(screenstate().bottom, 24);
}

TEST_F(Screen, ErrboxGeometry) {
  fillScreen('.');
  setcolor(14, 1);
  errbox(19, 10, 61, 19);  // the seven-row pop-up: columns 20-61, rows 11-19
  EXPECT_EQ(rowGlyphs(v(), 11).substr(0, 19), std::string(19, '.'));
  std::string top = std::string(19, '.') + "┌", bottom = std::string(19, '.') + "└";
  for (int i = 0; i < 40; ++i) top += "─", bottom += "─";
  EXPECT_EQ(rowGlyphs(v(), 11), top + "┐" + std::string(19, '.'));
  EXPECT_EQ(rowGlyphs(v(), 19), bottom + "┘" + std::string(19, '.'));
  for (int row = 12; row <= 18; ++row)
    EXPECT_EQ(rowGlyphs(v(), row), std::string(19, '.') + "│" + std::string(40, ' ') + "│" +
                                       std::string(19, '.')) << "row " << row;
  EXPECT_EQ(rowBytes(v(), 10), std::string(80, '.'));
  EXPECT_EQ(rowBytes(v(), 20), std::string(80, '.'));
  EXPECT_EQ(attrAt(v(), 20, 11), 0x1F);  // scheme colour 7 on the scheme background
  const ScreenState& s = screenstate();
  EXPECT_EQ((std::array{s.left, s.top, s.right, s.bottom}), (std::array{20, 11, 59, 17}));
  EXPECT_EQ(getcursor().row, 11);
  EXPECT_EQ(getcursor().col, 20);
  gotoxy(2, 8);  // an answer row on the bottom border, as the pop-up writes it
  writestr("F2");
  EXPECT_EQ(rowBytes(v(), 19).substr(20, 3), "\xC4" "F2");
}

TEST_F(Screen, NestedSavedRectanglesRestoreInTurn) {
  fillScreen('.');
  setwindow(1, 1, 80, 25);
  gotoxy(5, 5);
  auto before = v().cells;
  savescreen(10, 5, 50, 15);  // an outer screen area
  writestr("outer");
  auto outer = v().cells;
  errbox(30, 10, 70, 20);  // a pop-up over part of it and beyond
  writestr("inner");
  restscreen();
  EXPECT_EQ(v().cells, outer);
  EXPECT_EQ(screenstate().left, 10);
  EXPECT_EQ(screenstate().right, 49);
  EXPECT_EQ(getcursor().col, 15);  // after "outer"
  restscreen();
  EXPECT_EQ(v().cells, before);
  EXPECT_EQ(screenstate().left, 0);
  EXPECT_EQ(screenstate().bottom, 24);
  EXPECT_EQ(getcursor().row, 4);
  EXPECT_EQ(getcursor().col, 4);
  restscreen();  // nothing left to restore: no change
  EXPECT_EQ(v().cells, before);
}

TEST(IntToStr, Widths) {
  struct Row { long value; int width; char fill; const char* out; };
  const Row rows[] = {
      {1234, 3, '0', "234"}, {7, 3, '0', "007"}, {0, 1, ' ', "0"}, {42, 5, ' ', "   42"},
      {2147483647, 10, '0', "2147483647"}, {12345678901L, 10, ' ', "2345678901"},
      {5, 0, '0', "5"}, {99, 12, '0', "0000000099"}, {-5, 3, ' ', " -5"},
  };
  for (const Row& r : rows) EXPECT_EQ(inttostr(r.value, r.width, r.fill), r.out) << r.value;
}

TEST_F(Screen, VideoRestClearsWithTheAttributeKeptAtStart) {
  v().cursorRow = 3;
  v().cursorCol = 7;
  v().put(3, 7, 'Q', 0x1F);
  v().border = 5;
  videosave();
  breakoff();
  EXPECT_FALSE(platform().machine.breakCheck);
  fillScreen('#');
  cursorshape(0);
  videorest();
  for (const Cell& c : v().cells) ASSERT_EQ(c, (Cell{' ', 0x1F}));
  EXPECT_EQ(getcursor().row, 0);
  EXPECT_EQ(getcursor().col, 0);
  EXPECT_EQ(v().border, 1);
  EXPECT_TRUE(platform().machine.breakCheck);
}

TEST_F(Screen, CursorShapeFollowsTheAdapter) {
  cursorshape(0);
  EXPECT_EQ(v().cursorShape, kCursorHidden);
  EXPECT_FALSE(v().cursorVisible());
  cursorshape(1);
  EXPECT_EQ(v().cursorShape, 0x0607);
  platform().machine.equipment |= kEquipmentMono;
  EXPECT_TRUE(monotest());
  cursorshape(1);
  EXPECT_EQ(v().cursorShape, 0x0B0C);
}

TEST_F(Screen, SetborderTakesTheBackgroundBits) {
  setcolor(30, 6);
  setborder();
  EXPECT_EQ(v().border, 6);
}

TEST_F(Screen, DosMemoryBlocksAndRefusal) {
  std::uint8_t* p = dosalloc(100);  // 7 paragraphs
  ASSERT_NE(p, nullptr);
  p[111] = 0xAA;  // the whole last paragraph is ours
  EXPECT_EQ(p[0], 0);
  std::size_t asked = 0;
  platform().machine.heap.refuse = [&](std::size_t paragraphs) { asked = paragraphs; return true; };
  EXPECT_EQ(dosalloc(9950), nullptr);
  EXPECT_EQ(asked, 622u);
  EXPECT_TRUE(dosfree(p));
  EXPECT_FALSE(dosfree(p));
  std::uint8_t other = 0;
  EXPECT_FALSE(dosfree(&other));
  EXPECT_EQ(curdrive(), 2);
}

TEST(Cp437, GlyphsBothWays) {
  EXPECT_EQ(cp437ToUnicode(0xC9), U'╔');
  EXPECT_EQ(cp437ToUnicode(0x01), U'☺');
  EXPECT_EQ(cp437ToUnicode(0x7F), U'⌂');
  EXPECT_EQ(cp437ToUnicode('A'), U'A');
  EXPECT_EQ(cp437ToUnicode(0xFE), U'■');
  for (int b = 0x80; b < 0xFF; ++b)
    EXPECT_EQ(unicodeToCp437(cp437ToUnicode(static_cast<std::uint8_t>(b))), b) << b;
  EXPECT_EQ(unicodeToCp437(U'é'), 0x82);
  EXPECT_EQ(unicodeToCp437(U'€'), std::nullopt);
  EXPECT_EQ(cp437ToUtf8("\xDA\xC4\xBF"), "┌─┐");
}

}  // namespace
}  // namespace zd418
