// The XQ tone table, the 24-tone subset and the DXQ code list.
#include "service/codeplug/squelch.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace zd418 {
namespace {

// Holds the coded-squelch tables and answers lookups in them. The tone functions translate between
// two-character codes and frequencies kept as whole tenths of a hertz, so that matching is exact.
// The other two only test membership, in the flagged tone subset and in the digital code list.
struct Tone {
  const char* code;
  int tenthsHz;
};

// In ascending frequency. "OZ" is the letter O.
constexpr std::array<Tone, 42> kTones{{
    {"XZ", 670},  {"WZ", 693},  {"XA", 719},  {"WA", 744},  {"XB", 770},  {"WB", 797},
    {"YZ", 825},  {"YA", 854},  {"YB", 885},  {"ZZ", 915},  {"ZA", 948},  {"ZB", 974},
    {"1Z", 1000}, {"1A", 1035}, {"1B", 1072}, {"2Z", 1109}, {"2A", 1148}, {"2B", 1188},
    {"3Z", 1230}, {"3A", 1273}, {"3B", 1318}, {"4Z", 1365}, {"4A", 1413}, {"4B", 1462},
    {"5Z", 1514}, {"5A", 1567}, {"5B", 1622}, {"6Z", 1679}, {"6A", 1738}, {"6B", 1799},
    {"7Z", 1862}, {"7A", 1928}, {"M1", 2035}, {"8Z", 2065}, {"M2", 2107}, {"M3", 2181},
    {"M4", 2257}, {"9Z", 2291}, {"M5", 2336}, {"M6", 2418}, {"M7", 2503}, {"OZ", 2541},
}};

// Compared as text, so the leading blank matters: " 670" matches and "670" does not. The list is
// not sorted, hence the linear search.
constexpr std::array<std::string_view, 24> kSubset{
    " 670", " 693", " 719", " 744", " 770", " 797", " 825", " 854", " 885", " 915", " 948", " 974",
    "1000", "1035", "1072", "1109", "1148", "2035", "2065", "2257", "2291", "2503", "2541", "1799",
};

// Must stay in ascending order, because dxqconv uses a binary search. Entries are written without
// leading zeros, as 023 would be an octal literal.
constexpr std::array<int, 84> kDxqCodes{
    23,  25,  26,  31,  32,  43,  47,  51,  54,  65,  71,  72,  73,  74,  114, 115, 116,
    125, 131, 132, 134, 143, 152, 155, 156, 162, 165, 172, 174, 205, 223, 226, 243, 244,
    245, 251, 261, 263, 265, 271, 306, 311, 315, 331, 343, 346, 351, 364, 365, 371, 411,
    412, 413, 423, 431, 432, 445, 464, 465, 466, 503, 506, 516, 532, 546, 565, 606, 612,
    624, 627, 631, 632, 645, 654, 662, 664, 703, 712, 723, 731, 732, 734, 743, 754,
};

}  // namespace

bool tonefreq(std::string_view code, double& hz) {
  auto it = std::find_if(kTones.begin(), kTones.end(),
                         [&](const Tone& t) { return code == t.code; });
  if (it == kTones.end()) return false;
  // The stored 1035 becomes 103.5 Hz.
  hz = it->tenthsHz / 10.0;
  return true;
}

bool toneconv(std::string& code, int tenthsHz) {
  auto it = std::find_if(kTones.begin(), kTones.end(),
                         [&](const Tone& t) { return t.tenthsHz == tenthsHz; });
  // Only exact table values match; the nearest tone is not looked for.
  if (it == kTones.end()) return false;
  code = it->code;
  return true;
}

bool toneset24(std::string_view text) {
  return std::find(kSubset.begin(), kSubset.end(), text) != kSubset.end();
}

bool dxqconv(int code) {
  return std::binary_search(kDxqCodes.begin(), kDxqCodes.end(), code);
}

}  // namespace zd418
