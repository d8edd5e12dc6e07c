// Field texts of the configuration screens: how a codeplug field is shown as text and how
// the user's choice is turned back into the field's bits. Two-valued bit fields with their
// two texts, the numbered accessory lists (connector texts, pin functions, package names),
// the per-language tables of field values and field labels, the characters of the radio's
// seven-segment display and the scaling of 16-step levels. None of these changes program
// state.
//
// Results go into a length-prefixed string given by the caller (held as std::string). Text
// arguments are compared without their trailing blanks; leading blanks count. An entry number
// outside its list gives the empty text and 0 (pinfunc instead leaves its texts as they are).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace zd418 {

constexpr int kAccLabelCount = 16;   // accessory connector texts 0-15
constexpr int kAccInputCount = 26;   // accessory input functions 0-25
constexpr int kAccOutputCount = 7;   // accessory output functions 0-6
constexpr int kAccPackageCount = 22; // accessory package names 0-21
constexpr int kLangTextSize = 175;   // field values per language
constexpr int kLangText2Size = 295;  // field labels and screen texts per language

// Two-valued bit fields. The ...text services copy the field's text and return its bit as
// 0 or 1; the ...parse services give the other value of a field showing text (the screens
// step a two-valued field with them); the ...set services turn a text back into the bit.
int accyn(std::string& dest, std::uint8_t byte);             // bit 7: "N" / "Y"
std::uint8_t accynset(std::string_view text);                 // 0x80 for "Y", else 0
int dtmftext(std::string& dest, std::uint8_t byte);          // bit 6: "None" / "DTMF"
int dtmfparse(std::string& dest, std::string_view text);     // "None" -> "DTMF" and 1, else "None" and 0
std::uint8_t dtmfset(std::string_view text);                  // 0 for "None", else 0x40
int leveltext(std::string& dest, std::uint8_t byte);         // bit 6: "Low" / "High"
int levelparse(std::string& dest, std::string_view text);    // "Low" -> "High", else "Low"; 0
std::uint8_t levelset(std::string_view text, std::uint8_t byte);  // bit 6 set for "High"
int yesno5text(std::string& dest, std::uint8_t byte);        // bit 5: "No" / "Yes"
int yesno5parse(std::string& dest, std::string_view text);   // "No" -> "Yes", else "No"; 0
std::uint8_t yesno5set(std::string_view text, std::uint8_t byte);  // bit 5 set for "Yes"
std::uint8_t low7(std::uint8_t byte);                         // byte AND 0x7F

// List entries: dest := entry n; returns the length copied.
int acclabel(std::string& dest, int n);    // accessory connector texts
int accinname(std::string& dest, int n);   // accessory input functions
int accoutname(std::string& dest, int n);  // accessory output functions
int accynname(std::string& dest, int n);   // 0 "N", 1 "Y"
int accpkgname(std::string& dest, int n);  // accessory package names, n taken from its low byte

// Entry n of the field-value and field-label tables of the configured language. The program
// holds the American English texts only; Spanish and French show them too.
int langtext(std::string& dest, int n);
int langtext2(std::string& dest, int n);

// Accessory pins; bit 7 of the pin byte set means an output pin.
// The function n of the pin's list and its direction ("Input" / "Output"); returns the
// function's attribute flag, or 1 with both texts unchanged when n is not in the list.
int pinfunc(std::string& dirDest, std::string& funcDest, int n, std::uint8_t pinByte);
// The pin byte with bit 7 set for "Output", cleared otherwise.
std::uint8_t pindirset(std::string_view text, std::uint8_t pinByte);
// The number of the function named text in the pin's list; 0 when none matches.
int pinfuncparse(std::string_view text, std::uint8_t pinByte);
// The direction of the function named text: for flag 0 looked up among the input functions
// and then the output functions, for any other flag among the output functions only.
// dirDest := "Input" or "Output" after the list it was found in, unchanged when not found.
// Returns 0.
int pinfuncset(int dirFlag, std::string& dirDest, std::string_view text);

// The character of a seven-segment display code (bit 0 upper right, 1 top, 2 middle,
// 3 upper left, 4 lower left, 5 bottom, 6 lower right); the empty text for other codes.
void phonechar(std::string& dest, std::uint8_t code);
// True when the first character of text is one the radio display accepts.
bool phonecharok(std::string_view text);

// Step 1-16 of a level to its byte 0, 17, ..., 255; a step below 1 counts as 1 and a step
// above 16 as 16.
std::uint8_t scale17(int step);
// A level byte back to its step: (level + 17) / 17, at most 255 (0-16 give 1, 255 gives 16).
int unscale17(std::uint16_t level);

}  // namespace zd418
