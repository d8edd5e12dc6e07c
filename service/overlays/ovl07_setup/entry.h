// Group 7, SETUP: the computer configuration. The setup menu (bar 2 of the setup set) leads
// to PC CONFIG (archive and backup folders, serial port, language; F3 COMM TEST) and COLOR
// CONFIG (the eight colours). The main menu runs it from F9 and at start-up when no
// ZD418.CFG could be read.
#pragma once
#include "service/overlays/ovl11_common/group.h"

namespace zd418::ovl07 {

void setupentry(int bar);
// Its row of the group table.
inline constexpr GroupRow kSetupGroup{
    .number = 7, .titlePart = "SETUP", .topic = helptopic(9), .set = kSetSetup,
    .entry = setupentry};
}  // namespace zd418::ovl07
