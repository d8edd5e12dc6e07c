// Side-key window: the two key lists, the pictures that follow the focus, OK, Cancel.
#include "windows/Form6.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QPainter>
#include <QPushButton>

namespace q7 {
namespace {

// Position of "OFF" in kKeyFunctions of applylanguage.cpp; the two must stay in step.
constexpr int kOffFunction = 1;
constexpr QSize kPictureSize(120, 160);

// A drawn hand-held radio; `key` (1 or 2) marks that side key, 0 none.
QPixmap radioPicture(int key) {
  QPixmap p(kPictureSize);
  // A new QPixmap has undefined contents, so it must be filled before anything is drawn.
  p.fill(Qt::white);
  QPainter g(&p);
  g.setPen(QPen(Qt::darkGray, 2));
  g.setBrush(QColor(60, 60, 60));
  g.drawRoundedRect(30, 30, 60, 120, 8, 8);
  g.drawRect(70, 5, 8, 25);  // antenna
  for (int k = 1; k <= 2; ++k) {
    g.setBrush(k == key ? QColor(220, 40, 40) : QColor(150, 150, 150));
    // Key 1 is drawn at y 75 and key 2 at y 100, each 18 high; the one equal to `key` is red, and
    // 0 matches neither.
    g.drawRect(22, 50 + 25 * k, 8, 18);
  }
  if (key != 0) {
    g.setPen(Qt::black);
    g.drawText(QRect(0, 145, 30, 15), Qt::AlignCenter, QString("PF%1").arg(key));
  }
  return p;
}

// Maps a stored value outside 0..11 to the off item: 12 and -1 both give 1. Unmapped, such a value
// would be ignored by setListIndex and a new list would show no selection.
int shownFunction(int value) { return value >= 0 && value < kKeyFunctionCount ? value : kOffFunction; }

}  // namespace

Form6::Form6(ImageModel& model, QWidget* parent) : QWidget(parent, Qt::Window), m_model(model) {
  setObjectName("Form6");
  auto* grid = new QGridLayout(this);
  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  Image1->setPixmap(radioPicture(0));
  Picture1 = radioPicture(1);
  Picture2 = radioPicture(2);
  Label1 = new QLabel("PF1", this);
  Label1->setObjectName("Label1");
  Label2 = new QLabel("PF2", this);
  Label2->setObjectName("Label2");
  Combo1 = new ListBox(this);
  Combo1->setObjectName("Combo1");
  Combo2 = new ListBox(this);
  Combo2->setObjectName("Combo2");
  for (ListBox* box : {Combo1, Combo2}) {
    // The blank items must exist before the load step below, because setListIndex ignores an index
    // beyond the count; applyForm6Texts labels them.
    box->setListItems(QStringList(kKeyFunctionCount, QString()));
    box->installEventFilter(this);
  }
  Command1 = new QPushButton(this);
  Command1->setObjectName("Command1");
  Command2 = new QPushButton(this);
  Command2->setObjectName("Command2");
  grid->addWidget(Image1, 0, 0, 3, 1);
  grid->addWidget(Label1, 0, 1);
  grid->addWidget(Combo1, 0, 2);
  grid->addWidget(Label2, 1, 1);
  grid->addWidget(Combo2, 1, 2);
  grid->addWidget(Command1, 2, 1);
  grid->addWidget(Command2, 2, 2);
  connect(Command1, &QPushButton::clicked, this, [this] { Form6_Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Form6_Command2_Click(); });
  Form6_Form_Load();
}

void Form6::Form6_Form_Load() {
  Combo1->setListIndex(shownFunction(m_model.Pf1Function));
  Combo2->setListIndex(shownFunction(m_model.Pf2Function));
}

void Form6::Form6_Combo1_GotFocus() { Image1->setPixmap(Picture1); }

void Form6::Form6_Combo2_GotFocus() { Image1->setPixmap(Picture2); }

void Form6::Form6_Command1_Click() {
  // The list index itself is the stored value, so the order of kKeyFunctions is part of the stored
  // data.
  m_model.Pf1Function = Combo1->listIndex();
  m_model.Pf2Function = Combo2->listIndex();
  hide();
}

void Form6::Form6_Command2_Click() { hide(); }

void Form6::showDecodedImage() {
  // Decoded indexes do not go through shownFunction: one that is out of range is ignored by
  // setListIndex, and the list keeps its earlier choice.
  Combo1->setListIndex(m_model.Form6.Combo1);
  Combo2->setListIndex(m_model.Form6.Combo2);
}

void Form6::closeEvent(QCloseEvent* event) {
  event->ignore();
  hide();
}

bool Form6::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (watched == Combo1) Form6_Combo1_GotFocus();
    if (watched == Combo2) Form6_Combo2_GotFocus();
  }
  // The base filter returns false, so the list still handles its focus event; returning true here
  // would swallow it.
  return QWidget::eventFilter(watched, event);
}

}  // namespace q7
