// The archive browser: lets the user pick a radio from the archive index of the current mode.
// It shows the index's serial numbers in pages of 40 (five columns of eight), the model,
// customer and date of programming of the one under the cursor, finds a serial number typed
// in (F6) or read from the radio (F7), prints the list (F5, through the print group), and
// gives back the data file name of the chosen record (F8). When the index cannot be opened in
// the archive folder of the mode it lets the user edit that folder (also on F2); a folder
// typed there changes the mode's archive path in the configuration held in memory only, the
// configuration file is not written.
//
// Keys in the list: Up and Shift-Tab the previous serial, Down, Enter and Tab the next, Home
// the first of the page, PgUp and PgDn the pages (a beep at either end), F1 and Shift-F1
// help, F10 and Esc leave with the caller's text given back. Any other key gives "Not A Valid
// Entry." and a beep. The browser is a screen of its own: it enters with its title part under
// key bar 4 (of the set its caller has loaded) on a cleared work area, and gives the caller's
// title and bar back when it ends (the page counter goes with the title).
#pragma once
#include <string>

namespace zd418 {

inline constexpr int kBrowseBar = 4;
inline constexpr int kBrowseHelpTopic = 3300, kBrowseHelpTopicAlt = 3500, kSerialHelpTopic = 3302;

// indexName: the index of the current mode ("ZD418.DBF" or "WX620.DBF"). result: on return
// the data file name of the chosen record, or the caller's text unchanged when the user left
// the list with F10 or Esc (a serial number found by F6 or F7 has already put its file name
// there, which leaving through F10 in the folder editor keeps). helpFlag bit 0 selects help
// topic 3500 instead of 3300. callerBar comes back when the browser ends; titlePart is added
// to the screen title while it runs. Afterwards the key code is "none", or "leave" with the
// escape flag set when the user left with Esc.
inline constexpr const char* kBrowseTitle = ":ARCHIVE";
void arcbrowse(const std::string& indexName, std::string& result, int helpFlag, int callerBar,
               const std::string& titlePart = kBrowseTitle);

}  // namespace zd418
