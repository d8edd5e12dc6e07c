// The alphabetical text table: short texts in the alphabetical order of their wording.
// Entries 0-8 are the serial-bus status texts that follow "Serial Bus Error:" (entry 122).
// Empty entries keep their numbers so that the numbering does not shift.
#include <iterator>
#include <string_view>

#include "service/texts/texts.h"

namespace zd418 {

namespace {

// Serves short fixed texts by number out of one compile-time array in which a row's position is
// its number. The lookup below checks the number against the table's size and hands back a copy of
// the row. The number written after each row is only a label: inserting or removing a row moves
// all later texts to other numbers, while rewording a row or emptying it to "" leaves the others
// where they are. Blanks at either end are data, as in entry 35, "Current File: ", which ends in
// one.
constexpr std::string_view kAlpha[] = {
    " #1 - Parity Error",  // 0
    " #2 - No Acknowledge",  // 1
    " #3 - Inter-Packet Delay Violation",  // 2
    " #4 - Invalid Checksum",  // 3
    " #5 - Power Failure",  // 4
    " #6 - Multiple Collisions",  // 5
    " #7 - Invalid Opcode",  // 6
    " #8 - Negative Acknowledge",  // 7
    " #9 - No-Program Acknowledge",  // 8
    "Access Codes CANNOT contain spaces",  // 9
    "",  // 10
    "",  // 11
    "Answer time range: 10-60",  // 12
    "Archive File Not Found",  // 13
    "Archive NOT Created",  // 14
    "",  // 15
    "",  // 16
    "",  // 17
    "",  // 18
    "",  // 19
    "",  // 20
    "",  // 21
    "Blank TRANSMIT Frequency",  // 22
    "",  // 23
    "",  // 24
    "",  // 25
    "",  // 26
    "",  // 27
    "",  // 28
    "Can not Restore an Archive to itself.",  // 29
    "Can not Update an Archive to itself.",  // 30
    "CANNOT be assigned as Revert Modes.",  // 31
    "",  // 32
    "",  // 33
    "Consult User's Manual",  // 34
    "Current File: ",  // 35
    "",  // 36
    "",  // 37
    "Deaccess Codes CANNOT contain spaces",  // 38
    "Decode Sequences CANNOT contain spaces",  // 39
    "",  // 40
    "",  // 41
    "Directory Already Exists",  // 42
    "Directory Created",  // 43
    "",  // 44
    "",  // 45
    "",  // 46
    "DXQ code must be unique by user.",  // 47
    "",  // 48
    "",  // 49
    "Empty Archive File",  // 50
    "",  // 51
    "Encode Sequences CANNOT contain spaces",  // 52
    "Enter New Path OR Insert New Disk",  // 53
    "Error occurred in creation",  // 54
    "",  // 55
    "",  // 56
    "",  // 57
    "File already exists",  // 58
    "",  // 59
    "",  // 60
    "From This Screen.",  // 61
    "",  // 62
    "Function Not Available While Keyed.",  // 63
    "",  // 64
    "Group IDs CANNOT contain spaces",  // 65
    "",  // 66
    "",  // 67
    "",  // 68
    "",  // 69
    "",  // 70
    "IDs CANNOT contain spaces",  // 71
    "Insufficient Disk Space:",  // 72
    "Invalid access code.",  // 73
    "Invalid Archive File",  // 74
    "Invalid call limit.",  // 75
    "Invalid Channel Frequency",  // 76
    "Invalid DXQ code.",  // 77
    "Invalid duration.",  // 78
    "Invalid frequency.",  // 79
    "Invalid hang time.",  // 80
    "Invalid interval.",  // 81
    "Invalid Path.",  // 82
    "Invalid speed.",  // 83
    "Invalid user number.",  // 84
    "Invalid value.",  // 85
    "",  // 86
    "",  // 87
    "",  // 88
    "",  // 89
    "Mode Number Out of Range.",  // 90
    "Modes with Blank Transmit Frequencies",  // 91
    "modes 1-16.",  // 92
    "",  // 93
    "",  // 94
    "",  // 95
    "No active users.",  // 96
    "Not Allowed for a Repeater.",  // 97
    "",  // 98
    "",  // 99
    "",  // 100
    "",  // 101
    "or dashes.",  // 102
    "or dashes between tones.",  // 103
    "",  // 104
    "",  // 105
    "Pager Talk Time range: 1-30",  // 106
    "",  // 107
    "Phone Numbers CANNOT contain spaces",  // 108
    "Press F7 AGAIN To Delete File",  // 109
    "Press F8 to add.",  // 110
    "Press F8 to ADD Call Lists.",  // 111
    "Press F8 to ADD Entries.",  // 112
    "Press F8 to ADD Systems.",  // 113
    "Press F8 to ADD a User Format.",  // 114
    "Please Use an Existing Mode.",  // 115
    "",  // 116
    "Priority One.",  // 117
    "Priority Two Cannot Be Changed ",  // 118
    "Saved",  // 119
    "Scan Lists are ONLY allowed on",  // 120
    "",  // 121
    "Serial Bus Error:",  // 122
    "Sequence 1 MUST Exist BEFORE",  // 123
    "Sequence 2 MUST Exist BEFORE",  // 124
    "Sequence 2 Can Be ADDED.",  // 125
    "Sequence 3 Can Be ADDED.",  // 126
    "",  // 127
    "",  // 128
    "Source and Target paths are identical.",  // 129
    "Status Lines",  // 130
    "",  // 131
    "",  // 132
    "The Selected Mode Is Always ",  // 133
    "",  // 134
    "",  // 135
    "There are NO Call Lists.",  // 136
    "There are NO Decode Entries.",  // 137
    "There are NO Encode Entries.",  // 138
    "",  // 139
    "There are NO Phone Entries.",  // 140
    "There are NO Signalling Systems.",  // 141
    "There are NO User Formats.",  // 142
    "",  // 143
    "Try the Up/Down Arrows",  // 144
    "",  // 145
    "",  // 146
    "",  // 147
    "Use 1, 3, or 5.",  // 148
    "Use 1, 3, 5, or OFF.",  // 149
    "Use 3, 5, 10, or OFF.",  // 150
    "Use 30, 45, or 60.",  // 151
    "Use 0.5, 0.8, 1.0, 1.3 or 1.5",  // 152
    "Use 0.0, 0.1, 0.3, or 0.5",  // 153
    "Use tone group 1-6.",  // 154
    "",  // 155
    "",  // 156
    "",  // 157
    "",  // 158
    "Valid Codes: 1000-32000.",  // 159
    "Valid codes: 00000-99999.",  // 160
    "Valid frequencies: 0400-2000",  // 161
    "Valid frequencies: 0400-2500",  // 162
    "Valid speeds: 4-25 wpm",  // 163
    "Valid times: 0.0 - 5.0",  // 164
    "Valid times: 0 - 9",  // 165
    "Valid times: 0.0-25.0",  // 166
    "Valid users: 01-70",  // 167
    "Valid users: 00-70 (00=Off)",  // 168
};

// Ties the table to the count that the bounds check relies on, so a row added or dropped without
// changing kAlphaCount stops the build. It also catches a missing comma between two rows: the
// compiler would join the neighbouring literals into one, leaving 168 entries against the declared
// 169. Two rows that merely trade places pass unnoticed, since only the number of rows is
// compared.
static_assert(std::size(kAlpha) == kAlphaCount);

}  // namespace

// Looks the text up directly by index, with no offset, because this table is numbered from 0. For
// example, alphaText(3) reads index 3 and gives " #4 - Invalid Checksum", so the printed error
// number is one more than the entry number. msgtext passes its number straight through to this
// function and therefore follows the same numbering and the same bounds.
std::string alphaText(int n) {
  // The lowest and highest accepted numbers are 0 and 168, so -1 and 169 both end here instead of
  // reading beyond the array. The empty string returned is the same result as for a gap such as
  // entry 10, so a caller cannot tell a bad number from an unused one.
  if (n < 0 || n >= kAlphaCount) return {};
  // The conversion from string_view must be written out because std::string does not accept one
  // implicitly. The caller gets its own copy and may append to it or change it without touching
  // the table.
  return std::string(kAlpha[n]);
}

}  // namespace zd418
