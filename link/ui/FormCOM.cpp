// Port window: probe, reopen, pick, hide on close.
#include "link/ui/FormCOM.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <algorithm>

#include "link/language.h"
#include "link/transfer.h"
#include "link/ui/serialcontrol.h"

namespace q7 {
namespace {

// The window offers one radio button per port number and keeps the shared SerialControl on the
// chosen port. On construction it opens every port in turn to see which exist, then reopens the
// saved one or the only one found. A click stores the number in the caller's variable, reopens the
// control and refreshes the permission line. Closing the window merely hides it, so the port stays
// as it was.
constexpr int kTwipsPerPixel = 15;
constexpr int kWidthTwips = 5145;
constexpr int kHeightTwips = 3000;
constexpr int kColumns = 5;
constexpr int kUnloadFromControlMenu = 0;

// The room of a device path on its button: that of the widest default path, so that a port
// mapped to a long path (/dev/serial/by-id/...) keeps the window at its usual width.
int pathRoom(const QFontMetrics& metrics) {
  ComPortMap defaults = ComPortMap::defaults();
  int room = 0;
  for (int n = kFirstComPort; n <= kLastComPort; ++n) {
    room = std::max(room, metrics.horizontalAdvance(QString::fromStdString(defaults.device(n))));
  }
  return room;
}

// The button text: the port, and under it its device path, shortened in the middle when it
// needs more room than a default path ("-" for a port without a device).
QString buttonText(int port, const QString& device, const QFontMetrics& metrics) {
  QString path = device.isEmpty() ? QString("-") : device;
  return QString("COM%1\n%2").arg(port).arg(metrics.elidedText(path, Qt::ElideMiddle, pathRoom(metrics)));
}

}  // namespace

FormCOM::FormCOM(SerialControl& control, int& comPort, QWidget* owner,
                 std::function<int()> language)
    : QWidget(owner, Qt::Window),
      m_control(control),
      m_comPort(comPort),
      m_language(std::move(language)) {
  setObjectName("FormCOM");
  setWindowTitle("Com");
  auto* grid = new QGridLayout(this);
  auto* group = new QButtonGroup(this);
  for (int i = 0; i < kLastComPort; ++i) {
    QString device = QString::fromStdString(control.deviceOf(i + 1));
    auto* b = new QRadioButton(this);
    b->setObjectName(QString("OptionCOM_%1").arg(i));
    b->setText(buttonText(i + 1, device, b->fontMetrics()));
    b->setToolTip(device);
    group->addButton(b, i);
    grid->addWidget(b, i / kColumns, i % kColumns);
    connect(b, &QRadioButton::clicked, this, [this, i] { FormCOM_OptionCOM_Click(i); });
    OptionCOM[static_cast<std::size_t>(i)] = b;
  }
  LabelPermission = new QLabel(this);
  LabelPermission->setObjectName("LabelPermission");
  LabelPermission->setWordWrap(true);
  LabelPermission->hide();
  grid->addWidget(LabelPermission, kLastComPort / kColumns, 0, 1, kColumns);
  FormCOM_Form_Load();
}

void FormCOM::openPort(int port) {
  m_control.close();
  m_control.setCommPort(port);
  // The result is not passed on; callers ask isOpen.
  m_control.open();
}

void FormCOM::FormCOM_Form_Load() {
  int found = 0;
  int first = 0;
  for (int n = kFirstComPort; n <= kLastComPort; ++n) {
    openPort(n);
    bool present = m_control.isOpen();
    OptionCOM[static_cast<std::size_t>(n - 1)]->setEnabled(present);
    // The count rises only for a port that opened. With COM3 and COM5, `first` stays 3 but is not
    // used, because `found` ends at 2; without a saved port, none is then opened.
    if (present && ++found == 1) first = n;
    m_control.close();
  }
  // The range is tested before the array is indexed, since the caller's number may lie outside it.
  bool saved = m_comPort >= kFirstComPort && m_comPort <= kLastComPort &&
               OptionCOM[static_cast<std::size_t>(m_comPort - 1)]->isEnabled();
  if (saved) {
    OptionCOM[static_cast<std::size_t>(m_comPort - 1)]->setChecked(true);
    openPort(m_comPort);
  } else if (found == 1) {
    m_comPort = first;
    openPort(m_comPort);
  }
  // The window grows where the device paths need more room than the classic size.
  QSize classic(kWidthTwips / kTwipsPerPixel, kHeightTwips / kTwipsPerPixel);
  // The classic size is 5145 / 15 by 3000 / 15, or 343 by 200 pixels; each dimension grows on its
  // own.
  resize(classic.expandedTo(sizeHint()));
}

void FormCOM::FormCOM_OptionCOM_Click(int index) {
  m_comPort = index + 1;
  openPort(m_comPort);
  showPermissionLine();
}

void FormCOM::showEvent(QShowEvent* event) {
  // Worked out anew at each showing, as the language or the port's state may have changed while
  // hidden.
  showPermissionLine();
  QWidget::showEvent(event);
}

void FormCOM::showPermissionLine() {
  std::string device = m_control.isOpen() ? std::string() : m_control.deniedDevice(m_comPort);
  // Calling an empty std::function throws, so English stands in when no language source was given.
  int language = m_language ? m_language() : kLanguageEnglish;
  LabelPermission->setText(QString::fromStdString(permissionText(language, device)));
  LabelPermission->setVisible(!device.empty());
}

void FormCOM::FormCOM_Form_QueryUnload(bool& cancel, int unloadMode) {
  if (unloadMode == kUnloadFromControlMenu) {
    hide();
    cancel = true;
  }
}

void FormCOM::closeEvent(QCloseEvent* event) {
  bool cancel = false;
  // Every Qt close event is passed on as a control-menu close, so it is ignored and the window
  // lives on hidden.
  FormCOM_Form_QueryUnload(cancel, kUnloadFromControlMenu);
  if (cancel) event->ignore();
  else event->accept();
}

}  // namespace q7
