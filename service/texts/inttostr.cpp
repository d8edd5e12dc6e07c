// Fixed-width decimal text.
#include "service/texts/inttostr.h"

#include <algorithm>

namespace zd418 {

// Builds the digits and sign, then cuts from the left or pads with fill to the clamped width: 42
// at width 5 with '0' gives 00042.
std::string inttostr(long value, int width, char fill) {
  width = std::clamp(width, 1, 10);
  bool negative = value < 0;
  // Subtracting as unsigned also gives the right magnitude for the lowest long, whose signed
  // negation would overflow.
  unsigned long magnitude = negative ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  std::string digits = std::to_string(magnitude);
  if (negative) digits.insert(digits.begin(), '-');
  auto w = static_cast<std::size_t>(width);
  if (digits.size() > w) return digits.substr(digits.size() - w);
  return std::string(w - digits.size(), fill) + digits;
}

}  // namespace zd418
