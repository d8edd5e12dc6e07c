// The call list entries of the working model as the CALL LIST screen changes them: adding
// an entry (it uses signalling system 1), deleting one (the later entries move up), and
// stepping the signalling system an entry uses (byte 3) over the systems that exist.
// Entries are numbered 1 to the call count. Nothing here draws.
#pragma once

#include "service/codeplug/workmodel.h"

namespace zd418::ovl10 {

constexpr int kMaxCalls = kCallSlots;  // 126

// Appends an entry using system 1, every other byte 0: its number, or 0 when the list is
// full or there is no signalling system to use.
int addCall(CpMain& main, CpLists& lists);
// Removes entry n; false when there is no entry n.
bool deleteCall(CpMain& main, CpLists& lists, int n);
// The system entry n uses, and stepping it up or down over 1 to the signalling count with
// wrap (a number outside that range steps to the first or the last). False when there is no
// entry n or no system.
int callSystem(const CpLists& lists, int n);
bool stepCallSystem(const CpMain& main, CpLists& lists, int n, bool up);

}  // namespace zd418::ovl10
