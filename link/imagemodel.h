// The plain model of everything the radio image carries: the main window's channel grid and
// radio-wide lists, the settings variables and the option windows' controls that an image
// decode fills. EncodeImage reads it, DecodeImage writes it; the Qt windows bind to it.
//
// Indexing follows the windows: grid and test-frequency rows are 1..16 (row 0 unused),
// grid columns 0..8, ChannelCellIndex columns 2..11, and the settings arrays OptionText(1..24),
// DtmfSetup(1..8), DtmfCodes(1..8), EmbeddedInfo(1..2) keep element 0 unused. A list
// selection is its item index, -1 for no selection. Texts are UTF-8.
//
// A default-constructed model holds the tool's start-up defaults, so it encodes to the image
// of a freshly started tool.
//
// What EncodeImage reads: Language (to recognise list item texts in the grid), Form1.Grid1
// columns 1..8, the Form1 lists Combo1..Combo13 and check boxes, and the settings variables
// OptionText, DtmfSetup, DtmfCodes, TestFrequency, EmbeddedInfo, HighPowerLevel,
// LowPowerLevel, Pf1Function, Pf2Function and CommPassword. Never ChannelCellIndex, never the
// option windows' fields.
//
// What DecodeImage writes (each only when the image's byte is in range, see decoder.h):
//   DebugUnlocked (always 0);
//   Form1: Grid1 columns 1..8, ChannelCellIndex of the cells it fills (columns 2, 4..8),
//          Combo2, Combo3, Combo4, Combo9, Combo6, Combo7, Check3, Check4, Combo11, Combo13,
//          Combo12, BandIndex and Combo1, Text2;
//   settings: OptionText 4, 9..20, DtmfSetup, DtmfCodes, TestFrequency, EmbeddedInfo,
//          HighPowerLevel, LowPowerLevel, Pf1Function, Pf2Function, CommPassword;
//   Form2: Slider1, Lblpower1, Slider3, Lblpower3;   Form4: mfgrid1 rows 1..16, columns 1..2;
//   Form5: Combo4, Combo10, Combo11, Combo12, Combo13, Combo14, Combo15, Text5, Text6;
//   Form6: Combo1, Combo2;   Form7: Text1, Text2.
// After a decode the windows copy these into their controls. Two copies run list rules: the
// band list Combo1 (BandIndex is already set, so the band rule sees no change and only takes
// the limits), and Form5's Combo11 then Combo12, set as a user's pick would be so that the
// priority rules run (they may change those two controls, not the model's OptionText).
#pragma once
#include <array>
#include <string>

namespace q7 {

inline constexpr int kChannelCount = 16;
inline constexpr int kTestFrequencyCount = 16;

// The main window Form1: channel grid, band list, radio-wide settings panel, password box.
struct Form1Values {
  Form1Values();
  std::array<std::array<std::string, 9>, kChannelCount + 1> Grid1;  // [row 1..16][column 0..8]
  std::array<std::array<int, 12>, kChannelCount + 1> ChannelCellIndex{};  // [row][column 2..11]
  int BandIndex = 0;  // the band the channel list belongs to, 0..6
  int Combo1 = 0;     // band list selection
  int Combo2 = 1;     // voice prompt
  int Combo3 = 11;    // transmit time-out, item k = (k + 1) x 15 s
  int Combo4 = 0;     // time-out pre-alert
  int Combo9 = 4;     // squelch level
  int Combo6 = 1;     // battery save
  int Combo7 = 1;     // beep
  int Check3 = 0;     // cancel-operation switch
  int Check4 = 0;     // VOX off while receiving
  int Combo11 = 0;    // VOX function
  int Combo13 = 0;    // VOX gain
  int Combo12 = 0;    // VOX delay
  std::string Text2;  // hidden communication-password box
  bool operator==(const Form1Values&) const = default;
};

// Power-tuning window Form2.
struct Form2Values {
  int Slider1 = 208;
  std::string Lblpower1 = "208";
  int Slider3 = 92;
  std::string Lblpower3 = "92";
  bool operator==(const Form2Values&) const = default;
};

// Test-frequency window Form4: cells (row 1..16, column 1..2) of its grid.
struct Form4Values {
  std::array<std::array<std::string, 3>, kTestFrequencyCount + 1> mfgrid1;
  bool operator==(const Form4Values&) const = default;
};

// Optional-functions window Form5: its lists (selection indexes) and resume-delay boxes.
struct Form5Values {
  int Combo4 = 1;     // PTT ID
  int Combo10 = 1;    // duplicate
  int Combo11 = 0;    // priority
  int Combo12 = 0;    // priority channel, item = channel - 1
  int Combo13 = 1;    // retrace time A
  int Combo14 = 1;    // retrace time B
  int Combo15 = 1;    // return channel
  std::string Text5;  // scan receive resume delay
  std::string Text6;  // scan transmit resume delay
  bool operator==(const Form5Values&) const = default;
};

// Side-key window Form6: the PF1 and PF2 function lists.
struct Form6Values {
  int Combo1 = 10;
  int Combo2 = 0;
  bool operator==(const Form6Values&) const = default;
};

// Embedded-information window Form7: its two lines.
struct Form7Values {
  std::string Text1;
  std::string Text2;
  bool operator==(const Form7Values&) const = default;
};

struct ImageModel {
  ImageModel();
  // The start-up values of the settings variables OptionText, DtmfSetup, DtmfCodes,
  // HighPowerLevel, LowPowerLevel, Pf1Function and DebugUnlocked; the others keep theirs.
  void setSettingsDefaults();

  int Language = 0;  // 0 simplified Chinese, 1 English (other values: see imagelayout.h)

  Form1Values Form1;
  Form2Values Form2;
  Form4Values Form4;
  Form5Values Form5;
  Form6Values Form6;
  Form7Values Form7;

  // Settings variables.
  std::array<std::string, 25> OptionText;  // elements 1..24, option values as decimal text
  std::array<int, 9> DtmfSetup{};          // elements 1..8; element 3 in milliseconds
  std::array<std::string, 9> DtmfCodes;    // elements 1..8
  std::array<std::array<std::string, 3>, kTestFrequencyCount + 1>
      TestFrequency;                        // [row][1 rx, 2 tx]
  std::array<std::string, 3> EmbeddedInfo;  // lines 1..2
  int HighPowerLevel = 208;
  int LowPowerLevel = 92;
  int Pf1Function = 10;
  int Pf2Function = 0;
  std::string CommPassword;
  int DebugUnlocked = 0;

  bool operator==(const ImageModel&) const = default;
};

}  // namespace q7
