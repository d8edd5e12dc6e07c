// Alphabetical texts by number.
#include "service/message.h"

#include "service/texts.h"

namespace zd418 {

std::string msgtext(int n) { return alphaText(n); }

}  // namespace zd418
