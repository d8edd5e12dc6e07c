// Main window: construction, start-up in its fixed order, shutdown writing the settings
// file, New, the lock, the port window and the language items.
#include "windows/Form1.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QTime>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "link/language.h"
#include "link/msgbox.h"
#include "link/wire.h"
#include "link/ui/FormCOM.h"
#include "link/ui/serialcontrol.h"
#include "link/ui/windowtimer.h"
#include "windows/languageoverride.h"
#include "windows/optionwindows.h"
#include "windows/parameterfile.h"

namespace q7 {
namespace {

// Builds the main window, brings it to its start state and takes it down again. The constructor
// creates the controls, the serial control, two timers and the option windows, and Form1_Form_Load
// must follow before the port window is opened, because it creates formCOM. Load takes lock, port
// and language from the settings file, and Form1_Form_Unload writes the same three back. In
// between, the menu handlers change that state in the shared ProgramState and in the widgets. A
// language change sets the model first, then the texts, then the grid cells.
constexpr int kUnloadFromControlMenu = 0;

double clockSecondsSinceMidnight() { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }

}  // namespace

Form1::Form1(ProgramState& state, Form1Services services, QWidget* parent)
    : QMainWindow(parent), m_state(state), m_services(std::move(services)), m_engine(*this) {
  setObjectName("Form1");
  // Form1_TAnMa_Click calls this function without testing it, so an empty one is replaced here by
  // the system clock.
  if (!m_services.secondsSinceMidnight) m_services.secondsSinceMidnight = clockSecondsSinceMidnight;
  buildMenus();
  buildToolbar();
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  auto* top = new QHBoxLayout();
  top->addWidget(buildFrame1(), 0, Qt::AlignTop);
  top->addWidget(buildFrame2(), 1);
  column->addLayout(top);
  buildGrid();
  column->addWidget(Grid1, 0, Qt::AlignHCenter);
  column->addWidget(buildStatusLine(central));
  setCentralWidget(central);
  buildEditors();

  MSComm1 = new SerialControl(m_services.ports, this);
  MSComm1->setOnComm([this](int event, std::span<const std::uint8_t> input) {
    m_engine.Form1_MSComm1_OnComm(event, input);
  });
  Timer1 = new WindowTimer(500, [this] { m_engine.Form1_Timer1_Timer(); }, this);
  Timer2 = new WindowTimer(200, [this] { m_engine.Form1_Timer2_Timer(); }, this);
  OptionWindowServices options;
  options.message = [this](const std::string& prompt, int style, const std::string& title) {
    return msg(prompt, style, title);
  };
  // Reads m_services at call time, so the option windows use the same clock as the main window,
  // the fallback included.
  options.secondsSinceMidnight = [this] { return m_services.secondsSinceMidnight(); };
  options.showTuningButton = [this] { Buttons[kBtnTAnMa]->setVisible(true); };
  options.setPasswordBox = [this](const QString& text) { Text2->setText(text); };
  options.engine = &m_engine;
  options.host = this;
  options.owner = this;
  m_options = std::make_unique<OptionWindows>(m_state, std::move(options));
  fixLayoutForBothLanguages();
  applyForm1Texts(0);  // the built-in texts are the Chinese ones
  setWindowTitle(kDesignTitle);
}

// The status label and the progress bar keep their room while hidden, so a transfer and the
// success blink move nothing; the label's text never widens it.
QWidget* Form1::buildStatusLine(QWidget* parent) {
  auto* line = new QWidget(parent);
  auto* status = new QHBoxLayout(line);
  status->setContentsMargins(0, 0, 0, 0);
  Label = new QLabel(line);
  Label->setObjectName("Label");
  ProgressBar1 = new QProgressBar(line);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setTextVisible(false);
  Label2 = new QLabel(line);
  Label2->setObjectName("Label2");
  for (QWidget* w : {static_cast<QWidget*>(Label), static_cast<QWidget*>(ProgressBar1)}) {
    // Ignored makes the layout disregard the size hints, so the two widgets share the width by
    // their stretch factors alone.
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Ignored);  // the line's room
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
  }
  status->addWidget(Label, 1);
  status->addWidget(ProgressBar1, 1);
  status->addWidget(Label2);
  for (QWidget* w : {static_cast<QWidget*>(Label), static_cast<QWidget*>(ProgressBar1),
                     static_cast<QWidget*>(Label2)}) {
    w->hide();
  }
  // With the vertical hints ignored as well, the layout would find no height for these two
  // widgets, so the line gets the taller of their hints as a fixed height.
  line->setFixedHeight(std::max(Label->sizeHint().height(), ProgressBar1->sizeHint().height()));
  return line;
}

