// The field-value texts of the configuration screens, one table per language: on and off,
// squelch and signalling kinds, timer and scan choices, accessory package kinds and the
// like. Entries are padded to the width of the field that shows them. Empty entries keep
// their numbers so that the numbering does not shift.
#include <iterator>
#include <span>

#include "service/forms/fieldtext.h"
#include "service/forms/fieldtext_internal.h"
#include "service/state/config.h"

namespace zd418 {

namespace {

// Looks up the choices shown in configuration fields, such as "Enable " or "Disable", by number
// and configured language. A caller's number passes through langtext to the table of that language
// and comes back as a copied text, padding included. The same word can appear under several
// numbers at different widths, "TXQ" at 5 with seven characters and at 6 with four, so the caller
// must take the number that fits its field. Such texts are equal only once their trailing blanks
// are removed.
constexpr std::string_view kAmericanEnglish[] = {
    "On ",  // 0
    "Off",  // 1
    "Conventional",  // 2
    "Trunked     ",  // 3
    "Scan        ",  // 4
    "TXQ    ",  // 5
    "TXQ ",  // 6
    "DXQ    ",  // 7
    "DXQ ",  // 8
    "CSQ    ",  // 9
    "CSQ ",  // 10
    "INV.DXQ",  // 11
    "IDXQ ",  // 12
    "Disable",  // 13
    "Enable ",  // 14
    "Not Avail",  // 15
    "Blank",  // 16
    "Blank    ",  // 17
    "Off   ",  // 18
    "Short ",  // 19
    "Medium",  // 20
    "Long  ",  // 21
    "Low ",  // 22
    "Med ",  // 23
    "High",  // 24
    "Auto Reset  ",  // 25
    "Manual Reset",  // 26
    "Automatic",  // 27
    "Manual   ",  // 28
    "None",  // 29
    "Voice Selcall   ",  // 30
    "Call Alert      ",  // 31
    "Call Alert/Voice",  // 32
    "A-B           ",  // 33
    "A-B/A-C       ",  // 34
    "A-B/C-B       ",  // 35
    "A-B/Long B    ",  // 36
    "A-B/Long C    ",  // 37
    "A-B/A-C/Long C",  // 38
    "A-B/Long B/C  ",  // 39
    "A-B/A-C/Lg B/C",  // 40
    "A-B/A-D/C-D   ",  // 41
    "No       ",  // 42
    "Post     ",  // 43
    "Pre      ",  // 44
    "Both     ",  // 45
    "",  // 46
    "Y",  // 47
    "N",  // 48
    "VDT-1200",  // 49
    "RZII",  // 50
    "DTMF",  // 51
    "DTMF/PHONE",  // 52
    "SINGLETONE",  // 53
    "TRIQ",  // 54
    "QUORINK",  // 55
    "UNKNOWN",  // 56
    "Mixed",  // 57
    "No",  // 58
    " Pri 1",  // 59
    " Pri 2",  // 60
    "      ",  // 61
    " N Pri",  // 62
    "  N/A ",  // 63
    "CONV",  // 64
    "TRNK",  // 65
    "SCAN",  // 66
    "COM1",  // 67
    "COM2",  // 68
    "American English",  // 69
    "Spanish         ",  // 70
    "French          ",  // 71
    "MHz",  // 72
    "0000000000",  // 73
    "    None",  // 74
    "Standard",  // 75
    "  Silent",  // 76
    "  Coded",  // 77
    "Carrier",  // 78
    "OFF",  // 79
    "Generic         ",  // 80
    "x73N Phone Patch",  // 81
    "Vorsel BRAX     ",  // 82
    "Community PA    ",  // 83
    "Community Rmt   ",  // 84
    "Phone Base PA   ",  // 85
    "Phone Base Rmt  ",  // 86
    "Phone Remote PA ",  // 87
    "Phone Remote RMT",  // 88
    "  ",  // 89
    "",  // 90
    "",  // 91
    "",  // 92
    "",  // 93
    "",  // 94
    "",  // 95
    "",  // 96
    "",  // 97
    "",  // 98
    "",  // 99
    "",  // 100
    "",  // 101
    "",  // 102
    "",  // 103
    "",  // 104
    "",  // 105
    "",  // 106
    "",  // 107
    "Local",  // 108
    "DX   ",  // 109
    "Continuous",  // 110
    "1 Shot XQ ",  // 111
    "Slow   ",  // 112
    "Normal ",  // 113
    "Fast   ",  // 114
    "Faster ",  // 115
    "Fastest",  // 116
    " On",  // 117
    "No        ",  // 118
    "Permanent ",  // 119
    "Selectable",  // 120
    "With DIGIT",  // 121
    "With ID   ",  // 122
    "With TONE ",  // 123
    "Yes",  // 124
    "No ",  // 125
    "Input ",  // 126
    "Output",  // 127
    "",  // 128
    "",  // 129
    "",  // 130
    "",  // 131
    "",  // 132
    "Reserved",  // 133
    "Enabled ",  // 134
    "Disabled",  // 135
    "CSQ  ",  // 136
    "Pre/Rpt  ",  // 137
    "Both/Rpt ",  // 138
    "Pre/Once ",  // 139
    "Both/Once",  // 140
    "ZVEI         ",  // 141
    "Modified ZVEI",  // 142
    "Fr. Mod. ZVEI",  // 143
    "70ms CCIR    ",  // 144
    "100ms CCIR   ",  // 145
    "EEA          ",  // 146
    "User Format 1",  // 147
    "User Format 2",  // 148
    "First 20 secs",  // 149
    "Always       ",  // 150
    "Never        ",  // 151
    "Until Answer ",  // 152
    "Once And Wait",  // 153
    "Full Duplex",  // 154
    "Half Duplex",  // 155
    "Simplex VOX",  // 156
    "VOX Prekey ",  // 157
    "Pulse",  // 158
    "CA & Selcall    ",  // 159
    "CA/V & Selcall  ",  // 160
    "S",  // 161
    "E",  // 162
    "Off            ",  // 163
    "XQ Radio       ",  // 164
    "DXQ Radio      ",  // 165
    "RZII Radio     ",  // 166
    "RZII Tone Pager",  // 167
    "RZII T&V Pager ",  // 168
    "XQ Talkback    ",  // 169
    "DXQ Talkback   ",  // 170
    "RZII Talkback  ",  // 171
    "Direct Air     ",  // 172
    "VN614 Remote   ",  // 173
    "               ",  // 174
};

// Holds the table to numbers 0 to 174. Only the count is checked, not widths or order: "On"
// without its blank would pass here and be one character shorter than "Off", so the padding has to
// be kept by hand.
static_assert(std::size(kAmericanEnglish) == kLangTextSize);

// By language 1 American English, 2 Spanish, 3 French. The program holds no Spanish or
// French texts, so those languages show the American English ones.
constexpr std::span<const std::string_view> kByLanguage[] = {
    kAmericanEnglish, kAmericanEnglish, kAmericanEnglish};

}  // namespace

// The returned length counts the padding: entry 3, "Trunked" with five blanks, gives 12, the same
// as "Conventional". Entry 174 is all blanks and gives a length above 0, unlike the empty places
// such as 90, which give 0 just as a number outside the table does.
int langtext(std::string& dest, int n) {
  // Read afresh on each call, so the text does not depend on the language of an earlier one. The
  // number must be 1 to 3, the languages that have an entry in kByLanguage.
  const int language = config().tableLanguage();
  // Language 2 reads index 1. tableEntry checks n against the size of the chosen table, so n needs
  // no check here; the language number has to be in range already.
  return fieldtext::tableEntry(dest, kByLanguage[language - 1], n);
}

}  // namespace zd418
