// The radio-wide values of the working model that the RADIO WIDE screens show and change:
// the model information texts, the emergency byte (radio-wide byte 0x65: bits 6-7 enable,
// bits 0-5 the revert mode, 0 for every mode), the second-priority scan mode and the
// accessory package that the pins match. Each setter checks first and changes nothing when
// it refuses.
#pragma once
#include <cstdint>
#include <string>

namespace zd418::ovl03 {

// "LOW BAND" ... "900 BAND", "??? BAND" by the selected model's band flags.
std::string bandtext();
// "Carrier" or "  Coded".
std::string squelchtext();
// The mode count and the model's maximum ("3/16").
std::string modestext();

bool emergencyOn();
// Enabling sets bit 7, disabling clears bits 6 and 7; the revert mode bits stay.
void setemergency(bool on);
int revertmode();
enum class RevertVerdict { kTaken, kNoMode, kBlankTx };
// A revert mode: 0 (every mode) or a mode 1-63 up to the count, each with a transmit frequency.
RevertVerdict setrevertmode(int mode);

// The second-priority mode: 0 or 1 to min(count, 16); every scan list then carries it.
bool setpriomode(int mode);
int priomodemax();

// The accessory package (0-21) whose defaults the pins hold, or -1 when they hold none.
int matchingpackage();
// True when the pins hold package p's defaults (some packages share theirs).
bool packageheld(int p);

}  // namespace zd418::ovl03
