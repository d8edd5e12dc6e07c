// The signalling systems of the working model as the SIGNAL SYSTEM CONFIGURATION screen
// changes them: adding a system of a kind, deleting one (the modes' and the call entries'
// references to later systems move down with it; references to the deleted system never pass
// to another one), stepping a system's kind (refused while a mode or a call entry refers to
// it) and its unit ID. Systems are numbered 1 to the signalling count; slot 0 is never used.
// Nothing here draws.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "service/codeplug/workmodel.h"

namespace zd418::ovl09 {

constexpr int kMaxSystems = kSignalSlots - 1;  // 31
constexpr std::uint16_t kMaxUnitId = 0xDEEE;
// What a call entry's system byte becomes when its system is deleted: above every signalling
// count the list can reach, so the encoder's call list check refuses the image until the entry
// is given a system again (a call entry has no "none").
constexpr std::uint8_t kDeletedSystem = 0xFF;

// The kind byte of signalling type 1-7 (VDT-1200, TRIQ, RZII, DTMF, DTMF-PHONE, SINGLETONE,
// QUORIN K), and the type of a kind byte (0 for a kind that is none of them).
std::uint8_t kindOfType(int type);
int typeOfKind(std::uint8_t kind);

// True when a mode (receive, transmit or further signalling system) or a call entry names
// system n.
bool referenced(const CpMain& main, const CpLists& lists, int n);
// Appends a system of the kind, every other byte 0: its number, or 0 when the list is full.
int addSystem(CpMain& main, CpLists& lists, std::uint8_t kind);
// Removes system n; references to later systems go down by one. A mode's reference to n
// becomes 0 (none; an emergency mode left without its transmit system is refused by the
// encoder's emergency check), a call entry's becomes kDeletedSystem. False when there is no
// system n.
bool deleteSystem(CpMain& main, CpLists& lists, int n);
// Steps the kind of system n to the next (or previous) of the seven types, with wrap; false,
// and nothing changed, while the system is referenced.
bool stepKind(CpMain& main, CpLists& lists, int n, bool up);

// The unit ID of system n (bytes 9-10, high byte first) and whether it carries one (bit 3 of
// byte 7).
bool hasUnitId(const CpLists& lists, int n);
std::uint16_t unitId(const CpLists& lists, int n);
void setUnitId(CpLists& lists, int n, std::uint16_t id);
// A typed unit ID: blanks around it allowed, decimal digits only, 1 to 0xDEEE; an empty text
// is NONE (0). Nothing for anything else.
std::optional<std::uint16_t> parseUnitId(const std::string& text);
// The ID as the screen shows it: "NONE" for 0, else the decimal number.
std::string unitIdText(std::uint16_t id);
// True when system n is a VDT-1200 system with a unit ID of NONE that a call entry uses: the
// screens then reset the ID to its default (pop-ups 19 and 55).
bool callNeedsId(const CpMain& main, const CpLists& lists, int n);

}  // namespace zd418::ovl09