// The menu bar and the two frames are laid out once for the longer texts of the two
// languages, so switching the language moves and resizes nothing (English made the window
// wider for good, and its script a pixel lower menu bar).
void Form1::fixLayoutForBothLanguages() {
  QSize frame1;
  QSize frame2;
  int menuHeight = 0;
  // Each pass sets real texts and keeps the largest hints seen so far. The window is left in the
  // last language of the loop, so the constructor sets its texts once more afterwards.
  for (int language : {kLanguageEnglish, kLanguageChinese}) {
    applyForm1Texts(language);
    frame1 = frame1.expandedTo(Frame1->sizeHint());
    frame2 = frame2.expandedTo(Frame2->sizeHint());
    menuHeight = std::max(menuHeight, menuBar()->sizeHint().height());
  }
  menuBar()->setFixedHeight(menuHeight);
  Frame1->setFixedSize(frame1);
  Frame2->setMinimumSize(frame2);  // and the rest of the window's width
  Frame2->setFixedHeight(frame2.height());
}

Form1::~Form1() = default;

// Start-up depends on its order: the grid is set up before InitDefaults writes row numbers into
// its cells, and the time-out list is filled before an entry of it is selected.
void Form1::Form1_Form_Load() {
  Form1_Grid1_Setup();
  // Without a parameter file these default values stand in. After a read error the message goes to
  // stderr and start-up continues with whatever read returned.
  ParameterValues saved;
  if (m_services.parameterFile != nullptr) {
    saved = m_services.parameterFile->read();
    if (const LinkResult& e = m_services.parameterFile->lastError()) {
      std::fprintf(stderr, "q7310prog: settings file: %s\n", e->text().c_str());
    }
  }
  // A flag other than 0 or 1 leaves the check mark as it was built.
  if (saved.lockFlag == 1) {
    mnulock->setChecked(true);
    Frame1->setEnabled(false);
    Grid1->setEnabled(false);
  } else if (saved.lockFlag == 0) {
    mnulock->setChecked(false);
  }
  m_state.ComPort = saved.comPort;
  // Created after ComPort has been taken from the settings, because the port is handed over here.
  // The language is asked through a callback, so a later switch is seen.
  formCOM = new FormCOM(*MSComm1, m_state.ComPort, this, [this] { return Language(); });
  formCOM->hide();
  QStringList timeOuts;
  // Forty entries from 15 S to 600 S; index 11, which InitDefaults selects, is k = 12 and reads
  // 180 S.
  for (int k = 1; k <= 40; ++k) timeOuts << QString::number(15 * k) + " S";
  Combo3->setListItems(timeOuts);
  // Set before the list selection so that Form1_Combo1_Click finds the band unchanged: it then
  // takes the limits but neither asks nor clears the grid.
  BandIndex() = 0;
  Combo1->setListIndex(0);
  m_state.model.Pf1Function = 10;
  InitDefaults();
  LoadLanguage(kLanguageKeyName, saved.language);
}

