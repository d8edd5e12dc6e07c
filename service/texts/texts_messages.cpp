// The status message and prompt tables: two lines per entry for the message area and the
// prompt area. Unused numbers hold placeholders ("Status 37", " Message 19") that are shown
// as they stand.
#include <iterator>
#include <string_view>

#include "service/texts/texts.h"

namespace zd418 {

namespace {

// Entry n of each table is at index n - 1.
constexpr std::string_view kStatus[][2] = {
    {"Accessing Serial Bus.", ""},  // 1
    {"Please Wait.", ""},  // 2
    {"Initializing Memory.  Please Wait.", ""},  // 3
    {"Decoding Codeplug Data. Please Wait.", ""},  // 4
    {"Use UP / DOWN Arrows To Change Value.", ""},  // 5
    {"Use Function Keys For Selection.", ""},  // 6
    {"Key Not Defined.  See Menu Below.", ""},  // 7
    {"Replacement Procedures Must Be", " Performed In Sequence."},  // 8
    {"Help File Not Found.", ""},  // 9
    {"Transmitter Must Be Keyed Before", " Adjusting Value."},  // 10
    {"Transmitter Must Be De-Keyed Before", " Programming New Value."},  // 11
    {"Adjustment At MINIMUM Value.", ""},  // 12
    {"Adjustment At MAXIMUM Value.", ""},  // 13
    {"Blank RECEIVE Frequencies Not Allowed.", ""},  // 14
    {"Value Outside Range For This Model.", " Please Refer To Service Manual."},  // 15
    {"Value Out Of Range.", ""},  // 16
    {"Value Out Of Range.  Set To MAX.", ""},  // 17
    {"Value Out Of Range.  Set To MIN.", ""},  // 18
    {"Not Available For This Model;", " Please Refer To Catalog Sheet."},  // 19
    {"Not A Valid Entry.", ""},  // 20
    {"Not A Valid Code.", ""},  // 21
    {"Conventional-Only Model.", ""},  // 22
    {"Trunking-Only Model.", ""},  // 23
    {"No HELP Available.", ""},  // 24
    {"Reading Codeplug From Archive Disk.", ""},  // 25
    {"Saving Data To Archive Disk.", ""},  // 26
    {"Path Does Not Exist.", ""},  // 27
    {"Archive File Not Found.", ""},  // 28
    {"S/N Not In Archive.", ""},  // 29
    {"S/N Already In Archive.", ""},  // 30
    {"Archive Updated OK.", ""},  // 31
    {"Archive NOT Updated.", ""},  // 32
    {"Radio Communications OK.", ""},  // 33
    {"Radio Communications Failed.", ""},  // 34
    {"No Trunking SYSTEM Has Been Defined.", ""},  // 35
    {"No Trunking PERSONALITY Has Been", " Defined."},  // 36
    {"Status 37", ""},  // 37
    {"Status 38", ""},  // 38
    {"Status 39", ""},  // 39
    {"Printing. Please Wait.", ""},  // 40
    {"Print Complete.", ""},  // 41
    {"Printer Out of Paper. Print Aborted.", ""},  // 42
    {"Printer Not Ready.", ""},  // 43
    {"Print Aborted.", ""},  // 44
    {"Serial Bus Failure: Bus Timeout.", ""},  // 45
    {"Serial Bus Failure: Busy Line Locked.", ""},  // 46
    {"Serial Bus Failure: Power Fault.", ""},  // 47
    {"Serial Bus Failure: Protocol Error.", ""},  // 48
    {"Serial Bus Failure.", ""},  // 49
    {"SCAN LIST Full. Must Delete Other", " Entry First."},  // 50
    {"SCAN Not Enabled.", ""},  // 51
    {"SCAN Configured For Operator Select.", " Mode Slave List Not Allowed."},  // 52
    {"Status 53", ""},  // 53
    {"Status 54", ""},  // 54
    {"PHONE Is Disabled.", ""},  // 55
    {"Status 56", ""},  // 56
    {"Status 57", ""},  // 57
    {"Status 58", ""},  // 58
    {"Status 59", ""},  // 59
    {"Value Outside NORMAL Operating Range", " For This Model."},  // 60
    {"Not A Valid Mode.", ""},  // 61
    {"Status 62", ""},  // 62
    {"Status 63", ""},  // 63
    {"Status 64", ""},  // 64
    {"Status 65", ""},  // 65
    {"Status 66", ""},  // 66
    {"Status 67", ""},  // 67
    {"Status 68", ""},  // 68
    {"Status 69", ""},  // 69
    {"This Feature Is Disabled In This", " Special Version."},  // 70
};

// The position of a row fixes its prompt number, and the trailing numbers are labels the compiler
// ignores, so a new row in the middle would renumber all the prompts after it. Where a second line
// is present it starts with a blank, which is part of the text shown. A prompt with one line still
// spells out "" for the second. Prompts 48 and 49 share their first line and differ only in the
// second, so they cannot be merged.
constexpr std::string_view kPrompts[][2] = {
    {"Select Function Key F1 - F10.", ""},  // 1
    {"Press F10 To Return To Previous Menu.", ""},  // 2
    {"Press F2 To Continue.", ""},  // 3
    {"Press F10 To Abort.", ""},  // 4
    {"Use UP / DOWN Arrows To Enable.", ""},  // 5
    {"Use UP / DOWN Arrows To Adjust Value.", ""},  // 6
    {"Use UP / DOWN Arrows To Select Type.", ""},  // 7
    {"Use UP / DOWN Arrows To Select.", ""},  // 8
    {"Refer To Service Manual For Complete", " Alignment Procedure."},  // 9
    {"Please Wait.", ""},  // 10
    {"Enter Value.", ""},  // 11
    {"Enter Frequency In Hz.", ""},  // 12
    {"Enter Path Name.", ""},  // 13
    {"View Only. Field May NOT Be Changed.", ""},  // 14
    {"Enter Radio Model Number.", " Press F1 (HELP) For Model # List."},  // 15
    {"Enter Radio Serial Number Directly.", ""},  // 16
    {"Press Enter To Move To Next Field.", ""},  // 17
    {"Press F8 AGAIN To Program Radio.", ""},  // 18
    {" Message 19", ""},  // 19
    {"Enter Frequency In MHz.  Ex:  48.2000", ""},  // 20
    {"Enter Frequency In MHz.  Ex:  159.4200", ""},  // 21
    {"Enter Frequency In MHz.  Ex:  451.6500", ""},  // 22
    {"Enter Frequency In MHz.  Ex:  860.9625", ""},  // 23
    {"Enter Frequency In MHz.  Ex:  896.0125", ""},  // 24
    {"Enter XQ Frequency In Hz.   Ex:  192.8", " or Enter XQ Code Directly  Ex:  7A"},  // 25
    {"Enter DXQ Code.  Ex:  031", ""},  // 26
    {"Enter NAME (1-8 Characters).", " Ex: DISPATCH"},  // 27
    {"Enter NAME (1-11 Characters).", " Ex: DISPATCH 01"},  // 28
    {"Press F2 To Retry Or", " Press F10 To Abort."},  // 29
    {"Enter HOME Mode.", ""},  // 30
    {"Enter MODE #.", ""},  // 31
    {"Enter CHANNEL #.", ""},  // 32
    {"Use PgUp / PgDn To View Help.", " Press F10 To Return To Menu."},  // 33
    {"Function Not Available While Keyed.", ""},  // 34
    {"Enter Trunking FLEET ID.  Ex:  12A", ""},  // 35
    {"Enter Trunking SYSTEM ID.  Ex:  153B", ""},  // 36
    {"Enter Trunking INDIVIDUAL ID.", " Ex:  30B"},  // 37
    {"Enter Trunking INDIVIDUAL ID.", " Ex:  130B"},  // 38
    {"Enter SIZECODE: A-K, M, O, or Q.", ""},  // 39
    {"Enter DECIMAL ID.  Ex:  040400", ""},  // 40
    {"Enter Frequency In Hz.  Ex:  105.88", ""},  // 41
    {"Enter Trunking SUBFLEET.  Ex:", ""},  // 42
    {"Enter Trunking TALKGROUP.  Ex:", ""},  // 43
    {"Enter Trunking USER GROUP.  Ex:", ""},  // 44
    {"MODE Names Are Disabled.", " Refer To Radio-Wide Configuration."},  // 45
    {"Master TOT Is Disabled.", " Refer To Radio-Wide Configuration."},  // 46
    {"VDT Signalling Is Disabled.", " Refer To Conventional Configuration."},  // 47
    {"PHONE Is Disabled.", " Refer To Conventional Configuration."},  // 48
    {"PHONE Is Disabled.", " Refer To Personality Configuration."},  // 49
    {"Enter VDT UNIT ID.  Ex:  14782", ""},  // 50
    {"Enter VDT GROUP ID.  Ex:  43", ""},  // 51
    {"Enter VDT FLEET ID.  Ex:  3", ""},  // 52
    {" Message 53", ""},  // 53
    {" Message 54", ""},  // 54
    {"Enter Phone Number (16 Digit Max).", " Use \"P\" For Pause.  Ex:  9P5551234"},  // 55
    {"Press F8 To Program TARGET Radio", " or F10 To Return To GET/SAVE Menu."},  // 56
    {"Enter OPTIONAL Customer Name or ID;", " Press F8 To Save File."},  // 57
    {" Message 58", ""},  // 58
    {" Message 59", ""},  // 59
    {"Not Applicable For CSQ Mode.", ""},  // 60
    {"Master Override Is Disabled.", " Refer To Radio-Wide Configuration."},  // 61
    {"Loading Overlay. Please Wait.", ""},  // 62
    {" Message 63", ""},  // 63
    {" Message 64", ""},  // 64
    {" Message 65", ""},  // 65
};

// The bounds check in statusText trusts kStatusCount, so this comparison keeps the constant and
// the table in step: a 71st row without a matching change to the constant does not compile. It
// counts rows only and says nothing about their order.
static_assert(std::size(kStatus) == kStatusCount);
// The same guard for the prompts, kept separate because the two tables have different lengths, 70
// and 65. Changing one table must not lead to a change in the other's constant.
static_assert(std::size(kPrompts) == kPromptCount);

// Shared by both lookups to turn one table row into strings the caller owns. The parameter is a
// reference to an array of exactly two views, so the row length is part of the type: a table given
// a third column would no longer compile here instead of quietly losing a line.
std::array<std::string, 2> twoLines(const std::string_view (&e)[2]) {
  // Each view is converted explicitly, as std::string has no implicit conversion from string_view.
  // An empty second line becomes an empty string, so the result has two elements for a one-line
  // entry as well.
  return {std::string(e[0]), std::string(e[1])};
}

}  // namespace

// Checks the number, moves it from the 1-based numbering to the array index and lets twoLines copy
// the row. For example, statusText(8) reads index 7 and gives "Replacement Procedures Must Be" and
// " Performed In Sequence.".
std::array<std::string, 2> statusText(int n) {
  // Zero has to be refused as well as negative numbers, because n - 1 would then be -1 and point
  // before the table. The upper test uses > and not >=, since number 70 is the last valid entry,
  // at index 69. Empty braces give an array of two empty strings.
  if (n < 1 || n > kStatusCount) return {};
  // The subtraction is needed only for this table and the prompts; pop-ups and alphabetical texts
  // start at 0 and are indexed directly. Copying this line to one of those lookups would shift the
  // texts by one.
  return twoLines(kStatus[n - 1]);
}

// Works as statusText does but on the prompt table, and the two number ranges are independent:
// number 10 is "Please Wait." here, while status message 10 is about keying the transmitter. A
// number must therefore be passed to the function for its own area.
std::array<std::string, 2> promptText(int n) {
  // The limit is that of the prompt table, so 66 gives two empty strings here although
  // statusText(66) still finds a row. A placeholder such as number 19 passes the test and comes
  // back with its text, " Message 19".
  if (n < 1 || n > kPromptCount) return {};
  // After the check, n - 1 lies between 0 and 64, which covers the whole table: prompt 65 reads
  // index 64.
  return twoLines(kPrompts[n - 1]);
}

}  // namespace zd418
