// Alphabetical texts by number.
#include "service/texts/message.h"

#include "service/texts/texts.h"

namespace zd418 {

std::string msgtext(int n) { return alphaText(n); }

}  // namespace zd418
