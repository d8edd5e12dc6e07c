// ZD418.CFG, the computer settings of the program: the colour scheme, the three archive
// folders, the serial port, a spare option word and the language of the option texts.
//
// The file is one 214-byte record, words little-endian, no header and no checksum:
//   0  word, written as 0          2  colour numbers 1-8, one byte each
//   10 repeater archive path       76 radio archive path      142 backup path
//      (each 66 bytes: a length byte and the characters, the bytes behind the text kept)
//   208 cfgport   210 cfgoption   212 cfglanguage
// The path fields are kept as their 66 raw bytes so a file read and written again stays the
// same byte for byte. Readers take a path's text through pathText, which never reads past
// the field whatever its length byte says.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zd418 {

inline constexpr std::size_t kCfgSize = 214;
inline constexpr std::size_t kCfgPathField = 66;
inline constexpr std::size_t kCfgPathMax = kCfgPathField - 1;
inline constexpr const char* kCfgFileName = "ZD418.CFG";

// Colour numbers by use (index into Config::colors, 1-based as the scheme counts them).
enum SchemeColor {
  kColorMessage = 1,  // message area and screen title
  kColorBanner = 2,
  kColorText = 3,
  kColorHeader = 4,
  kColorPrompt = 5,
  kColorHigh = 6,     // pop-up text, current field
  kColorFrame = 7,    // box frames
  kColorBack = 8,     // background of the scheme
};

// The archive paths by their place in the file.
enum CfgPath { kPathRepeater = 0, kPathRadio = 1, kPathBackup = 2 };
// The archive folder's path of a mode: the repeater's or the radio's.
constexpr CfgPath archivepath(bool repeater) { return repeater ? kPathRepeater : kPathRadio; }
// The archive folder's path of the mode in force (repeater mode or not).
CfgPath modearchivepath();

struct Config {
  std::array<std::uint8_t, 8> colors{};  // colours 1-8 at indexes 0-7
  std::array<std::array<std::uint8_t, kCfgPathField>, 3> paths{};
  std::uint16_t cfgport = 1;
  std::uint16_t cfgoption = 0;
  std::uint16_t cfglanguage = 1;

  std::uint8_t color(int n) const { return colors[static_cast<std::size_t>(n - 1)]; }
  // The text of a path; a length byte above 65 counts as 65.
  std::string pathText(int which) const;
  // Sets a path's length and characters (at most 65); the bytes behind it stay as they are.
  void setPath(int which, std::string_view text);
  // The language whose tables the option texts come from: the stored language when it is
  // 1-3, else American English (1); the stored value itself is kept.
  int tableLanguage() const { return cfglanguage >= 1 && cfglanguage <= 3 ? cfglanguage : 1; }
};

// Reads <folder>/ZD418.CFG. True when no configuration could be read (missing, unreadable
// or shorter than 214 bytes; nothing is changed then), false after the values were loaded.
bool cfgread(const std::string& folder = ".");
// Writes the record to <folder>/ZD418.CFG through a temporary file that replaces the old
// one only once it is complete on disk. 0 on success, 1 when it cannot be written.
int cfgwrite(const std::string& folder = ".");

// The record as bytes, and the values from bytes (kCfgSize of them), for the file routines.
std::array<std::uint8_t, kCfgSize> cfgrecord(const Config& c);
void cfgload(Config& c, const std::uint8_t* record);

// n: 0 scheme by display adapter plus cfgdefaults; 1 scheme by adapter only; 2 cfgdefaults
// only; 3 monochrome scheme; 4 colour scheme; any other value changes nothing.
void colorinit(int n);
void colordefs();   // 15, 12, 14, 11, 15, 15, 15 on 1
void monodefs();    // 7, 12, 7, 15, 15, 15, 15 on 0
void cfgdefaults(); // port 1, option 2, each path 64 blanks

Config& config();

}  // namespace zd418
