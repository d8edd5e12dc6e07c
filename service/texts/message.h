// The short texts of the configuration screens, kept in alphabetical order and fetched by
// number.
#pragma once
#include <string>

namespace zd418 {

// Entry n of the alphabetical text table (empty for a number outside it).
std::string msgtext(int n);

}  // namespace zd418
