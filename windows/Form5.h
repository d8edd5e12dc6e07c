// The optional-functions window Form5: priority, priority channel, the two retrace times,
// the return channel, the scan receive and transmit resume delays, PTT ID and duplicate.
// Its controls hold the user's choices; OK copies them into OptionText. Two list rules keep
// a fixed priority on a channel that has a receive frequency. Three of its labels take part
// in the hidden gesture that unlocks power tuning.
#pragma once
#include <QLabel>
#include <QWidget>
#include <functional>
#include <string>

#include "link/imagemodel.h"
#include "windows/compat.h"
#include "windows/tuninggesture.h"
#include "windows/windowfit.h"

class QGroupBox;
class QPushButton;
class QScrollBar;

namespace q7 {

// MsgBoxEx of the window: prompt, style, title (empty: the application title).
using MessageFn = std::function<int(const std::string& prompt, int style, const std::string& title)>;

class Form5 : public QWidget {
  Q_OBJECT
 public:
  // Runs the load step. `onLabelClick` receives the clicks on the gesture's labels.
  Form5(ImageModel& model, MessageFn message, std::function<void(TuningLabel)> onLabelClick,
        QWidget* parent = nullptr);

  static constexpr QSize kClientSize = pixelsOfTwips(5595, 6090);

  QGroupBox* Frame2 = nullptr;
  ClickLabel *Label14 = nullptr, *Label17 = nullptr, *Label18 = nullptr;
  QLabel *Label15 = nullptr, *Label16 = nullptr, *Label19 = nullptr, *Label20 = nullptr,
         *Label4 = nullptr, *Label11 = nullptr;
  ListBox *Combo11 = nullptr, *Combo12 = nullptr, *Combo13 = nullptr, *Combo14 = nullptr,
          *Combo15 = nullptr, *Combo4 = nullptr, *Combo10 = nullptr;
  QLineEdit *Text5 = nullptr, *Text6 = nullptr;
  QScrollBar *VScroll1 = nullptr, *VScroll2 = nullptr;
  QPushButton *Command1 = nullptr, *Command2 = nullptr;

  int PriorityChannelRow = 0;  // the channel row the priority rule last picked, 0 none

  void Form5_Form_Load();
  void Form5_Combo11_Click(int index);
  void Form5_Combo12_Click(int index);
  void Form5_Command1_Click();
  void Form5_Command2_Click();
  // The lists and boxes an image decode has put into the model's copy of this window; the
  // priority and the priority channel are set as a pick, so that their rules run.
  void showDecodedImage();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildControls();
  bool receiveCellEmpty(int row) const;

  ImageModel& m_model;
  MessageFn m_message;
  std::function<void(TuningLabel)> m_onLabelClick;
  bool m_puttingBack = false;  // the priority-channel rule is restoring its list
};

}  // namespace q7
