// Radio-wide values: model information texts, the emergency byte, the second-priority mode
// and the accessory package the pins match.
#include "service/overlays/ovl03_radiowide/rwfields.h"

#include <algorithm>

#include "service/codeplug/workmodel.h"
#include "service/forms/editsvc.h"
#include "service/forms/fieldtext.h"
#include "service/modelfile/model.h"

namespace zd418::ovl03 {
namespace {

constexpr int kEmergIndex = 1;  // byte 0x65 within the radio-wide block
// Either enable bit reads as on, but only bit 7 is ever set. From 0xC5 (on, revert mode 5),
// disabling gives 0x05 and enabling again gives 0x85.
constexpr std::uint8_t kEnableBits = 0xC0, kEnable = 0x80, kRevertBits = 0x3F;
constexpr int kPackages = 22;

std::uint8_t& emerg() { return cplists().radioWide[kEmergIndex]; }
int modeCount() { return cpmain().modeCount; }

std::string label2(int n) {
  std::string s;
  langtext2(s, n);
  return s;
}

bool hasTx(int mode) { return cpmain().modes[mode].txfreq > 0; }

}  // namespace

// The first flag that is set wins; modelband is looked at only when none of the four flags is.
std::string bandtext() {
  const ModelState& m = modelstate();
  if (m.lowBand) return label2(23);
  if (m.vhf) return label2(24);
  if (m.uhf) return label2(25);
  if (m.band800) return label2(26);
  if (m.modelband == 10) return label2(27);
  return label2(28);
}

std::string squelchtext() {
  std::string s;
  langtext(s, modelstate().carrierSquelch ? 78 : 77);
  return s;
}

std::string modestext() {
  return std::to_string(modeCount()) + "/" + std::to_string(modelstate().modemax);
}

bool emergencyOn() { return (emerg() & kEnableBits) != 0; }

void setemergency(bool on) {
  emerg() = static_cast<std::uint8_t>((emerg() & ~kEnableBits) | (on ? kEnable : 0));
}

int revertmode() { return emerg() & kRevertBits; }

RevertVerdict setrevertmode(int mode) {
  if (mode < 0 || mode > std::min<int>(modeCount(), kRevertBits)) return RevertVerdict::kNoMode;
  // Mode 0 stands for every mode, so each one must be able to transmit: with three modes, 0 checks
  // 1, 2 and 3, while 2 checks just itself. With no modes the loop is empty and 0 is taken.
  for (int i = mode == 0 ? 1 : mode; i <= (mode == 0 ? modeCount() : mode); ++i)
    if (!hasTx(i)) return RevertVerdict::kBlankTx;
  // The range check caps the mode at 63, so it cannot spill into the enable bits.
  emerg() = static_cast<std::uint8_t>((emerg() & ~kRevertBits) | mode);
  return RevertVerdict::kTaken;
}

int priomodemax() { return std::min<int>(modeCount(), kScanModes); }

bool setpriomode(int mode) {
  if (mode < 0 || mode > priomodemax()) return false;
  cpmodel().priomode = static_cast<std::uint16_t>(mode);
  cparr1();
  return true;
}

// The defaults can only be had by writing them into the live pins, so the real pins are copied
// first and put back after the comparison. Do not return between those two steps, or the
// operator's pins are lost.
bool packageheld(int p) {
  CpModel& cp = cpmodel();
  const CpPins kept = *cp.cppins;
  accpkgdefault(p);
  const bool same = cp.cppins->function == kept.function && cp.cppins->attribute == kept.attribute;
  *cp.cppins = kept;
  return same;
}

// Packages can share defaults, in which case the lowest number is returned.
int matchingpackage() {
  for (int p = 0; p < kPackages; ++p)
    if (packageheld(p)) return p;
  return -1;
}

}  // namespace zd418::ovl03
