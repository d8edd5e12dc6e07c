// The RADIO WIDE CONFIGURATION screen: model information (view only) and the emergency
// options, with the scan options and the accessory connector below it.
#pragma once

namespace zd418::ovl03 {

void radiowideconfiguration(int callerBar);

}  // namespace zd418::ovl03
