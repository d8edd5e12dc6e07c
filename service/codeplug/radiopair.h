// The two radios of a repeater (the TRANSMIT and the RECEIVER radio): the working model holds
// the receiver's codeplug in the first copies, which the codec and the configuration screens
// use, and the transmitter's in the second copies. Exchanging the two lets the decoder and
// the encoder work on either radio in turn.
#pragma once

namespace zd418 {

// Exchanges the first and second copies of the working model with everything held for one
// radio's codeplug: the codeplug image, the values the decoder keeps, and the serial number,
// model code bytes and variant flag; the model selection follows the codeplug that is first
// afterwards.
void swapradios();

}  // namespace zd418
