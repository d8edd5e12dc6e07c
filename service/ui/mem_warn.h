// The insufficient-memory pop-up.
#pragma once

namespace zd418 {

// "There Is Insufficient Memory" / "To Use This Function.", answered with F2.
void memwarn(int bar);

}  // namespace zd418
