// The screen services that lower layers reach through hooks (the radio command layer, the
// model file, the working model and the encoder): bound here to the message, pop-up and
// header routines. A hook a caller has set already (a test, for example) is left alone.
#pragma once

namespace zd418 {

void bindscreens();

}  // namespace zd418
