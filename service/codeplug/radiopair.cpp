// Exchanging the first and second radio of the working model.
#include "service/codeplug/radiopair.h"

#include <utility>

#include "service/bus/radio.h"
#include "service/codeplug/workmodel.h"
#include "service/modelfile/model.h"
#include "service/state/shared.h"

namespace zd418 {
namespace {

// Makes the other radio of a pair the one that the codec works on. swapradios exchanges the model
// blocks, the single values, the radio's identity and the images, then selects the model again.
// Nothing is copied or lost, so a second call restores the first state.
void swapblocks(CpModel& cp) {
  std::swap(cp.cpmain, cp.cpmain2);
  std::swap(cp.cplists, cp.cplists2);
  std::swap(cp.cplimits, cp.cplimits2);
  std::swap(cp.cppins, cp.cppins2);
}

void swapvalues(CpModel& cp) {
  RadioValues& o = cp.other;
  std::swap(cp.priomode, o.priomode);
  std::swap(cp.svcarea, o.svcarea);
  std::swap(cp.extrwlen, o.extrwlen);
  std::swap(cp.versionText, o.versionText);
  std::swap(cp.helpValue, o.helpValue);
  std::swap(cp.lastModeNumber, o.lastModeNumber);
}

void swapradio(RadioValues& o) {
  RadioState& r = radiostate();
  std::swap(r.code1, o.code1);
  std::swap(r.code1Copy, o.code1Copy);
  std::swap(r.code2, o.code2);
  std::swap(r.keptSerial, o.keptSerial);
  std::swap(modelstate().bandflag, o.bandflag);
}

}  // namespace

void swapradios() {
  CpModel& cp = cpmodel();
  swapblocks(cp);
  swapvalues(cp);
  swapradio(cp.other);
  std::swap(shared().cpimage, shared().cpimage2);
  // Must come last, because it selects the model from the code bytes just exchanged.
  modeldec(radiostate().code1, radiostate().code2);
}

}  // namespace zd418
