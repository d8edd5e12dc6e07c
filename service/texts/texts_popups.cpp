// The pop-up table: four lines per entry, each shown centred in the pop-up box. Several
// entries repeat the wording of another; each number keeps its own entry.
#include <iterator>
#include <string_view>

#include "service/texts/texts.h"

namespace zd418 {

namespace {

// Supplies the wording of the pop-up boxes as a compile-time table of four-line rows, read through
// one bounds-checked lookup that copies a row into strings. A row's position is its number, so
// rows must not be inserted, removed or reordered in the middle. The number labels stand in two
// places: at the end of a row that fits on one line, but above a row that is wrapped, so "// 8"
// belongs to the row beneath it. Rows with equal wording, such as 35 and 57, are separate data,
// and rewording one leaves the other as it was.
constexpr std::string_view kPopups[][4] = {
    {"You Do Not Have Enough Memory", "To Run This Application", "", ""},  // 0
    {"No Compatible Signalling", "System is Defined.", "", ""},  // 1
    {"Error Adding Record", "", "", ""},  // 2
    {"If continue, you will lose data", "retrieved from radio.", "", ""},  // 3
    {"Archive File Does NOT exist", "Continue to Create New File", "Exit to Abort", ""},  // 4
    {"!!!! INITIALIZED BOARD !!!!!!.", "MUST have BLANK board to", "continue.", ""},  // 5
    {"Help File Cannot Be Found", "Insert Help Disk", "Press F2 to Continue", ""},  // 6
    {"Radio MUST Be Connected", "And Powered Up To Continue", "With This Procedure.", ""},  // 7
    // 8
    {"!!! SPECIAL VERSION RADIO !!!", "A special version radio can not be",
     "programmed with this programmer", ""},
    {"Record NOT Updated", "", "", ""},  // 9
    // 10
    {"!!! WARNING !!!", "Due to Frequency Range Changes Made", "The Radio Should be Re-Tuned.", ""},
    {"Master Codeplug Data", "Must be Read First.", "", ""},  // 11
    {"No Codeplug Data To Save", "", "", ""},  // 12
    // 13
    {"!!!   WARNING   !!!", "Codeplug Modifications Have NOT Been",
     "PROGRAMMED or SAVED and Will Be Lost", ""},
    {"Press F2 to Complete Radio", "Programming", "", ""},  // 14
    {"No Codeplug Data To Program", "", "", ""},  // 15
    // 16
    {"!!!   WARNING   !!!", "Close Emergency Switch or Radio will",
     "transmit immediately after being", "programmed"},
    {"Earlier QWV versions will be", "unusable. This is IRREVERSABLE !!!.", "", ""},  // 17
    {"F2 = ADD Phone Repertoire.", "F10 = Do NOT ADD Phone Repertoire.", "", ""},  // 18
    // 19
    {"The VDT1200 ID cannot be NONE when", "the same signalling system is",
     "assigned in the call list.  The ID", "will be reset to a valid value."},
    // 20
    {"  !!!!!! WARNING !!!!!", "You will NO LONGER be able to use", "EARLIER version of the field",
     "programmer !!!!!!!!"},
    {"A CodePlug Must Be READ", "Via GET/SAVE Function", "Before CHANGE/VIEW.", ""},  // 21
    {"This Model Does Not Allow", "Conventional Modes", "", ""},  // 22
    {"Press F10 to Exit to DOS or", "Press F2 to Continue.", "", ""},  // 23
    {"No Conventional Modes", "Press F2 to CREATE a Mode", "", ""},  // 24
    {"New Values Have Not Been Saved", "", "", ""},  // 25
    {"Wrong Compensation Adder Values", "Must Readjust Compensation Adders", "", ""},  // 26
    // 27
    {"!!! WARNING !!!", "EXCESSIVE POWER INCREASE !", "Transmitter Operation Above Rated Power.",
     "Levels May Damage Power Amplifier."},
    // 28
    {"The Radio Updates Warp Values", "Every 10 Seconds,Therefore", "The Measured Frequency Will",
     "Not Reflect Changes Immediately"},
    {"A CodePlug Must Be READ", "Via GET/SAVE Function", "Before Printing.", ""},  // 29
    {"This ACC. EXTERNAL conflicts with DTMF.", "", "", ""},  // 30
    {"Is an internal option board", "installed in your radio?", "", ""},  // 31
    {"If continue, you will lose retrieved", "data from radio.", "", ""},  // 32
    {"External Accessory is", "NOT compatible with DTMF", "", ""},  // 33
    {"No Tuning Is Affected By", "Replacing This Part.", "", ""},  // 34
    // 35
    {"Radio Calibration Is Complete!", "This Information Should Be Archived",
     "Using the GET/SAVE Menu.", ""},
    {"This appears to be a BRAX repeater.", "", "Ready to correct accessory pins.", ""},  // 36
    {"Radio Calibration is NOT Complete", "", "", ""},  // 37
    {"This Will Erase Scan List", "On this Mode!", "", ""},  // 38
    {"Time Out Timer Expired.", "", "Radio Dekeyed,", ""},  // 39
    {"Voice Selcall", "Not Allowed", "with VDT-1200", ""},  // 40
    // 41
    {"Since the group id is LONGER", "than the individual id", "it will be blanked out.", ""},
    // 42
    {"Cannot change signalling type", "because it is used by a call block",
     "or by the phone repertoire.", ""},
    // 43
    {"Delete ALL references (emergency encode,", "phone repertoire, personality or call",
     "list entries) to this signalling", "system or INVALID data may appear."},
    {"Serial Bus Error", "", "", ""},  // 44
    {"Radio Not Programmed", "", "", ""},  // 45
    {"Operation Aborted", "", "", ""},  // 46
    {"You must have a call list entry", "to enable this feature.", "", ""},  // 47
    // 48
    {"A Replacement Logic Board Must Be", "Initialized.", "See Service Manual Procedures.", ""},
    // 49
    {"An Error Has Been Detected in Radio", "Code Plug.  Replace Logic Board",
     "Per Service Manual Procedures.", ""},
    {"Model NOT Supported.", "", "", ""},  // 50
    // 51
    {"The Version Of Software In Your Radio", "Is NOT Supported. You May NOT Proceed.",
     "Contact KESTRAVO National Parts", "For Current Fenlowar."},
    // 52
    {"Microprocessor Configuration Register", "Is Corrupted. Replace Logic Board",
     "Per Service Manual Procedures.", ""},
    {"Unable to Process Entered Data", "Please Enter Data Again", "", ""},  // 53
    // 54
    {"There is a Reference in the Call", "List to a Signalling System That", "No Longer Exists!!!",
     "Operation Aborted!!"},
    // 55
    {"The VDT1200 signalling system assigned", "to this call list entry has an ID of",
     "NONE.  This ID is no longer valid.", "The ID will be reset to a valid value."},
    {"Function Not Supported", "For This Model.", "", ""},  // 56
    // 57
    {"Radio Calibration Is Complete!", "This Information Should Be Archived",
     "Using the GET/SAVE Menu.", ""},
    {"Serial Bus Error", "Radio Not Programmed", "Operation Aborted", ""},  // 58
    {"A CodePlug Must Be READ", "Via GET/SAVE Function", "Before VIEW.", ""},  // 59
    // 60
    {"The VDT1200 ID cannot be set to", "NONE when CONSOLE is Y.  The ID",
     "will be reset to a valid value.", ""},
    // 61
    {"Connect programming cable to the", "Repeater Option Board, or", "press F10 to skip it.", ""},
    {"Skipping your option board.", "", "", ""},  // 62
    // 63
    {"Connect programming cable to the", "TRANSMIT Radio Connector, or", "press F10 to skip it.",
     ""},
    {"Skipping TRANSMITTER Radio.", "", "", ""},  // 64
    // 65
    {"Connect programming cable to the", "RECEIVER Radio Connector, or", "press F10 to skip it.",
     ""},
    {"Skipping RECEIVER Radio.", "", "", ""},  // 66
    // 67
    {"CANNOT Continue Cloning Procedure !!!", "A serial number comparison indicates that",
     "the target radio has been switched out.", "Please restart the procedure."},
    {"Product Line MISMATCH!", "Operation Was Aborted.", "", ""},  // 68
    {"Model Number MISMATCH!", "Operation Was Aborted.", "", ""},  // 69
    {"Codeplug Version MISMATCH!", "Operation Was Aborted.", "", ""},  // 70
    // 71
    {"Connect programming cable to the", "Repeater Option Board, or",
     "press F10 for a Generic Repeater", ""},
    {"Your option board was not identified.", "", "Press F2 for a Generic Repeater.", ""},  // 72
    {"Unsupported option board.", "", "Press F2 for a Generic Repeater.", ""},  // 73
    {"Trunked radios cannot be cloned.", "", "", ""},  // 74
    {"Wrong .MDF file!", "Copy .MDF file from", "original ZD418 QWV disk.", ""},  // 75
    {"!! WARNING !!", "", "The System ID User is being deleted.", ""},  // 76
    {"This feature is not available", "for this model!", "", ""},  // 77
    {"!! WARNING !!", "", "The Repeat ID User is being deleted.", ""},  // 78
    // 79
    {"SIMPLEX MODE operation requires", "that the Simplex Mode Option Board",
     "jumpers be INSTALLED for proper use.", ""},
    // 80
    {"DUPLEX OPERATION requires", "that the Simplex Mode Option Board",
     "jumpers be REMOVED for proper use.", ""},
    {"Only Like Channel Radios Can Be", "Used in Repeater Mode.", "", ""},  // 81
    {"Custom (non-default) programming", "information will be overwritten.", "", ""},  // 82
    {"This radio was last programmed", "in RADIO mode.", "", ""},  // 83
    {"This radio was last programmed", "in REPEATER mode.", "", ""},  // 84
    {"This radio was last programmed", "as a TRANSMIT radio.", "", ""},  // 85
    {"This radio was last programmed", "as a RECEIVE radio.", "", ""},  // 86
    {"This appears to be an x73N repeater.", "", "Ready to correct accessory pins.", ""},  // 87
    {"This appears to be a BRAX repeater.", "", "Ready to correct accessory pins.", ""},  // 88
    // 89
    {"This appears to be a", "Community PA repeater.", "", "Ready to correct accessory pins."},
    // 90
    {"This appears to be a", "Community RMT repeater.", "", "Ready to correct accessory pins."},
    // 91
    {"This appears to be a", "Phn Base PA repeater.", "", "Ready to correct accessory pins."},
    // 92
    {"This appears to be a", "Phn Base RMT repeater.", "", "Ready to correct accessory pins."},
    {"This appears to be a", "Phn Rmt PA repeater.", "", "Ready to correct accessory pins."},  // 93
    // 94
    {"This appears to be a", "Phn Rmt RMT repeater.", "", "Ready to correct accessory pins."},
    // 95
    {"This repeater was not identified.", "", "For standard accessories, set",
     "repeater type on the MODE screen."},
    // 96
    {"Delete ALL references to", "this User Format in the", "Signalling System configuration",
     "or INVALID data may appear."},
    // 97
    {"The Accessory package selected is NOT", "supported by the current ROM Version.", "",
     "Contact Product Services!!"},
    // 98
    {"This Entry CANNOT be deleted!", "Low Battery MUST be Disabled on the",
     "Signalling Radio-Wide screen first!", ""},
    // 99
    {"The Last Sequence CANNOT be deleted!  It", "is Referenced in a QUORINK Signalling",
     "System.  You MUST delete ALL References", "BEFORE Deleting the Sequence."},
    {"Changes the Frequency Range of this", "Radio from 403-433 to 385-415Mhz.", "", ""},  // 100
    {"Changes the Frequency Range of this", "Radio from 385-415 to 403-4303hz.", "", ""},  // 101
    // 102
    {"This Option Board Requires", "A 16 Channel TRANSMIT Radio.", "Correct This and Retry.", ""},
    // 103
    {"This Option Board Requires", "A 16 Channel RECEIVER Radio.", "Correct This and Retry.", ""},
};

// Keeps kPopupCount equal to the number of rows, because popupText uses that constant and not the
// array itself to decide which numbers are valid. If the constant were larger than the table, the
// last numbers would read past its end; if it were smaller, the last rows could never be fetched.
// Only rows are counted. A row with fewer than four strings still compiles, its remaining lines
// becoming empty, so a comma forgotten inside a row joins two lines and is not caught here.
static_assert(std::size(kPopups) == kPopupCount);

}  // namespace

// Numbers start at 0 here, so n is used as the index without the subtraction that the status and
// prompt lookups make. The result has four elements for each number, whether the row uses one line
// or all four. For example, popupText(4) gives "Archive File Does NOT exist", "Continue to Create
// New File", "Exit to Abort" and an empty fourth line, while popupText(2) gives one text and three
// empty strings. No state is kept between calls, so they may come in any order.
std::array<std::string, 4> popupText(int n) {
  // Both ends need a test because n is a signed int: -1 would read before the table and 104 would
  // read after it, the last row being 103. Empty braces value-initialise the array, which makes
  // all four strings empty. No row in the table is empty in all four lines, so four empty strings
  // mean that the number was out of range, and a caller can detect a bad number that way.
  if (n < 0 || n >= kPopupCount) return {};
  // Binds to the row in place, so no views are copied, and auto& keeps the full type, an array of
  // four constant views. The reference stays valid because the table is constant data that exists
  // for the whole run of the program. The line must stay below the range check, since an index
  // outside the table is undefined behaviour even when only a reference is formed.
  const auto& e = kPopups[n];
  // The lines are copied by position, and empty ones are neither skipped nor moved up. That
  // matters for rows with a blank line in the middle: number 39 has its texts in the first and
  // third places, and number 89 leaves the third empty before the text in the fourth. Code that
  // stops at the first empty line would lose text in such rows. Each view is converted explicitly
  // because std::string does not take one implicitly.
  return {std::string(e[0]), std::string(e[1]), std::string(e[2]), std::string(e[3])};
}

}  // namespace zd418
