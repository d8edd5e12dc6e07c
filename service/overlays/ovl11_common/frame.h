// The frame every function group follows. A group's entry takes the caller's key-bar number
// and reports through the key code, the escape flag and the codeplug state. Each level (the
// group's menu, each screen below it) runs the same loop: enterscreen with its title part and
// its own bar, then show and act on one key at a time until the key code is "leave", then
// leavescreen with the caller's bar. F10 leaves one level, Esc leaves every level back to the
// main menu, F1 and Shift-F1 open help on the screen's topic, and a key the level does not
// offer gives "Key Not Defined." and a beep.
//
// Key bars: the sets overwrite each other's bars, so a group loads its own set on entry and
// reloads the main set on the way out; the CHANGE/VIEW groups (and the option boards) run
// under the set the CHANGE/VIEW menu loaded and leave it in place.
//
// Help topics: thousands are the main-menu key, hundreds the key of the group's menu, tens the
// key of the screen below that (helptopic(3, 7, 8) is 3780).
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "service/overlays/ovl11_common/group.h"
#include "service/ui/keybar.h"

namespace zd418 {

// The header's leading text while repeater mode is on.
inline constexpr const char* kLeadRepeater = "RPTR MODE";

// What happens after an action.
enum class Next {
  Again,   // the level shows itself again and reads the next key
  Redraw,  // the level draws its whole screen again, then shows itself (as Again)
  Leave,   // the level ends (as after F10)
};

// One key of a level and its action.
struct KeyAction {
  std::uint8_t key;  // key code
  std::function<Next()> action;
};
using KeyTable = std::vector<KeyAction>;

// One level: its title part, help topic, own bar (asked for on every pass, since an action
// may change it), how it draws its whole screen (on the first pass and after an action that
// answers Next::Redraw; may be empty), how it shows itself and reads a key into the key code
// on every pass, and its keys.
struct Level {
  std::string titlePart;
  int topic = 0;
  std::function<int()> bar;
  std::function<void()> draw;
  std::function<void()> show;
  KeyTable keys;
  std::function<void()> beforeLeave;  // runs before leavescreen (may be empty)
};

// Acts on the key code for a level: its own table first, then F1/Shift-F1 help, F10 and Esc
// (leavemenu), else "Key Not Defined." and a beep.
Next keyact(const Level& level);
// Runs a level with the caller's bar.
void runlevel(const Level& level, int callerBar);

// Loads a key-bar set (nothing for the sets a menu loaded for its groups: change/view and
// option board).
void loadbarset(KeyBarSet set);

// A group's menu: the title and ten items (asked for on every pass) shown with menushow.
struct GroupMenu {
  std::string titlePart;
  std::string menuTitle;
  int topic = 0;
  KeyBarSet set = kSetMain;
  std::function<int()> bar;
  std::function<std::array<std::string, 10>()> items;
  KeyTable keys;
};
// A group's menu with the title part, topic and set of its row.
GroupMenu groupmenu(const GroupRow& group, std::string menuTitle);
// A group's first level when it is a screen: the title part and topic of its row.
Level grouplevel(const GroupRow& group);
// A screen's level with its title part, help topic and bar.
Level screenlevel(std::string titlePart, int topic, int bar);
// Runs a group's menu: loads its set, sets the header lead, runs the level and, unless the set
// is inherited, reloads the main set before the caller's bar comes back.
void rungroupmenu(const GroupMenu& menu, int callerBar);

// "F<n>  - <text>" (one blank fewer for F10), or "F<n>  - " alone when text is empty.
std::string menuitem(int key, const std::string& text);
// A menu's ten items: each key listed with its text, every other key standing empty.
struct MenuText {
  int key;
  const char* text;
};
std::array<std::string, 10> menuitems(std::initializer_list<MenuText> texts);

// The header's leading text for the mode ("RPTR MODE" or empty), set and drawn.
std::string headerleadtext();
void showheaderlead();

// Status message 7 "Key Not Defined.  See Menu Below." and a beep.
void undefinedkey();
// Help on a topic with the caller's bar (through the frame's help service).
void grouphelp(int topic, int bar);

// The archive browser over the index of the mode, a screen with its title part and key bar 4
// that gives callerBar back: result takes the chosen data file name (the caller's text stays
// on F10 or Esc); the escape flag tells an Esc.
void browsearchive(const std::string& indexName, std::string& result, int helpFlag, int callerBar,
                   const std::string& titlePart);

// The frame's services, replaceable in tests: help on a topic (unset: the help viewer) and
// the archive browser (unset: the program's browser; a replacement stands for the whole
// screen).
struct FrameState {
  std::function<void(int topic, int bar)> help;
  std::function<void(const std::string& indexName, std::string& result, int helpFlag)> arcbrowse;
};
FrameState& framestate();

}  // namespace zd418
