// Item texts of the lists that the radio image codec recognises in the channel grid, and the
// band code lookup.
#include "link/imagelayout.h"

#include "link/language.h"

namespace q7 {
namespace {

struct ItemPair {
  const char* chinese[2];
  const char* english[2];
};

// Grid columns 5 to 8.
constexpr ItemPair kChannelLists[4] = {
    {{"低", "高"}, {"Low", "Hight"}},        // power
    {{"关闭", "载波"}, {"Off", "Carrow"}},   // busy-channel lock-out
    {{"窄带", "宽带"}, {"Narrow", "Wide"}},  // bandwidth
    {{"无", "有"}, {"No", "Have"}},          // scan add
};

}  // namespace

int bandIndexOfCode(std::uint8_t code) {
  for (std::size_t i = 0; i < kBandCodes.size(); ++i) {
    if (kBandCodes[i].code == code) return static_cast<int>(i);
  }
  return -1;
}

std::string squelchItemText(int index, int language) {
  if (index == 0) return textFor(windowTextLanguage(language), "关闭", "Off");
  if (index >= 1 && index <= kSquelchToneCount) return std::string(kSquelchTones[index - 1]);
  int code = index - 1 - kSquelchToneCount;
  if (code >= 0 && code < 2 * kSquelchCodeCount) {
    // Appended piece by piece: GCC 12 at -O3 warns (-Wrestrict) about operator+ on a literal.
    std::string text(1, 'D');
    text.append(kSquelchCodes[code % kSquelchCodeCount]);
    text.push_back(code >= kSquelchCodeCount ? 'I' : 'N');
    return text;
  }
  return {};
}

std::string channelListText(int column, int index, int language) {
  if (column < 5 || column > 8 || index < 0 || index > 1) return {};
  const ItemPair& items = kChannelLists[column - 5];
  return textFor(windowTextLanguage(language), items.chinese[index], items.english[index]);
}

}  // namespace q7
