// The program's video memory: the 80 x 25 text screen as cells of one code page 437
// character byte and one DOS attribute byte each, with the hardware cursor (position and
// shape) and the border colour. The screen layer writes only here, the screen print reads it
// back, and a terminal shows it.
//
// The operations are those of the PC video services: write a character with its attribute at
// a cell, scroll a rectangle up with a fill attribute, read a cell back.
#pragma once
#include <array>
#include <cstdint>

namespace zd418 {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;
inline constexpr std::uint16_t kCursorHidden = 0x2000;  // start line with bit 5: no cursor
inline constexpr std::uint16_t kCursorNormal = 0x0607;
inline constexpr std::uint16_t kCursorMono = 0x0B0C;
inline constexpr std::uint8_t kTextMode = 3;             // 80 x 25 colour text

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

struct Video {
  std::array<Cell, kScreenColumns * kScreenRows> cells{};
  int cursorRow = 0;  // 0-based screen row and column of the hardware cursor
  int cursorCol = 0;
  std::uint16_t cursorShape = kCursorNormal;
  std::uint8_t border = 0;  // overscan colour 0-15
  std::uint8_t mode = kTextMode;
  bool operator==(const Video&) const = default;

  static bool onScreen(int row, int col) {
    return row >= 0 && row < kScreenRows && col >= 0 && col < kScreenColumns;
  }
  // The cell at a 0-based row and column; positions off the screen give a blank cell.
  Cell at(int row, int col) const;
  // Writes one character with its attribute; positions off the screen are ignored.
  void put(int row, int col, std::uint8_t ch, std::uint8_t attr);
  // Scrolls the rectangle (0-based, inclusive, clipped to the screen) up by n lines, filling
  // the lines that come in with blanks in attr; n of 0 or more than its height blanks it all.
  void scrollUp(int left, int top, int right, int bottom, int n, std::uint8_t attr);
  // Sets the video mode: the screen is cleared (light grey on black), the cursor homed.
  void setMode(std::uint8_t m);
  bool cursorVisible() const { return (cursorShape & 0x2000) == 0; }
  // The characters of one row as bytes (for tests and the screen print).
  std::array<std::uint8_t, kScreenColumns> rowText(int row) const;
};

}  // namespace zd418
