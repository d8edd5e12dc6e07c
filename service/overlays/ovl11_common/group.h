// What the program knows of a function group: one row of the group table. Each group's folder
// exports its row from its entry.h, as a command table has one row per command; the table
// (overlays/table.cpp) lists the rows, and the menus look their groups up in it.
//
// A group starts from a menu key, and its help topic says which (thousands the main-menu key,
// hundreds the key of the CHANGE/VIEW menu: 3000 is main F3, 4500 CHANGE/VIEW F5). A group of
// the main menu loads its own key-bar set, a group of the CHANGE/VIEW menu runs under the set
// that menu loaded.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "service/ui/keybar.h"

namespace zd418 {

// An entry takes the caller's key-bar number and reports through the shared state (key
// code, escape flag, codeplug state).
using GroupEntryFn = void (*)(int bar);
// The print group's archive print: the archive browser's bar and the index's last record.
using ArchivePrintFn = void (*)(int bar, int lastRecord);
// The alignment screens' test-frequency text (12 characters) for a mode of the held codeplug.
using TestFrequencyFn = std::string (*)(int channel, bool identity);

// The topic of a screen reached by function keys: main-menu key, group-menu key, key below
// (helptopic(3, 7, 8) is 3780).
constexpr int helptopic(int mainKey, int groupKey = 0, int belowKey = 0) {
  return mainKey * 1000 + groupKey * 100 + belowKey * 10;
}

// The sets a menu loads for the groups it starts; such a group leaves them in place.
constexpr bool inheritedbars(KeyBarSet set) {
  return set == kSetChangeView || set == kSetOptionBoard;
}

// The main-menu key of the CHANGE/VIEW menu, under which its groups start.
inline constexpr int kMainKeyChangeView = 4;

struct GroupRow {
  int number = 0;                 // 1-12: its overlay file is ZD418_<number>.OVL
  const char* titlePart = "";     // the header's title part of its first level
  int topic = 0;                  // the help topic of its first level, which says where it starts
  KeyBarSet set = kSetMain;       // its bars; kSetChangeView, kSetOptionBoard: the menu's
  GroupEntryFn entry = nullptr;   // its menu or first screen
  // The second entries: the CALL LIST screen (CHANGE/VIEW F9) of the phone group, the archive
  // print (the archive browser's F5) of the print group, the test frequency of the service
  // group's alignment screens.
  GroupEntryFn calllist = nullptr;
  ArchivePrintFn archiveprint = nullptr;
  TestFrequencyFn testfrequency = nullptr;
  // The repeater option boards (the first word of the option-board image) whose screens it
  // holds; such a group starts from the CHANGE/VIEW menu's F2 in repeater mode.
  std::array<std::uint16_t, 2> boards{};

  constexpr bool holdsBoard(std::uint16_t board) const {
    return board != 0 && (boards[0] == board || boards[1] == board);
  }
};

}  // namespace zd418
