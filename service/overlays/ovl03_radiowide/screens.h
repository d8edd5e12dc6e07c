// The RADIO WIDE group's screens, each with the caller's bar: RADIO WIDE CONFIGURATION (model
// information, view only, and the emergency options) and the two below it, SCAN OPTIONS and
// ACCESSORY CONNECTOR.
#pragma once

namespace zd418::ovl03 {

void radiowideconfiguration(int callerBar);
void scanoptions(int callerBar);
void accessoryconnector(int callerBar);

}  // namespace zd418::ovl03
