// Group 5, PRINT: summaries of the codeplug held and the list of an archive folder. The menu
// runs under a main-set bar that follows the held model's features (repeater mode 18; no
// signalling 27; signalling 26, with the call list 29, with phone 28, with both 24); keys
// that print the codeplug ask for one first (pop-up 29). The archive browser's F5 prints the
// list of the index it has open through the second entry.
#pragma once
#include "service/overlays/ovl11_common/group.h"

namespace zd418::ovl05 {

void printentry(int bar);
// The archive browser's print: the records of the open index, last being its last record.
void archiveprintentry(int bar, int last);
// Its row of the group table.
inline constexpr GroupRow kPrintGroup{
    .number = 5, .titlePart = "PRINT", .topic = helptopic(5), .set = kSetMain, .entry = printentry,
    .archiveprint = archiveprintentry};

}  // namespace zd418::ovl05
