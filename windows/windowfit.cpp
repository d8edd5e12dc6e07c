// Sizing a window to its texts.
#include "windows/windowfit.h"

#include <QComboBox>
#include <QLayout>
#include <QWidget>

namespace q7 {

void fitWindowToTexts(QWidget& window, QSize least) {
  window.ensurePolished();
  // A list measures its items once, when first shown, and keeps that width: relabelled in
  // the longer language it cut its items ("Instant cancel" for "Instant cancel static
  // noise"). Measured from its items, it follows every relabelling.
  for (QComboBox* box : window.findChildren<QComboBox*>()) {
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  }
  if (QLayout* layout = window.layout()) {
    layout->invalidate();
    layout->activate();
  }
  window.resize(window.sizeHint().expandedTo(window.minimumSizeHint()).expandedTo(least));
}

}  // namespace q7
