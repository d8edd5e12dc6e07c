// Pop-up boxes: four centred lines in a framed box in the middle of the screen, answered
// with F2 or F10 (or Shift-F10) by kind; the key that closed the box is left in the key code.
//
//   kind -1  F2 CONTINUE, F10 QUIT          kind 2  F2 RETRY, F10 ABORT
//   kind  0  F2 CONTINUE only               kind 3  F10 ABORT only
//   kind  1  F2 CONTINUE, F10 ABORT         kind 4  shows F10 ABORT, takes F2, F10, Shift-F10
// Any other kind takes F2 and F10 and labels them CONTINUE and ABORT.
#pragma once
#include <array>
#include <string>

namespace zd418 {

// The box height for the lines: 7, 6 when line 4 is empty, 5 when lines 3 and 4 are.
int popupheight(const std::string& line3, const std::string& line4);
// Shows the box, waits for an accepted key, restores what it covered and the prompt area.
// bar is the caller's key-bar number; the box leaves the key bar as it is.
void popup(const std::string& line1, const std::string& line2, const std::string& line3,
           const std::string& line4, int kind, int bar);
// The four lines of pop-up n of the table.
std::array<std::string, 4> popuptext(int n);
// Pop-up n of the table; returns the key code that closed it (also left in the shared key
// code).
std::uint8_t showpopup(int n, int kind, int bar);
// The error-number pop-up (kind 3); nothing for a negative n.
void errnum(int n, int bar);
// "Model Definition File" / "Not Found." / "Insert Disk" / "Press F2 to Continue." (kind 1);
// true after F2 (try again), false after F10.
bool mdferror();

}  // namespace zd418
