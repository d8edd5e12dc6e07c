// A group's list screen: one entry of a list at a time, numbered 1 to the list's count. F3 and
// F4 go to the previous and next entry round the list, F5 prints the screen, F7 removes the
// entry, F8 adds one and shows it, Up/8 and Down/2 change the entry's choice (its kind, its
// system); a change marks the codeplug changed. While the list is empty the work area says so
// in two centred lines, and a key that needs an entry does what the screen says (a pop-up, or
// "Key Not Defined." and a beep). A screen gives only what differs: its title part, topic,
// bar and texts, how it draws an entry, what its list does, and its further keys.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "service/keyboard/keycode.h"
#include "service/overlays/ovl11_common/frame.h"

namespace zd418 {

struct ListScreen {
  std::string titlePart;
  int topic = 0;
  int bar = 0;
  std::array<const char*, 2> empty{};  // the two centred lines (rows 6 and 7) while empty
  bool printNeedsEntry = false;        // F5 prints only an entry, not the empty list
  std::function<int()> count;          // the entries in the list
  std::function<void(int n)> draw;     // draws entry n
  std::function<void()> noentry;       // a key that needs an entry, while there is none
                                       // (unset: "Key Not Defined." and a beep)
  std::function<bool(int n, bool up)> choose;  // Up/8, Down/2: true when entry n was changed
  std::function<bool(int n)> remove;           // F7: true when entry n was removed
  std::function<int()> add;  // F8: the new entry's number, or 0 when none was added
  KeyTable keys;             // the screen's further keys

  int current = 0;                   // the entry shown, 0 while the list is empty
  std::uint8_t pending = kCodeNone;  // a key an action read, acted on next instead of reading
};

// True when the screen shows an entry; else the screen's answer to a key that needs one.
bool haveentry(const ListScreen& list);
// Runs the screen from its first entry with the caller's bar. The list's actions and keys may
// hold the screen by reference: it is not copied.
void runlist(ListScreen& list, int callerBar);

}  // namespace zd418
