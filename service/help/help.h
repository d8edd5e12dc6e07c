// The help viewer: F1 on a screen opens help for a numbered topic. The topic's text comes
// from the help file (the program's base name with ".HLP" in the current folder, else the
// copy beside the program), shown fifteen lines at a time in the work window with a page
// counter; PgUp, PgDn and Home page through it, F1 jumps to the section overview, F2 to the keyboard help, F9 to the other help
// (with the information page), F5 prints the topic three screen pages to a printed page, and
// F10 or Esc leave.
//
// A missing file asks for the help disk; a file whose index cannot be read, or that lacks the
// topic, says "No HELP Available."; nothing in the file is trusted (see helpfile.h).
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "service/help/helpfile.h"
#include "service/pc/hostfs.h"
#include "service/ui/pageheader.h"

namespace zd418 {

inline constexpr int kHelpPages = 15;      // history entries, one per page
inline constexpr int kHelpPageLines = 15;  // lines of a page
inline constexpr int kHelpKeyboard = 1300;
inline constexpr int kHelpOther = 1901;
inline constexpr int kHelpPrintBar = 10;

// Key codes the viewer gives back.
enum HelpResult : int {
  kHelpNoFile = 11,
  kHelpSection = 12,  // F1
  kHelpAgain = 14,    // Shift-F1, or the end of the topic
  kHelpKeys = 15,     // F2
  kHelpInfo = 22,     // F9
  kHelpLeave = 23,    // F10, or an index that cannot be read
  kHelpMissing = 26,  // the topic is not in the index
};

struct HelpPage {
  bool recorded = false;
  long long start = 0;  // file offset of the page's first line
  long long next = 0;   // file offset of the next page's first line
  int lines = 0;        // lines shown from it
};

struct HelpState {
  HostFs* fs = &systemFs();
  std::string besideProgram;  // where the help file is looked for when the current folder
                              // has none; empty: the folder of the running program
  HelpTopic topic;            // of the topic being shown
  long long pos = 0;          // file offset of the next line
  int linesShown = 0;
  std::array<HelpPage, kHelpPages> history{};
  int index = 0;              // the current page's entry
  bool wait = false;          // a page is complete and waits for a key
  bool info = false;          // information-page mode
  bool printing = false;
  int printedPages = 0, printedPage = 0;  // of the print run
  int screenPagesLeft = 0, screenPageOfPrinted = 0;
};

// The help screen around the viewer; bar is the caller's key bar. Entered with Shift-F1 (the
// key code), it starts with the topic's section (the topic rounded down to thousands).
void helpmenu(int topic, int bar);
// Runs one topic; printBar goes to the screen print. Gives a HelpResult or the key code of
// the key that stopped the topic.
int helpview(int printBar, int topic);

void helpclear();
void helptop();
void helpfwd();
void helpback();
void helpreset();
void helpinfo1();
void helpinfo2();

HelpState& helpstate();

}  // namespace zd418
