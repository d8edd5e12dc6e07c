// Drawing the work area of a group's list screens: a title centred over its rule, centred
// lines (the empty-list notice), dotted labels with their values, and a menu-like page.
#pragma once
#include <array>
#include <string>

namespace zd418 {

// Clears the work area in the normal text colour.
void pageclear();
// Text centred on a row of the work area.
void pagecentred(int row, const std::string& text);
// Clears the work area and centres the title on row 2 over a rule on row 3.
void pagetitle(const std::string& title);
// Field label n of the label table, dotted up to the value column, and the value, at column 5.
void pagefield(int row, int label, const std::string& value);
// A titled page with lines from row 5 at column 8.
void pagemenu(const std::string& title, const char* const* lines, int count);
// A menu: the work area cleared, the title over its rule, the ten items ("F1  - HELP" first)
// from row 5, prompt 1 "Select Function Key F1 - F10.", and the key read into the key code.
void menupage(const std::string& title, const std::array<std::string, 10>& items);

}  // namespace zd418
