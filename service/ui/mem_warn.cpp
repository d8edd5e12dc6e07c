// The insufficient-memory pop-up.
#include "service/ui/mem_warn.h"

#include "service/ui/pop.h"

namespace zd418 {

void memwarn(int bar) { popup("There Is Insufficient Memory", "To Use This Function.", "", "", 0, bar); }

}  // namespace zd418
