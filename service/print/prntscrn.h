// The print layer that all printing goes through: bytes with printer status and user abort
// (F10), column and line bookkeeping with a two-blank left margin, texts, repeated
// characters, tabs, new lines, form feeds and rules, the standard page header, and the screen
// print that copies the work window to paper.
//
// The printer is the sink of the print state; unset, it is the file or device path of the
// printer setting. Opening it and every byte go through the critical-error screens, so a
// printer error that has a screen can be mended and retried; any other error, and one the
// user lets fail, becomes the abort flag (the printer status bits), and nothing more is sent
// until the next run.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "service/pc/printer.h"

namespace zd418 {

inline constexpr std::uint16_t kPrintAbortUser = 2;  // F10 pressed while printing
inline constexpr int kPrintMargin = 3;               // first printed column

struct PrintState {
  int column = 1;           // 1 after a new line or form feed
  int lines = 0;            // lines since the last form feed
  std::uint16_t abort = 0;  // 0, the failing status bits, or kPrintAbortUser
  std::array<std::string, 2> savedPrompt;  // the prompt lines at the start of a print
  Printer* printer = nullptr;              // the sink; unset: the printer setting's file
  std::unique_ptr<FilePrinter> owned;      // the file sink made from the setting
};

// The character at a 1-based column and row of the current window.
std::uint8_t scrnchar(int column, int row);
// A screen character as it is printed: line-drawing characters as "X", "I", "-", "+",
// other characters above 0x7F as ".".
std::uint8_t prnfilter(std::uint8_t c);
// The printer's status bits (0 ready); the printer number is kept for the callers' sake.
std::uint8_t prnstat(int printer);
// Sends one byte and gives the status bits that came back.
std::uint8_t prnchar(std::uint8_t byte);
// One byte of a print run: 0 as a blank; a waiting F10 aborts with a form feed; other keys
// are read and ignored. Sent only while no abort is recorded.
void prnbyte(std::uint8_t byte);

void prnrepeat(std::uint8_t c, int count);  // margin, then c count times
void prntext(const std::string& s);          // margin, then the text
void prntab(int column);                     // blanks up to the column
void prnline(int count);                     // count new lines (CR LF)
void prnff();                                // form feed; column 1, line counter 0
void prnend(int a = 0, int b = 0);           // the same as prnff
void prnrule();                              // new line, 77 "-", new line

// The DOS date and time: year - 1900, month 1-12, day, hour, minute, second.
struct DosDateTime {
  int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};
DosDateTime dosdatetime();
// The texts of the header's model block: the description always; the rest only while a
// model is selected.
void bandnames(std::string& description, std::string& squelch, std::string& band,
               std::string& power);
// The page header with its titles, with or without the model block.
void prnheader(const std::string& title1, const std::string& title2, bool modelBlock);

// The start of a print run: false when the printer stays not ready after one retry.
bool prnready();
// The outcome of a print run on the message area; the prompt lines and the bar back.
void prnabort(int bar);
// Prints the work window (rows 1-15, columns 1-78), with the header on the first page and a
// form feed after the last.
void printscreen(bool modelBlock, bool firstPage, bool lastPage, int page, int pages, int bar);

PrintState& printstate();

}  // namespace zd418
