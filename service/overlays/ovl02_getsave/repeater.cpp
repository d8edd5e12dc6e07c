// The generic repeater: two radios of like channels, the TRANSMIT radio held in the working
// model's second copies and the RECEIVER radio in the first ones, with no option board.
// Reading and programming ask for each radio's connector in turn and let the user skip it;
// a read holds the repeater only when both radios were read and decoded.
#include <vector>

#include "service/bus/radio.h"
#include "service/codeplug/radiopair.h"
#include "service/codeplug/workmodel.h"
#include "service/keyboard/keycode.h"
#include "service/overlays/ovl02_getsave/getsave.h"
#include "service/state/shared.h"
#include "service/ui/pop.h"
#include "service/ui/uistate.h"

namespace zd418::ovl02 {
namespace {

constexpr int kPopupBoardOrGeneric = 71, kPopupNotIdentified = 72, kPopupLikeChannels = 81;
constexpr int kPopupTransmit = 63, kPopupSkipTransmit = 64, kPopupReceive = 65, kPopupSkipReceive = 66;

// Pop-up 71: F10 for a generic repeater. An option board is not talked to here, so after F2
// (the cable on the board) no board has been identified: pop-up 72 says so and offers the
// generic repeater once more.
bool generic() {
  if (showpopup(kPopupBoardOrGeneric, 1, groupbar()) == kCodeF10) return true;
  return showpopup(kPopupNotIdentified, 1, groupbar()) == kCodeF2;
}

// The connector pop-up of one radio: true after F2; F10 skips the radio with its pop-up.
bool connected(int popup, int skipped) {
  if (showpopup(popup, 1, groupbar()) == kCodeF2) return true;
  showpopup(skipped, 0, groupbar());
  return false;
}

bool readside(int popup, int skipped, std::vector<std::uint8_t>& image) {
  return connected(popup, skipped) && readradio(image);
}

bool programside(int popup, int skipped) { return connected(popup, skipped) && programradio(); }

}  // namespace

bool heldpair() {
  if (shared().cpstate == kCpNone) return false;
  return !repeater() || (shared().rptrflags & kRptrBit2) != 0;
}

bool decodepair(std::span<const std::uint8_t> transmit, std::span<const std::uint8_t> receive) {
  shared().rptrflags = 0;
  if (!decodeheld(transmit)) return false;
  swapradios();
  if (!decodeheld(receive)) return false;
  if (cpmain().modeCount != cpmodel().cpmain2->modeCount) {
    shared().cpstate = kCpNone;
    showpopup(kPopupLikeChannels, 0, groupbar());
    return false;
  }
  cpmodel().optimage->fill(0);
  shared().rptrflags = kRptrBit2;
  return true;
}

FiledRadio filedradio() {
  if (!repeater()) return {radiostate().keptSerial, uistate().headerModel};
  return {cpmodel().cpmain2->serial, cpmodel().cpmain2->modeltext};
}

Next readrepeater() {
  if (!generic()) return Next::Again;
  std::vector<std::uint8_t> transmit, receive;
  if (!readside(kPopupTransmit, kPopupSkipTransmit, transmit)) return Next::Again;
  if (!readside(kPopupReceive, kPopupSkipReceive, receive)) return Next::Again;
  decodepair(transmit, receive);
  return Next::Again;
}

bool programrepeater() {
  swapradios();
  const bool transmit = programside(kPopupTransmit, kPopupSkipTransmit);
  swapradios();
  const bool receive = programside(kPopupReceive, kPopupSkipReceive);
  return transmit && receive;
}

}  // namespace zd418::ovl02
