// The GET/SAVE group's screens, run by the keys of its menu: READ, GET FILE, SAVE FILE,
// PROGRAM, the radio/repeater mode switch and CLONE (which repeater mode does not allow).
#pragma once
#include "service/overlays/ovl11_common/frame.h"

namespace zd418::ovl02 {

Next readcodeplug();
Next getfile();
Next savefile();
Next programcodeplug();
Next togglemode();
Next clonecodeplug();

}  // namespace zd418::ovl02
