// The field labels and screen texts of the configuration, print, alignment and accessory
// screens, one table per language. Empty entries keep their numbers so that the numbering
// does not shift.
#include <iterator>
#include <span>

#include "service/forms/fieldtext.h"
#include "service/forms/fieldtext_internal.h"
#include "service/state/config.h"

namespace zd418 {

namespace {

// Keeps the screen labels under fixed numbers and hands out one per call. langtext2 joins the
// caller's number with the configured language: the language picks a table through kByLanguage,
// and tableEntry checks the number against that table and copies the text into the caller's
// string. The number is the only link between a caller and its text, so an entry's place in the
// list must not move. Some wordings stand under two numbers, such as "Type" at 57 and 88, and each
// can be changed without touching the other. The tables are constant and are only read.
constexpr std::string_view kAmericanEnglish[] = {
    "RADIO WIDE CONFIGURATION",  // 0
    "MODEL INFORMATION",  // 1
    "..............",  // 2
    ".......",  // 3
    "-",  // 4
    "Squelch",  // 5
    "Conventional Modes",  // 6
    "Serial Number",  // 7
    "OPTIONS",  // 8
    "Time Out Timer (s)",  // 9
    "TOT Rekey Time (s)",  // 10
    "Control Button 1",  // 11
    "Control Button 2",  // 12
    "Emergency Alarm",  // 13
    "Revert Mode",  // 14
    "Alert Tones",  // 15
    "Lights",  // 16
    "Channel Busy Light",  // 17
    "Low Battery",  // 18
    "Low Battery Thr.",  // 19
    "VOX Sensitivity",  // 20
    "Accessories",  // 21
    "Forced Monitor",  // 22
    "LOW BAND",  // 23
    "HIGH BAND",  // 24
    "UHF BAND",  // 25
    "800 BAND",  // 26
    "900 BAND",  // 27
    "??? BAND",  // 28
    "Control Button 3",  // 29
    "Control Button 4",  // 30
    "Control Button 5",  // 31
    "Control Button 6",  // 32
    "Phone Only Mode",  // 33
    "Multi-Base",  // 34
    "User Defined Format",  // 35
    "Tone Length (s)",  // 36
    "Duration Threshold (s)",  // 37
    "Minimum Decode Time (s)",  // 38
    "FREQUENCY (HZ)",  // 39
    "## DXQ Status",  // 40
    "Go To: ",  // 41
    "TONE",  // 42
    "## XQ FREQ",  // 43
    "",  // 44
    "",  // 45
    "",  // 46
    "",  // 47
    "",  // 48
    "",  // 49
    "",  // 50
    "",  // 51
    "",  // 52
    "",  // 53
    "MODE CONFIGURATION",  // 54
    "Mode ",  // 55
    "Name",  // 56
    "Type",  // 57
    "Rx Frequency",  // 58
    "Busy Channel Lockout",  // 59
    "Tx Inhibit on Busy",  // 60
    "Tx Frequency",  // 61
    "Rx Squelch Type",  // 62
    "Rx Squelch Code",  // 63
    "Rx Signalling System",  // 64
    "Rx Signalling Name",  // 65
    "Tx Squelch Type",  // 66
    "Tx Squelch Code",  // 67
    "Tx Signalling System",  // 68
    "Tx Signalling Name",  // 69
    "Phone Signalling System",  // 70
    "Phone Signalling Name",  // 71
    "VOX",  // 72
    "Battery Saver",  // 73
    "Option Signalling System",  // 74
    "Option Signalling Name",  // 75
    "Power",  // 76
    "Low Power",  // 77
    "Scan List #",  // 78
    "Priority Sampling Rate (s)",  // 79
    "Priority Channel Tone",  // 80
    "Scan Hang Time (s)",  // 81
    "Home Revert Mode",  // 82
    "Scan Talk Back",  // 83
    "Active Channel Tone",  // 84
    "Scan Activate Tone",  // 85
    "SIGNAL SYSTEM CONFIGURATION",  // 86
    "System",  // 87
    "Type",  // 88
    "ID",  // 89
    "Group ID",  // 90
    "Call Type",  // 91
    "XQ/DXQ Required",  // 92
    "ACK Pretime (s)",  // 93
    "Horn/Lights",  // 94
    "Horn/Lights Delay",  // 95
    "Signalling Squelch",  // 96
    "DOS Holdoff (s)",  // 97
    "PTT ID",  // 98
    "PTT Sidetone",  // 99
    "PTT Short Sidetone",  // 100
    "Pretime (s)",  // 101
    "Fixed Retry Wait (s)",  // 102
    "Decode Display",  // 103
    "Console",  // 104
    "ID (w/out tag bits)",  // 105
    "Tag Bits 1 & 2",  // 106
    "ID (w/tag bits)",  // 107
    "Call Format",  // 108
    "Acknowledge",  // 109
    "Reset Duration (s)",  // 110
    "Acknowledge Digit",  // 111
    "Tx Tone Duration (ms)",  // 112
    "Tx Tone Interval (ms)",  // 113
    "Access Code",  // 114
    "Deaccess Code",  // 115
    "Sidetone",  // 116
    "Short Sidetone",  // 117
    "Alert Tone Reset",  // 118
    "Conversation Reset",  // 119
    "Tx Hold Time (ms)",  // 120
    "CONFIGURE COMPUTER",  // 121
    "------------------",  // 122
    "Default Path Names",  // 123
    "Serial Ports",  // 124
    "Archive",  // 125
    "Backup ",  // 126
    "QVB",  // 127
    "Language",  // 128
    "F1  -",  // 129
    "F2  -",  // 130
    "F3  -",  // 131
    "F4  -",  // 132
    "F5  -",  // 133
    "F6  -",  // 134
    "F7  -",  // 135
    "F8  -",  // 136
    "F9  -",  // 137
    "F10 -",  // 138
    "PRINT",  // 139
    "PRINT MENU",  // 140
    "F1  - HELP",  // 141
    "F2  - RADIO CONFIGURATION: All Parameters",  // 142
    "F5  - ALIGNMENT SUMMARY",  // 143
    "F6  - ARCHIVE FILES For A Specified Disk",  // 144
    "F7  - SIGNALLING LIST SUMMARY",  // 145
    "F10 - EXIT/Return To MAIN MENU",  // 146
    "SIGNALLING SYSTEM",  // 147
    "CONFIGURATION SUMMARY",  // 148
    "DEVIATION ADJUSTMENT",  // 149
    "RELATIVE VALUE",  // 150
    "VCO",  // 151
    "REFERENCE FREQ. WARP",  // 152
    "SQUELCH",  // 153
    "TX POWER SET",  // 154
    "HIGH",  // 155
    "MED",  // 156
    "LOW",  // 157
    "TX POWER CALIBRATION:",  // 158
    "TX DEVIATION CALIBRATION:",  // 159
    "POINT",  // 160
    "VALUE",  // 161
    "SQUELCH ADDERS:",  // 162
    "MODE",  // 163
    "ADDER",  // 164
    "MODE SLAVED SCAN LIST",  // 165
    "#   NAME  TYPE",  // 166
    "-- SCAN LIST # =  ",  // 167
    " ",  // 168
    "",  // 169
    "PHONE MEMORY LIST",  // 170
    "ENTRY",  // 171
    "PHONE",  // 172
    "NUMBER",  // 173
    "Handset",  // 174
    "ACCESSORY INFORMATION",  // 175
    "ACC. Internal",  // 176
    "ACC. External",  // 177
    "ACC. Custom",  // 178
    "Local/Distance",  // 179
    "Time Out Timer (s)",  // 180
    "RADIO-WIDE SCAN OPTIONS",  // 181
    "Priority 2 Mode",  // 182
    "Priority Sampling Method",  // 183
    "Scan Speed",  // 184
    "User PRI 2 Allowed",  // 185
    "SIGNALLING RADIO WIDE",  // 186
    "Voice Selcall Encode",  // 187
    "Call Alert Encode",  // 188
    "Radio Check Encode",  // 189
    "ACCESSORY CONNECTOR ",  // 190
    "CONFIGURATION",  // 191
    "INT Accessory: ",  // 192
    "EXT Accessory: ",  // 193
    "Custom: ",  // 194
    "PIN#",  // 195
    "FUNC#",  // 196
    "DESCRIPTION",  // 197
    "DATA DIR",  // 198
    "DEBOUNCE",  // 199
    "ACT LEVEL",  // 200
    "Power-Up DELAY: ",  // 201
    " SEC",  // 202
    "Repeater Type",  // 203
    "System Configuration",  // 204
    "Morse ID Interval (min)",  // 205
    "Morse ID Frequency (Hz)",  // 206
    "Courtesy Tone Freq (Hz)",  // 207
    "System ID",  // 208
    "Carrier Repeat ID",  // 209
    "Anti-kerchunker Timer (s)",  // 210
    "User Configuration: ",  // 211
    "Status",  // 212
    "Morse ID",  // 213
    "Timeout Timer (min)",  // 214
    "XQ/DXQ during hang",  // 215
    "Privacy Mode",  // 216
    "Courtesy Tone",  // 217
    "Morse ID speed (wpm)",  // 218
    "Accessory SQUELCH Code",  // 219
    "Auto Reset Timer (s)",  // 220
    "PTT Repeat Timer (s)",  // 221
    "Tx Hold Time (s)",  // 222
    "Call List Time Out (s)",  // 223
    "Quorin K Sidetones",  // 224
    "Signalling Std",  // 225
    "Multicall 100",  // 226
    "Variable Encode",  // 227
    "Variable Digits",  // 228
    "Primary Decode",  // 229
    "Secondary Decode",  // 230
    "Base Call",  // 231
    "Base Call Encode",  // 232
    "PTT Encode",  // 233
    "Ext Call Encode",  // 234
    "Unit ID",  // 235
    "Autocall User",  // 236
    "Toll Bypass Code",  // 237
    "Program Code",  // 238
    "Disconnect On Busy",  // 239
    "Radio Timeout (s)",  // 240
    "Call Limit (min)",  // 241
    "Answer Time (s)",  // 242
    "RZII Tone Group 1",  // 243
    "RZII Tone Group 2",  // 244
    "Ring On Channel",  // 245
    "Stop Scan Tone",  // 246
    "Call Limit Reset",  // 247
    "Dialing Mode",  // 248
    "Toll Restrict",  // 249
    "Pager Talk Time (s)",  // 250
    "Tx Hang Time (s)",  // 251
    "VOX Hang Time (s)",  // 252
    "COR Hang Time (s)",  // 253
    "Interconnect Mode",  // 254
    "Multi-User",  // 255
    "ENCODE",  // 256
    "PRETIME",  // 257
    "EFT TIME",  // 258
    "SEQUENCE",  // 259
    "EFT",  // 260
    "TIME",  // 261
    "DECODE",  // 262
    "GROUP",  // 263
    "TYPE",  // 264
    "DIGIT",  // 265
    "POSITIONS",  // 266
    "AUTO ACKNOWLEDGE",  // 267
    "SEQ1",  // 268
    "SEQ2",  // 269
    "SEQ3",  // 270
    "ALERT",  // 271
    "TONES",  // 272
    "CALL",  // 273
    "LIGHT",  // 274
    "Rings To Answer",  // 275
    "Carrier Repeat",  // 276
    "Local Squelch Type",  // 277
    "Local Squelch Code",  // 278
    "User ID",  // 279
    "RZII Tones",  // 280
    "Forward Call To",  // 281
    "XQ Squelch Code",  // 282
    "DXQ Squelch Code",  // 283
    "RADIO DISPLAY CONFIGURATION",  // 284
    "Call Alert",  // 285
    "Voice Selcall",  // 286
    "Radio Check",  // 287
    "Unknown Display",  // 288
    "Phone Access",  // 289
    "Repeater Access",  // 290
    "Multicall",  // 291
    "Unit Ack",  // 292
    "Unit No Ack",  // 293
    "No Ack",  // 294
};

// The count must stay at 295, which gives numbers 0 to 294. A forgotten comma is caught here too,
// since neighbouring literals would join into one entry, "Name" and "Type" becoming "NameType",
// and leave 294. Order is not checked: a text inserted at 54 with the last one removed would still
// pass, yet "MODE CONFIGURATION" would then answer to 55 and each later label to one number
// higher. A new text can fill an empty place such as 44, or go at the end with kLangText2Size
// raised to match.
static_assert(std::size(kAmericanEnglish) == kLangText2Size);

// By language 1 American English, 2 Spanish, 3 French. The program holds no Spanish or
// French texts, so those languages show the American English ones.
constexpr std::span<const std::string_view> kByLanguage[] = {
    kAmericanEnglish, kAmericanEnglish, kAmericanEnglish};

}  // namespace

// Replaces dest with the label and returns its length, blanks included, so "Go To: " counts 7. For
// n = 58 with French configured, the language is 3, the table index 2 and the text "Rx Frequency"
// with length 12. A length of 0 has two causes that the result does not tell apart: a number
// outside 0 to 294, or one of the empty places, 44 to 53 and 169. Entry 168 is a single blank and
// gives 1.
int langtext2(std::string& dest, int n) {
  // The language is asked for again at each call and not kept here, so a change in what the
  // configuration reports shows from the next call on, while texts copied earlier stay as they
  // were fetched. The value must be 1, 2 or 3, because it serves as a subscript below, and only n
  // is checked against a table size. A fourth language would need its own entry in kByLanguage
  // before the configuration may report 4.
  const int language = config().tableLanguage();
  // Taking 1 off turns the language number into an array index: 1 becomes 0 and 3 becomes 2.
  // kByLanguage holds views, not copies, so one change to the shared table shows in all three
  // languages. A language gets texts of its own when its view is replaced by one of another table,
  // which must use the same numbering. The views do not fix a length, so a shorter table would
  // still compile; tableEntry measures n against the table chosen, and numbers past its end would
  // give the empty text. Such a table needs its own count check.
  return fieldtext::tableEntry(dest, kByLanguage[language - 1], n);
}

}  // namespace zd418
