// Window sizes. The design sizes are given in twips (15 to a pixel of a 96-dpi screen); a
// window whose texts change (the language) takes the size its texts need in the language it
// now shows, never below its design size, whether it is shown or hidden.
#pragma once
#include <QSize>

class QWidget;

namespace q7 {

inline constexpr int kTwipsPerPixel = 15;

constexpr QSize pixelsOfTwips(int width, int height) {
  return QSize(width / kTwipsPerPixel, height / kTwipsPerPixel);
}

// Sizes `window` to what its texts need now (its lists measured again from their items),
// and at least to `least`.
void fitWindowToTexts(QWidget& window, QSize least = QSize(0, 0));

}  // namespace q7
