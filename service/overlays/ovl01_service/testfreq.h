// The test-frequency text that the transmitter line of the alignment screens shows while the
// radio is keyed: the transmit frequency of the held codeplug's mode, or the default
// transmit frequency of the model's band class when no codeplug is held.
#pragma once
#include <string>

namespace zd418::ovl01 {

// "%8.4f MHz", exactly 12 characters, for the mode numbered `channel` (1-based); identity
// (the radio's identity check) does not change it.
std::string servicetestfreq(int channel, bool identity);

}  // namespace zd418::ovl01
