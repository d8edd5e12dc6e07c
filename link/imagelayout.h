// The radio image: 848 bytes mirroring radio addresses 0x0010-0x035F (offset = address -
// 0x10), held in the tool as 1696 upper-case hexadecimal characters. This header is the one
// map of it: offsets and widths, the channel record, the squelch word, the option bytes with
// the ranges the decoder accepts, the constant bytes, the squelch list and the band codes.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "link/imagemodel.h"

namespace q7 {

inline constexpr std::size_t kImageSize = 848;
inline constexpr std::size_t kImageHexLength = 2 * kImageSize;  // 1696
// The decoder reads offsets 0x000-0x32F only.
inline constexpr std::size_t kDecodedSize = 0x330;
inline constexpr std::size_t kDecodedHexLength = 2 * kDecodedSize;  // 1632

using ImageBytes = std::array<std::uint8_t, kImageSize>;

// ---- Map -----------------------------------------------------------------------------
inline constexpr std::size_t kChannelRecordSize = 16;   // channel n at (n - 1) x 16
inline constexpr std::size_t kDtmfSetupOffset = 0x100;  // DtmfSetup(1..8), 8 bytes
inline constexpr std::size_t kPf1Offset = 0x10D;
inline constexpr std::size_t kPf2Offset = 0x10E;
inline constexpr std::size_t kIdCodeOffset = 0x110;  // OptionText(16)
inline constexpr std::size_t kIdCodeWidth = 10;
inline constexpr std::size_t kTimeOutOffset = 0x120;  // Combo3 selection + 1
inline constexpr std::size_t kConstantZeroOffset = 0x123;
inline constexpr std::size_t kDuplicateOffset = 0x12E;  // 0xFE plus OptionText(10)
inline constexpr std::size_t kBotIdOffset = 0x130;      // OptionText(17)
inline constexpr std::size_t kEotIdOffset = 0x140;      // OptionText(18)
inline constexpr std::size_t kIdTextWidth = 16;
inline constexpr std::size_t kRetraceAOffset = 0x152;
inline constexpr std::size_t kRetraceBOffset = 0x153;
inline constexpr std::size_t kReceiveResumeOffset = 0x155;   // OptionText(19), 16 bits LSB first
inline constexpr std::size_t kTransmitResumeOffset = 0x157;  // OptionText(20)
inline constexpr std::size_t kScanAddLowOffset = 0x16E;      // channels 1-8, bit n-1
inline constexpr std::size_t kScanAddHighOffset = 0x16F;     // channels 9-16, bit n-9
inline constexpr std::size_t kHighPowerOffset = 0x173;
inline constexpr std::size_t kLowPowerOffset = 0x178;
inline constexpr std::size_t kModelTagOffset = 0x1A8;  // "TW518"
inline constexpr std::size_t kBandCodeOffset = 0x1AD;
inline constexpr std::size_t kBandTrailerOffset = 0x1AE;  // 0xF8, 0xFF
inline constexpr std::size_t kPasswordOffset = 0x1B0;
inline constexpr std::size_t kPasswordWidth = 16;
inline constexpr std::size_t kDtmfCodesOffset = 0x1F0;  // code i at 0x1F0 + (i - 1) x 16
inline constexpr std::size_t kDtmfCodeWidth = 16;
inline constexpr std::size_t kTestFrequencyOffset = 0x270;  // row r at 0x270 + (r - 1) x 8
inline constexpr std::size_t kEmbeddedInfoOffset = 0x2F0;   // line i at 0x2F0 + (i - 1) x 32
inline constexpr std::size_t kEmbeddedInfoWidth = 32;
inline constexpr std::size_t kRadioTagOffset = 0x330;  // "RJBN827"
inline constexpr std::size_t kBandCodeCopyOffset = 0x33C;
inline constexpr std::size_t kSerialTagOffset = 0x340;   // "17483952"
inline constexpr std::size_t kFillerTailOffset = 0x348;  // 0x88 x 8

inline constexpr std::string_view kModelTag = "TW518";
inline constexpr std::string_view kRadioTag = "RJBN827";
inline constexpr std::string_view kSerialTag = "17483952";
inline constexpr std::uint8_t kFillerTailByte = 0x88;
inline constexpr std::uint8_t kDtmfZeroByte = 0x3A;  // the character "0" in a DTMF code
inline constexpr std::uint8_t kUnusedByte = 0xFF;    // fill, end of text, empty field

// ---- ChannelRecord ---------------------------------------------------------------------
// bytes 0-3 receive frequency, 4-7 transmit frequency (0xFF x 4 = none; an empty receive
// frequency marks the channel empty), 8-9 receive and 10-11 transmit ToneWord, 12 flag A,
// 13 flag B, 14-15 constant 0xFC 0xFF.
inline constexpr std::size_t kRecordRxFrequency = 0;
inline constexpr std::size_t kRecordTxFrequency = 4;
inline constexpr std::size_t kRecordRxTone = 8;
inline constexpr std::size_t kRecordTxTone = 10;
inline constexpr std::size_t kRecordFlagA = 12;
inline constexpr std::size_t kRecordFlagB = 13;
inline constexpr std::uint8_t kFlagABase = 0xF0;
inline constexpr std::uint8_t kFlagABusyLockOut = 0x08;
inline constexpr std::uint8_t kFlagBBase = 0xC0;
inline constexpr std::uint8_t kFlagBHighPower = 0x20;
inline constexpr std::uint8_t kFlagBWide = 0x10;
inline constexpr std::uint8_t kRecordByte14 = 0xFC;
inline constexpr std::uint8_t kRecordByte15 = 0xFF;

// ---- ToneWord ---------------------------------------------------------------------------
// 0xFFFF none; 0x2800 + 9-bit octal code normal digital code, 0xA800 + code inverted; any
// other value a tone in 0.1 Hz. Stored least significant byte first.
inline constexpr std::uint16_t kToneNone = 0xFFFF;
inline constexpr std::uint16_t kCodeNormalBase = 0x2800;
inline constexpr std::uint16_t kCodeInvertedBase = 0xA800;
inline constexpr std::uint16_t kCodeMask = 0x01FF;

// ---- Option bytes ------------------------------------------------------------------------
// A main-window list or check box stored as its index or value; the decoder takes a byte
// below `limit` over.
struct Form1OptionByte {
  std::size_t offset;
  int Form1Values::*control;
  int limit;
};
inline constexpr std::array<Form1OptionByte, 10> kForm1OptionBytes = {{
    {0x11F, &Form1Values::Combo2, 3},    // voice prompt: off, Chinese, English
    {0x121, &Form1Values::Combo4, 11},   // time-out pre-alert: off, 1-10 s
    {0x124, &Form1Values::Combo9, 10},   // squelch level 0-9
    {0x125, &Form1Values::Combo6, 2},    // battery save
    {0x126, &Form1Values::Combo7, 2},    // beep
    {0x127, &Form1Values::Check3, 2},    // cancel-operation switch
    {0x128, &Form1Values::Check4, 2},    // VOX off while receiving
    {0x129, &Form1Values::Combo11, 2},   // VOX function
    {0x12A, &Form1Values::Combo13, 11},  // VOX gain: off, 1-10
    {0x12B, &Form1Values::Combo12, 6},   // VOX delay: 0.3, 0.5, 1, 1.5, 2, 3 s
}};
inline constexpr int kTimeOutLimit = 41;  // 0x120: byte 1..40 selects item byte - 1

// An OptionText element stored as the number of its text; the decoder takes low..high.
struct OptionTextByte {
  std::size_t offset;
  int element;
  int low;
  int high;
};
inline constexpr std::array<OptionTextByte, 7> kOptionTextBytes = {{
    {0x122, 4, 0, 2},    // PTT ID: transmit start, end, both
    {0x12C, 9, 0, 1},    // VOX tone
    {0x150, 11, 0, 2},   // priority: none, fixed, selected
    {0x151, 12, 1, 16},  // priority channel
    {0x152, 13, 0, 91},  // retrace time A (0 stored as 0xFF)
    {0x153, 14, 0, 91},  // retrace time B (0 stored as 0xFF)
    {0x154, 15, 0, 3},   // return channel
}};
inline constexpr int kResumeDelayMax = 300;

// DtmfSetup(element) at 0x100 + element - 1, stored as the value; the decoder takes a byte
// below `limit`. Elements 3 (first-digit delay) and 7 (group call code) are coded apart.
struct DtmfSetupByte {
  int element;
  int limit;
};
inline constexpr std::array<DtmfSetupByte, 6> kDtmfSetupBytes = {
    {{1, 4}, {2, 4}, {4, 4}, {5, 17}, {6, 2}, {8, 16}}};
inline constexpr int kFirstDigitDelayLow = 10;  // byte range, 10 ms units
inline constexpr int kFirstDigitDelayHigh = 100;
inline constexpr int kSideKeyLimit = 12;  // Pf1Function, Pf2Function 0-11

// ---- BandCode ---------------------------------------------------------------------------
struct BandEntry {
  std::string_view item;  // band list text; the band limits come from it
  std::uint8_t code;
};
inline constexpr std::array<BandEntry, 7> kBandCodes = {{{"400-480MHz", 0x33},
                                                         {"450-490MHz", 0x21},
                                                         {"400-430MHz", 0x43},
                                                         {"370-390MHz", 0x63},
                                                         {"350-370MHz", 0x53},
                                                         {"136-174MHz", 0x01},
                                                         {"600-720MHz", 0x73}}};
// Index of the band with this code, or -1.
int bandIndexOfCode(std::uint8_t code);

// ---- Squelch list (the grid's squelch editor Combo8) and the channel lists ----------------
// 261 items: 0 off, 1-50 tones, 51-155 normal codes "DdddN", 156-260 inverted "DdddI".
inline constexpr int kSquelchItemCount = 261;
inline constexpr int kSquelchToneCount = 50;
inline constexpr int kSquelchCodeCount = 105;
inline constexpr std::array<std::string_view, kSquelchToneCount> kSquelchTones = {
    "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",  "88.5",  "91.5",
    "94.8",  "97.4",  "100.0", "103.5", "107.2", "110.9", "114.8", "118.8", "123.0", "127.3",
    "131.8", "136.5", "141.3", "146.2", "151.4", "156.7", "159.8", "162.2", "165.5", "167.9",
    "171.3", "173.8", "177.3", "179.9", "183.5", "186.2", "189.9", "192.8", "196.6", "199.9",
    "203.5", "206.5", "210.7", "218.1", "225.7", "229.1", "233.6", "241.8", "250.3", "254.1"};
// The 105 digital codes in list order, as their three octal digits.
inline constexpr std::array<std::string_view, kSquelchCodeCount> kSquelchCodes = {
    "023", "025", "026", "031", "032", "036", "043", "047", "051", "053", "054", "065",
    "071", "072", "073", "074", "114", "115", "116", "122", "125", "131", "132", "134",
    "143", "145", "152", "155", "156", "162", "165", "172", "174", "205", "212", "223",
    "225", "226", "243", "244", "245", "246", "251", "252", "255", "261", "263", "265",
    "266", "271", "274", "306", "311", "315", "325", "331", "332", "343", "346", "351",
    "356", "364", "365", "371", "411", "412", "413", "423", "431", "432", "445", "446",
    "452", "454", "455", "462", "464", "465", "466", "503", "506", "516", "523", "526",
    "532", "546", "565", "606", "612", "624", "627", "631", "632", "645", "654", "662",
    "664", "703", "712", "723", "731", "732", "734", "743", "754"};

// List item texts are the items the lists hold in the language in force: English for
// Language 1, the built-in Chinese items for 0 and every other value (windowTextLanguage).
std::string squelchItemText(int index, int language);  // empty text for an index outside 0..260

// The two-item lists of grid columns 5 (power), 6 (busy lock-out), 7 (bandwidth) and
// 8 (scan add). Empty text for another column or an index other than 0 and 1.
std::string channelListText(int column, int index, int language);

}  // namespace q7
