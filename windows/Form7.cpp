// Embedded-information window: the two lines, their key filter, OK, Cancel.
#include "windows/Form7.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QPushButton>

#include "windows/windowfit.h"

namespace q7 {
namespace {

constexpr int kBoxWidthTwips = 5295;
constexpr int kBoxHeightTwips = 375;
constexpr int kBackspace = 8;

// A full line without a selection takes nothing but Backspace.
int lineKeyFilter(const TextBox& box, int keyAscii) {
  // Zero makes filterKey drop the key, the unchanged value lets it through. With 32 characters and
  // no selection an "a" (97) gives 0; with 31 it passes. Enter (13) and Escape (27) are dropped on
  // a full line too, while Delete and the arrow keys get no code from keyAsciiOf and do not come
  // here.
  if (box.text().size() >= kEmbeddedLineLength && !box.hasSelectedText() && keyAscii != kBackspace) {
    return 0;
  }
  return keyAscii;
}

}  // namespace

Form7::Form7(ImageModel& model, QWidget* parent) : QWidget(parent, Qt::Window), m_model(model) {
  setObjectName("Form7");
  auto* grid = new QGridLayout(this);
  Text1 = new TextBox(this);
  Text1->setObjectName("Text1");
  Text2 = new TextBox(this);
  Text2->setObjectName("Text2");
  for (TextBox* box : {Text1, Text2}) {
    // Both divisions are exact and give 353 by 25 pixels; for other sizes integer division would
    // cut off the remainder.
    box->setFixedSize(kBoxWidthTwips / kTwipsPerPixel, kBoxHeightTwips / kTwipsPerPixel);
  }
  Text1->setKeyFilter([this](int k) { return Form7_Text1_KeyPress(k); });
  Text2->setKeyFilter([this](int k) { return Form7_Text2_KeyPress(k); });
  Command1 = new QPushButton(this);
  Command1->setObjectName("Command1");
  Command2 = new QPushButton(this);
  Command2->setObjectName("Command2");
  grid->addWidget(Text1, 0, 0, 1, 2);
  grid->addWidget(Text2, 1, 0, 1, 2);
  grid->addWidget(Command1, 2, 0);
  grid->addWidget(Command2, 2, 1);
  connect(Command1, &QPushButton::clicked, this, [this] { Form7_Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Form7_Command2_Click(); });
  Form7_Form_Load();
}

void Form7::Form7_Form_Load() {
  // setText does not pass through the key filter, so the length limit applies to typing and not to
  // text set here or in showDecodedImage.
  Text1->setText(QString::fromStdString(m_model.EmbeddedInfo[1]));
  Text2->setText(QString::fromStdString(m_model.EmbeddedInfo[2]));
}

int Form7::Form7_Text1_KeyPress(int keyAscii) { return lineKeyFilter(*Text1, keyAscii); }

int Form7::Form7_Text2_KeyPress(int keyAscii) { return lineKeyFilter(*Text2, keyAscii); }

void Form7::Form7_Command1_Click() {
  // The boxes go back to the same indexes, 1 and 2, that the load step reads, as UTF-8.
  m_model.EmbeddedInfo[1] = Text1->text().toStdString();
  m_model.EmbeddedInfo[2] = Text2->text().toStdString();
  hide();
}

void Form7::Form7_Command2_Click() { hide(); }

void Form7::showDecodedImage() {
  Text1->setText(QString::fromStdString(m_model.Form7.Text1));
  Text2->setText(QString::fromStdString(m_model.Form7.Text2));
}

void Form7::closeEvent(QCloseEvent* event) {
  // Ignored so that Qt leaves the window in existence; text that was not stored stays in the
  // boxes.
  event->ignore();
  hide();
}

}  // namespace q7
