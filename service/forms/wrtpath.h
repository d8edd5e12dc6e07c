// The path entry field of the setup, file maintenance and print screens and of the archive
// browser's folder editor: the field editor on a DOS folder path, 64 characters wide, shown,
// upper case and editable, with prompt 13 "Enter Path Name." while it runs. F1 and Shift-F1
// show the help topic over the screen, which comes back as it was, and edit again.
//
// A path is never longer than 64 characters and never names a host folder outside the DOS
// drive map: Enter on a path on a drive that does not exist, or one that climbs above its
// drive's folder, gives message 27 "Path Does Not Exist." and a beep and edits again.
#pragma once
#include <cstdint>
#include <string>

namespace zd418 {

inline constexpr int kPathWidth = 64;
inline constexpr int kPathHelpTopic = 3301;

// How a path field ends. Alone (a folder asked for by itself): Enter, F10 and Esc end it, any
// other key edits on. In a form (one field among others): every key the field editor ends
// with goes back to the form (Enter, Tab, Shift-Tab, Up, Down, PgUp, PgDn, Home, the function
// keys, Esc), so that the form moves on and its function keys act from the field; F1 and
// Shift-F1 show help either way.
enum class PathField { kAlone, kInForm };

// Edits path at (col, row) of the current window; bar is the key bar the help screen gives
// back. Returns the ending key code. path takes the edited text without its trailing blanks
// whenever that text lies inside the drive map, whatever the ending key; otherwise it keeps
// what it held.
std::uint8_t wrtpath(std::string& path, int col, int row, int bar, int topic = kPathHelpTopic,
                     PathField kind = PathField::kAlone);

// The path editor as a screen another screen calls (a folder asked for by itself): while it
// runs the title path ends in ":PATH" and key bar 5 (HELP, EXIT) shows the keys that act; the
// caller's title and bar come back afterwards. The field is edited in place on the caller's
// work area, and the message area keeps what the caller showed (why a folder is asked for).
inline constexpr const char* kPathTitle = ":PATH";
inline constexpr int kPathBar = 5;
std::uint8_t wrtpathscreen(std::string& path, int col, int row, int callerBar,
                           int topic = kPathHelpTopic);

// The help screen with a topic over the work window, which is put back as it was afterwards
// with the frame, title and bar left whole (the fields being edited stay in place); nothing
// while no help is bound.
void helpover(int topic, int bar);

// True when path (trailing blanks ignored) is at most 64 characters long and lies inside the
// drive map (an empty path is the current folder).
bool pathinmap(const std::string& path);

}  // namespace zd418
