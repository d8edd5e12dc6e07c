// The power-tuning window Form2: the high and the low transmit power level on two sliders
// (0-255) with their value labels. The sliders move only while power tuning is unlocked;
// OK stores both levels (also while they are locked), the close box only hides the window.
// The window has its design size; the two frames share its height, the sliders its width.
#pragma once
#include <QWidget>

#include "link/imagemodel.h"
#include "windows/windowfit.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;

namespace q7 {

class Form2 : public QWidget {
  Q_OBJECT
 public:
  // Runs the load step: the sliders' state from DebugUnlocked, their positions from the levels.
  explicit Form2(ImageModel& model, QWidget* parent = nullptr);

  // The client area: about 365 x 242 pixels, wide enough for a slider step per pixel or two.
  static constexpr QSize kClientSize = pixelsOfTwips(5475, 3630);

  QGroupBox *Frame1 = nullptr, *Frame2 = nullptr;
  QSlider *Slider1 = nullptr, *Slider3 = nullptr;
  QLabel *Label3 = nullptr, *Label8 = nullptr, *Lblpower1 = nullptr;
  QLabel *Label6 = nullptr, *Label7 = nullptr, *Lblpower3 = nullptr;
  QPushButton* Command1 = nullptr;

  void Form2_Form_Load();
  void Form2_Command1_Click();
  void setSlidersEnabled(bool enabled);
  // The levels an image decode has put into the model's copy of this window.
  void showDecodedImage();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QGroupBox* makeFrame(const char* name, QSlider*& slider, QLabel*& low, QLabel*& high,
                       QLabel*& value, const char* sliderName, const char* lowName,
                       const char* highName, const char* valueName);

  ImageModel& m_model;
};

}  // namespace q7