void Form1::InitDefaults() {
  m_state.model.setSettingsDefaults();
  const std::array<std::pair<ListBox*, int>, 10> lists = {{{Combo3, 11}, {Combo4, 0}, {Combo9, 4},
      {Combo2, 1}, {Combo6, 1}, {Combo7, 1}, {Combo11, 0}, {Combo13, 0}, {Combo12, 0}, {Combo10, 0}}};
  for (auto [box, index] : lists) box->setListIndex(index);
  Check3->setChecked(false);
  Check4->setChecked(false);
  // Channel rows count from 1 in the model and from 0 in the grid widget, hence row - 1 below.
  // Column 0 holds the number padded to two digits, so row 7 shows 07.
  for (int row = 1; row <= kChannelCount; ++row) {
    setCellText(row, 0, QString("%1").arg(row, 2, 10, QChar('0')));
    Grid1->setRowHeight(row - 1, 20);
  }
  ProgressBar1->hide();
}

// A one-shot override left by another program wins over the settings file, once.
void Form1::LoadLanguage(const char* keyName, int defaultLanguage) {
  m_state.model.Language = languageAfterOverride(keyName, defaultLanguage);
  ApplyLanguage();
}

void Form1::Form1_Form_QueryUnload(bool& cancel, int /*unloadMode*/) { cancel = false; }

void Form1::Form1_Form_Unload() {
  // A radio left in programming mode would wait for the end byte.
  if (m_engine.transferRunning() && MSComm1->isOpen()) MSComm1->write(std::span(&wire::kEnd, 1));
  if (m_services.parameterFile != nullptr) {
    // The order is lock, port, language, and Form1_Form_Load reads the same three values back.
    ParameterValues values{mnulock->isChecked() ? 1 : 0, m_state.ComPort, m_state.model.Language};
    if (LinkResult e = m_services.parameterFile->write(values)) {
      std::fprintf(stderr, "q7310prog: settings file not saved: %s\n", e->text().c_str());
    }
  }
  // Comes last because the program ends on this signal; a failed save is only reported to stderr
  // and does not hold it back.
  emit unloaded();
}

// Every close request, Quit included, passes here: QueryUnload may refuse it through cancel,
// otherwise the unload work runs before the event is accepted.
void Form1::closeEvent(QCloseEvent* event) {
  bool cancel = false;
  Form1_Form_QueryUnload(cancel, kUnloadFromControlMenu);
  if (cancel) {
    event->ignore();
    return;
  }
  Form1_Form_Unload();
  event->accept();
}

void Form1::Form1_mnuQuit_Click() { close(); }

void Form1::Form1_mnuNew_Click() {
  int answer = msg(textFor(Language(), "所有信道的数据将被清除！", "All channel data will be clear."),
                   kStyleNewImage, textFor(Language(), "警告", "Warnning"));
  // Without a message box presenter msg returns kMsgCancel, so nothing is cleared unasked.
  if (answer != kMsgCancel) Form1_ClearGrid1();
}

void Form1::Form1_mnulock_Click() {
  // The handler flips the check mark itself and derives the enabled states from it;
  // Form1_Form_Unload later saves the same mark.
  mnulock->setChecked(!mnulock->isChecked());
  bool locked = mnulock->isChecked();
  Frame1->setEnabled(!locked);
  Frame2->setEnabled(!locked);
  Grid1->setEnabled(!locked);
}

void Form1::Form1_mnucom_Click() {
  formCOM->show();
  formCOM->raise();
  formCOM->activateWindow();
}

void Form1::Form1_mnuChinese_Click() {
  // Acts only when coming from the other language, so choosing the current one rewrites nothing.
  if (Language() != 1) return;
  m_state.model.Language = 0;
  ApplyLanguage();
  // Must follow ApplyLanguage, since the cells are copied from the current item texts of the
  // editor lists.
  Form1_SetGrid1Text();
}

void Form1::Form1_mnuEnglish_Click() {
  if (Language() != 0) return;
  m_state.model.Language = 1;
  ApplyLanguage();
  Form1_SetGrid1Text();
}

}  // namespace q7
