// The three-row function-key bar at the foot of the screen and the sets of bars.
//
// The line buffer holds 62 lines; bar n (1-31) shows the key header (line 1), line n and
// line n + 31. A set gives, for each of its bars, the label of each key: the first word goes
// on the bar's first row under the key, the rest on its second row. Loading a set writes both
// rows of every bar it lists (a row without words as blanks, so no label of the set loaded
// before stays on a bar that does not have it); bars a set does not list keep the lines of the
// set loaded before.
//
// A label sits in its key's column of the header. Where a word would run into the next
// label on its row (or past column 80), it moves left as far as needed, and the labels before
// it move left with it when they would touch; labels never share a blank-less boundary, and
// every word stays whole.
#pragma once
#include <span>
#include <string>
#include <utility>

namespace zd418 {

// The labels of one bar: "<key number> <words>" separated by "|", for example
// "1 HELP|10 EXIT TO DOS".
struct BarLabels {
  int bar;
  const char* labels;
};

enum KeyBarSet { kSetMain, kSetGetSave, kSetChangeView, kSetFile, kSetSetup, kSetOptionBoard };
std::span<const BarLabels> keybarset(KeyBarSet set);

// The 1-based column of a function key's name in the key header.
int keycolumn(int key);

// The key header, line 1 of every set.
extern const char* const kKeyHeader;

// The two rows of a bar from its labels. Each row is empty when no label has a word on it, else
// exactly 80 characters.
std::pair<std::string, std::string> keybarrows(const std::string& labels);

void keybarinit();  // main set
void formlines1();  // get/save set
void formlines2();  // change/view set
void formlines3();  // file maintenance set
void formlines4();  // setup set
void keylabels();   // repeater option-board labels, over the change/view set

// Shows bar n (1-31) in window 8 on black and light grey; restores the attribute and selects
// the work area.
void keybar(int n);

}  // namespace zd418
