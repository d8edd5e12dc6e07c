// Power-tuning window: sliders, value labels, OK, the close box.
#include "windows/Form2.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace q7 {
namespace {

// Shows two power levels from the model on sliders and writes them back only when OK is pressed.
// The constructor builds both frames, connects the sliders to their value labels and then loads
// the levels. A decoded image takes another path: its slider positions and label texts come from
// the model's copy of the window, and the levels themselves change only at the next OK.
constexpr int kLevelMax = 255;

}  // namespace

Form2::Form2(ImageModel& model, QWidget* parent) : QWidget(parent, Qt::Window), m_model(model) {
  setObjectName("Form2");
  setWindowTitle("Debug");
  auto* column = new QVBoxLayout(this);
  Frame1 = makeFrame("Frame1", Slider1, Label3, Label8, Lblpower1, "Slider1", "Label3", "Label8",
                     "Lblpower1");
  Frame2 = makeFrame("Frame2", Slider3, Label6, Label7, Lblpower3, "Slider3", "Label6", "Label7",
                     "Lblpower3");
  column->addWidget(Frame1);
  column->addWidget(Frame2);
  Command1 = new QPushButton(this);
  Command1->setObjectName("Command1");
  column->addWidget(Command1, 0, Qt::AlignHCenter);
  connect(Command1, &QPushButton::clicked, this, [this] { Form2_Command1_Click(); });
  connect(Slider1, &QSlider::valueChanged, this,
          [this](int v) { Lblpower1->setText(QString::number(v)); });
  connect(Slider3, &QSlider::valueChanged, this,
          [this](int v) { Lblpower3->setText(QString::number(v)); });
  resize(kClientSize);
  Form2_Form_Load();
}

QGroupBox* Form2::makeFrame(const char* name, QSlider*& slider, QLabel*& low, QLabel*& high,
                            QLabel*& value, const char* sliderName, const char* lowName,
                            const char* highName, const char* valueName) {
  auto* frame = new QGroupBox(this);
  frame->setObjectName(name);
  auto* grid = new QGridLayout(frame);
  value = new QLabel(frame);
  value->setObjectName(valueName);
  value->setAlignment(Qt::AlignCenter);
  slider = new QSlider(Qt::Horizontal, frame);
  slider->setObjectName(sliderName);
  // The range has to be set before a value: a new slider ends at 99, and a level of 200 would be
  // clamped to that.
  slider->setRange(0, kLevelMax);
  low = new QLabel(frame);
  low->setObjectName(lowName);
  high = new QLabel(frame);
  high->setObjectName(highName);
  grid->addWidget(value, 0, 1);
  grid->addWidget(low, 1, 0);
  grid->addWidget(slider, 1, 1);
  grid->addWidget(high, 1, 2);
  return frame;
}

void Form2::Form2_Form_Load() {
  // Only the value 1 unlocks the sliders; any other value leaves them disabled.
  setSlidersEnabled(m_model.DebugUnlocked == 1);
  Slider1->setValue(m_model.HighPowerLevel);
  // Set directly because valueChanged stays silent when the value does not change: a level of 0 on
  // a new slider would leave the label blank.
  Lblpower1->setText(QString::number(m_model.HighPowerLevel));
  Slider3->setValue(m_model.LowPowerLevel);
  Lblpower3->setText(QString::number(m_model.LowPowerLevel));
}

// Disabling stops the user only; setValue from code still moves the sliders.
void Form2::setSlidersEnabled(bool enabled) {
  Slider1->setEnabled(enabled);
  Slider3->setEnabled(enabled);
}

void Form2::Form2_Command1_Click() {
  m_model.HighPowerLevel = Slider1->value();
  m_model.LowPowerLevel = Slider3->value();
  hide();
}

void Form2::showDecodedImage() {
  Slider1->setValue(m_model.Form2.Slider1);
  // Written after the slider, so the decoded text replaces the number that valueChanged may just
  // have put there.
  Lblpower1->setText(QString::fromStdString(m_model.Form2.Lblpower1));
  Slider3->setValue(m_model.Form2.Slider3);
  Lblpower3->setText(QString::fromStdString(m_model.Form2.Lblpower3));
}

// The close box hides the window; nothing is stored and the sliders keep their positions.
void Form2::closeEvent(QCloseEvent* event) {
  event->ignore();
  hide();
}

}  // namespace q7
