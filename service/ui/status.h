// The message area (top right, rows 4-5) for status and error messages and the prompt area
// (rows 2-3) for what the user is to do next. Both show a numbered two-line text: n > 0 takes
// entry n of its table, 0 blanks the area, a negative n shows the buffers as they stand
// (callers that fill the buffers themselves use this).
#pragma once
#include <string>

namespace zd418 {

// Status message n; the same number twice in a row is drawn once (except -1). blink shows
// it blinking; timed keeps it for 2 seconds and then clears the area again.
void showmsg(bool blink, bool timed, int n);
void showprompt(int n);
// The two lines of status message or prompt n.
void getmsg(int n, std::string& line1, std::string& line2);
void getprompt(int n, std::string& line1, std::string& line2);

}  // namespace zd418
