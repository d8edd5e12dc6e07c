// About window: texts, pictures, the separator and the one button.
#include "windows/frmAbout.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace q7 {
namespace {

// Builds the about window in its constructor and, from then on, only ever hides it. The two round
// pictures are painted here at run time, so no image files are loaded, and the label and button
// texts are left for the creator of the window to fill in. OK, Esc and the close box each end in
// hide(), which keeps the widgets and their texts ready for the next show.
QPixmap picture(int size, const QColor& colour) {
  QPixmap p(size, size);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setBrush(colour);
  g.setPen(Qt::NoPen);
  g.drawEllipse(2, 2, size - 4, size - 4);
  g.setPen(QPen(Qt::white, 2));
  // Both step and first radius are a sixth of the size: 64 gives radii 10, 20 and 30, while 24
  // gives 4 and 8. The size must be at least 6, or the step is zero.
  for (int r = size / 6; r < size / 2; r += size / 6) {
    // Qt counts arc angles in sixteenths of a degree, so this runs from 30 to 150 degrees, an arch
    // over the centre.
    g.drawArc(size / 2 - r, size / 2 - r, 2 * r, 2 * r, 30 * 16, 120 * 16);
  }
  return p;
}

}  // namespace

frmAbout::frmAbout(QWidget* owner) : QDialog(owner) {
  setObjectName("frmAbout");
  setWindowTitle("Help");
  setModal(false);
  auto* grid = new QGridLayout(this);
  auto makeLabel = [this](const char* name) {
    auto* l = new QLabel(this);
    l->setObjectName(name);
    return l;
  };
  Image1 = makeLabel("Image1");
  Image1->setPixmap(picture(64, QColor(0, 0, 128)));
  Image2 = makeLabel("Image2");
  Image2->setPixmap(picture(24, QColor(0, 128, 128)));
  lblTitle = makeLabel("lblTitle");
  QFont big = lblTitle->font();
  big.setPointSize(big.pointSize() + 6);
  big.setBold(true);
  lblTitle->setFont(big);
  lblTitle->setStyleSheet("color: #000080;");
  lblVersion = makeLabel("lblVersion");
  Label2 = makeLabel("Label2");
  Label1 = makeLabel("Label1");
  lblDescription = makeLabel("lblDescription");
  lblDescription->hide();  // the developer line is never shown
  Line1 = new QFrame(this);
  Line1->setObjectName("Line1");
  Line1->setFrameShape(QFrame::HLine);
  Line1->setFrameShadow(QFrame::Sunken);
  cmdOK = new QPushButton(this);
  cmdOK->setObjectName("cmdOK");
  cmdOK->setDefault(true);
  grid->addWidget(Image1, 0, 0, 3, 1);
  grid->addWidget(lblTitle, 0, 1);
  grid->addWidget(lblVersion, 1, 1);
  grid->addWidget(Label2, 2, 1);
  grid->addWidget(Label1, 3, 1);
  grid->addWidget(Line1, 4, 0, 1, 3);
  grid->addWidget(Image2, 5, 0);
  grid->addWidget(cmdOK, 5, 2);
  connect(cmdOK, &QPushButton::clicked, this, [this] { frmAbout_cmdOK_Click(); });
}

void frmAbout::frmAbout_cmdOK_Click() { hide(); }

// Esc.
void frmAbout::reject() { hide(); }

// Ignoring the event makes Qt treat the close as refused, so hiding is left to this code.
void frmAbout::closeEvent(QCloseEvent* event) {
  event->ignore();
  hide();
}

}  // namespace q7
