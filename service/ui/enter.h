// Entering and leaving screens, the screen title and the header line.
//
// Every screen starts with enterscreen (its title part and its own key bar) and ends with
// leavescreen (the title it saved and the caller's bar). F10 leaves one level: leavescreen
// sets the key code to "none", so the calling menu goes on. Esc sets the escape flag;
// leavescreen then keeps the "leave" key code, so every calling menu ends in turn back to
// the main menu.
#pragma once
#include <string>

namespace zd418 {

void enterscreen(std::string& savedTitle, const std::string& titlePart, int bar);
void leavescreen(const std::string& savedTitle, int bar);
// Clears the current window, notes Esc in the escape flag and sets the key code to "leave".
void leavemenu();
// The screen title (its last 39 characters when longer) on row 5.
void titledraw();
// The last 39 characters of a title.
std::string titletail(const std::string& title);
// The header line: the leading text and "Model: " with the model text.
void modelhdr();

}  // namespace zd418
