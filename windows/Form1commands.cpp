// The main window's commands that reach outside it: the toolbar, the ".DAT" file Open and
// Save, the transfer engine's host interface, and the display of a decoded image.
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QToolBar>
#include <cmath>
#include <sys/stat.h>

#include "link/decoder.h"
#include "link/encoder.h"
#include "link/imagefile.h"
#include "link/language.h"
#include "link/msgbox.h"
#include "link/ui/serialcontrol.h"
#include "link/ui/windowtimer.h"
#include "windows/filechooser.h"
#include "windows/Form1.h"
#include "windows/optionwindows.h"

namespace q7 {
namespace {

constexpr double kDoubleClickSeconds = 1.0;

std::string datFilter() { return std::string(kApplicationTitle) + "(*.DAT)"; }

bool fileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

int Form1::msg(const std::string& prompt, int style, std::string title) {
  if (m_services.msgBox == nullptr) return kMsgCancel;
  return MsgBoxEx(*m_services.msgBox, Language(), prompt, style, title);
}

// ---- Toolbar -------------------------------------------------------------------------------

void Form1::Form1_Toolbar1_ButtonClick(QAction* button) {
  QString key = button->data().toString();
  if (key == "new") Form1_mnuNew_Click();
  else if (key == "open") Form1_mnuOpen_Click();
  else if (key == "save") Form1_mnuAssave_Click();
  else if (key == "read") Form1_mnureadFre_Click();
  else if (key == "write") Form1_mnuwriteFre_Click();
  else if (key == "TAnMa") Form1_TAnMa_Click();
}

// Two clicks within a second leave the power-tuning mode; a single click only records its
// time, rounded to the second.
void Form1::Form1_TAnMa_Click() {
  double now = m_services.secondsSinceMidnight();
  if (TanMaClickTime != 0 && now < TanMaClickTime + kDoubleClickSeconds) {
    TanMaClickTime = 0;
    m_state.tuning = TuningSequence{};
    m_state.model.DebugUnlocked = 0;
    Buttons[kBtnTAnMa]->setVisible(false);
    m_options->tuningEnded();
    return;
  }
  TanMaClickTime = static_cast<std::int32_t>(std::lround(now));
}

// ---- Image files ---------------------------------------------------------------------------

void Form1::Form1_mnuOpen_Click() {
  if (m_services.fileChooser == nullptr) return;
  std::optional<std::string> name = m_services.fileChooser->ShowOpen(datFilter());
  if (!name || name->empty()) return;
  DatReadResult file = readDatFile(*name);
  if (file.fault == DatFault::unreadable) return;
  if (file.fault != DatFault::none) {
    msg(textFor(Language(), "文件类型不对，无法打开。", "Document type not to open."), kStyleOk);
    return;
  }
  decodeImage(file.imageHex);
}

bool Form1::confirmOverwrite(const std::string& path) {
  if (!fileExists(path)) return true;
  int answer = msg(textFor(Language(), "该文件已存在，是否覆盖？", "This file already exists, whether to cover?"),
                   kStyleYesNoQuestion);
  return answer != kMsgNo;
}

void Form1::Form1_mnuAssave_Click() {
  if (m_services.fileChooser == nullptr) return;
  std::optional<std::string> name;
  do {
    name = m_services.fileChooser->ShowSave(datFilter());
    if (!name || name->empty()) return;
  } while (!confirmOverwrite(*name));
  if (writeDatFile(*name, EncodeImage(m_state.model))) {
    msg(textFor(Language(), "保存文件失败！", "Failed to save the file!"), kStyleCritical);
    return;
  }
  setWindowTitle(QString(kApplicationTitle) + "-" + QString::fromStdString(*name));
}

// ---- The decoded image in the window -------------------------------------------------------

void Form1::showDecodedImage() {
  const Form1Values& v = m_state.model.Form1;
  for (int row = 1; row <= kChannelCount; ++row) {
    for (int column = 0; column <= 8; ++column) {
      Grid1->item(row - 1, column)->setText(QString::fromStdString(v.Grid1[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]));
    }
  }
  // BandIndex already holds the decoded band, so the band list only takes its limits.
  Combo1->setListIndex(v.Combo1);
  const std::array<std::pair<ListBox*, int>, 9> lists = {{{Combo2, v.Combo2}, {Combo3, v.Combo3},
      {Combo4, v.Combo4}, {Combo9, v.Combo9}, {Combo6, v.Combo6}, {Combo7, v.Combo7},
      {Combo11, v.Combo11}, {Combo13, v.Combo13}, {Combo12, v.Combo12}}};
  for (auto [box, index] : lists) box->setListIndex(index);
  Check3->setChecked(v.Check3 == 1);
  Check4->setChecked(v.Check4 == 1);
  Text2->setText(QString::fromStdString(v.Text2));
  m_options->showDecodedImage();
}

// ---- Transfer host -------------------------------------------------------------------------

// Asked when a transfer starts: a port whose line went away (a USB adaptor pulled and
// plugged back) is opened again before it counts as not open.
bool Form1::portIsOpen() { return MSComm1->reopenAfterHangUp(); }

void Form1::writeToPort(std::span<const std::uint8_t> bytes) { MSComm1->write(bytes); }

std::string Form1::encodeImage() { return EncodeImage(m_state.model); }

void Form1::decodeImage(const std::string& hex) {
  if (DecodeImage(hex, m_state.model) != DecodeFault::none) return;
  showDecodedImage();
}

void Form1::setTransferControlsEnabled(bool enabled) {
  Toolbar1->setEnabled(enabled);
  setMenuEnabled(mnupro, enabled);
  Buttons[kBtnRead]->setEnabled(enabled);
  Buttons[kBtnWrite]->setEnabled(enabled);
}

void Form1::enableBandFrameAndFocus() {
  Frame1->setEnabled(true);
  Combo1->setFocus(Qt::OtherFocusReason);
}

void Form1::setStatusText(const std::string& text) { Label->setText(QString::fromStdString(text)); }
void Form1::setStatusVisible(bool visible) { Label->setVisible(visible); }
bool Form1::statusVisible() { return !Label->isHidden(); }

void Form1::showProgress(int minimum, int maximum, int value) {
  ProgressBar1->setRange(minimum, maximum);
  ProgressBar1->setValue(value);
  ProgressBar1->show();
}

void Form1::setProgressValue(int value) { ProgressBar1->setValue(value); }
void Form1::hideProgress() { ProgressBar1->hide(); }
void Form1::setTimer1Enabled(bool enabled) { Timer1->setEnabled(enabled); }
void Form1::setTimer2Enabled(bool enabled) { Timer2->setEnabled(enabled); }
int Form1::messageBox(const std::string& prompt, int style) { return msg(prompt, style); }

// The radio holds the new password now; a later save or write carries it.
void Form1::passwordChanged(const std::string& password) { m_state.model.CommPassword = password; }

std::string Form1::deniedDevice() { return MSComm1->deniedDevice(m_state.ComPort); }

}  // namespace q7
