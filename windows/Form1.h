// The main window Form1: menus, toolbar, the band frame, the radio-wide settings panel, the
// channel grid with its in-cell editors, the status line and the controls the radio transfer
// and the file commands use. It is the start-up window; closing it ends the program.
//
// The window binds to the program's image model: every cell and list the user edits writes
// the model at once (so EncodeImage reads what is on the screen), and after an image has been
// decoded into the model the window shows it again, selecting lists from code so that their
// rules run. It is the transfer engine's host.
//
// The handlers keep the window's design names (Form1_<control>_<event>); the code is spread
// over Form1.cpp (start-up, shutdown, menus, lock, language), Form1layout.cpp (the controls),
// Form1grid.cpp (grid, editors, band list), Form1commands.cpp (toolbar, files, transfer host)
// and Form1texts.cpp (the language texts).
#pragma once
#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

#include "link/comports.h"
#include "link/transfer.h"
#include "windows/compat.h"
#include "windows/programstate.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QToolBar;

namespace q7 {

class FileChooser;
class FormCOM;
class MsgBoxPresenter;
class OptionWindows;
class ParameterFile;
class SerialControl;
class WindowTimer;

// What the program hands the main window; tests pass scripted answerers and a fake clock.
struct Form1Services {
  MsgBoxPresenter* msgBox = nullptr;
  FileChooser* fileChooser = nullptr;
  ParameterFile* parameterFile = nullptr;
  ComPortMap ports = ComPortMap::defaults();
  // The clock's time of day in seconds since midnight, with fractions.
  std::function<double()> secondsSinceMidnight;
};

// Toolbar buttons by index (1-based, as the toolbar numbers them).
enum ToolbarButton { kBtnNew = 1, kBtnOpen, kBtnSave, kBtnSeparator, kBtnRead, kBtnWrite,
                     kBtnTAnMa, kBtnLogin, kToolbarButtons = kBtnLogin };

inline constexpr char kDesignTitle[] = "PD-318 Radio Software";
inline constexpr char kLanguageKeyName[] = "KN-42";

class Form1 : public QMainWindow, public TransferHost {
  Q_OBJECT
 public:
  Form1(ProgramState& state, Form1Services services, QWidget* parent = nullptr);
  ~Form1() override;

  // ---- Controls ----
  QToolBar* Toolbar1 = nullptr;
  std::array<QAction*, kToolbarButtons + 1> Buttons{};  // [1..8]
  QList<QIcon> ImageList1;
  QGroupBox* Frame1 = nullptr;
  QLabel* Label3 = nullptr;
  ListBox* Combo1 = nullptr;
  QLabel* Label10 = nullptr;
  ListBox* Combo10 = nullptr;
  QLabel* Label9 = nullptr;
  TextBox* Text2 = nullptr;
  QLabel* Picture1 = nullptr;
  QGroupBox* Frame2 = nullptr;
  QLabel *Label5 = nullptr, *Label1 = nullptr, *Label6 = nullptr, *Label4 = nullptr,
         *Label7 = nullptr, *Label8 = nullptr, *Label11 = nullptr, *Label13 = nullptr,
         *Label12 = nullptr;
  ListBox *Combo3 = nullptr, *Combo4 = nullptr, *Combo9 = nullptr, *Combo2 = nullptr,
          *Combo6 = nullptr, *Combo7 = nullptr, *Combo11 = nullptr, *Combo13 = nullptr,
          *Combo12 = nullptr;
  QCheckBox *Check3 = nullptr, *Check4 = nullptr;
  GridControl* Grid1 = nullptr;
  TextBox* Text1 = nullptr;
  ListBox* Combo8 = nullptr;
  std::array<ListBox*, 11> Combo5{};  // [5..10]
  QLabel* Label = nullptr;            // status line of a transfer
  QProgressBar* ProgressBar1 = nullptr;
  QLabel* Label2 = nullptr;           // maker line, never shown
  SerialControl* MSComm1 = nullptr;
  WindowTimer* Timer1 = nullptr;
  WindowTimer* Timer2 = nullptr;
  FormCOM* formCOM = nullptr;

  QMenu *mnuFile = nullptr, *mnupro = nullptr, *mnuset = nullptr, *mnuLanguage = nullptr,
        *mnuhelp = nullptr;
  QAction *mnuNew = nullptr, *mnuOpen = nullptr, *mnuAssave = nullptr, *mnuQuit = nullptr,
          *mnureadFre = nullptr, *mnuwriteFre = nullptr, *mnudtmf = nullptr,
          *Key_enactment = nullptr, *mnusetin = nullptr, *mnudebug = nullptr,
          *mnutestfre = nullptr, *mnulock = nullptr, *mnuPass = nullptr, *mnucom = nullptr,
          *mnuChinese = nullptr, *mnuEnglish = nullptr, *mnumainhelp = nullptr,
          *mnuabout = nullptr;

  // ---- Fields ----
  int EditRow = 0;
  int EditCol = 0;
  bool GridClickArmed = false;
  std::int32_t TanMaClickTime = 0;

  // The message box and the file dialog, where they need the window as their owner.
  void setDialogs(MsgBoxPresenter* msgBox, FileChooser* fileChooser) {
    m_services.msgBox = msgBox;
    m_services.fileChooser = fileChooser;
  }
  ProgramState& state() { return m_state; }
  ImageModel& model() { return m_state.model; }
  int Language() const { return m_state.model.Language; }
  int& BandIndex() { return m_state.model.Form1.BandIndex; }
  TransferEngine& engine() { return m_engine; }
  // The option windows, the password window and the about window.
  OptionWindows& optionWindows() { return *m_options; }

  // ---- Start-up, shutdown, menus (Form1.cpp) ----
  void Form1_Form_Load();
  void InitDefaults();
  void LoadLanguage(const char* keyName, int defaultLanguage);
  void Form1_Form_QueryUnload(bool& cancel, int unloadMode);
  void Form1_Form_Unload();
  void Form1_mnuNew_Click();
  void Form1_mnuQuit_Click();
  void Form1_mnulock_Click();
  void Form1_mnucom_Click();
  void Form1_mnuChinese_Click();
  void Form1_mnuEnglish_Click();
  void Form1_mnureadFre_Click() { m_engine.Form1_mnureadFre_Click(); }
  void Form1_mnuwriteFre_Click() { m_engine.Form1_mnuwriteFre_Click(); }

  // ---- Texts (Form1texts.cpp) ----
  // Sets the texts of every window for Language 0 or 1; nothing for other values.
  void ApplyLanguage();
  void applyForm1Texts(int language);

  // ---- Grid and editors (Form1grid.cpp) ----
  QString cellText(int row, int column) const;
  void setCellText(int row, int column, const QString& text);
  void Form1_SetGrid1Text();
  void Form1_ClearGrid1();
  void Form1_ClearNO(int row);
  void Form1_ClearGrid();
  void Form1_Text1_LostFocus();
  void Form1_Grid1_MouseDown(Qt::MouseButton button);
  void Form1_Grid1_KeyPress(int keyAscii);
  void Form1_Grid1_Click();
  int Form1_Text1_KeyPress(int keyAscii);
  void Form1_Combo8_Click(int index);
  int Form1_Combo8_KeyPress(int keyAscii);
  void Form1_Combo8_LostFocus();
  void Form1_Combo5_Click(int index, int listIndex);
  void Form1_Combo5_LostFocus(int index);
  void Form1_Combo1_DropDown();
  void Form1_Combo1_Click();

  // ---- Toolbar, files, image (Form1commands.cpp) ----
  void Form1_Toolbar1_ButtonClick(QAction* button);
  void Form1_mnuOpen_Click();
  void Form1_mnuAssave_Click();
  // Shows the model in the window after an image has been decoded into it.
  void showDecodedImage();

  // ---- TransferHost ----
  bool portIsOpen() override;
  void writeToPort(std::span<const std::uint8_t> bytes) override;
  int language() override { return Language(); }
  bool debugUnlocked() override { return m_state.model.DebugUnlocked != 0; }
  std::string encodeImage() override;
  void decodeImage(const std::string& hex) override;
  void setTransferControlsEnabled(bool enabled) override;
  void enableBandFrameAndFocus() override;
  void setStatusText(const std::string& text) override;
  void setStatusVisible(bool visible) override;
  bool statusVisible() override;
  void showProgress(int minimum, int maximum, int value) override;
  void setProgressValue(int value) override;
  void hideProgress() override;
  void setTimer1Enabled(bool enabled) override;
  void setTimer2Enabled(bool enabled) override;
  int messageBox(const std::string& prompt, int style) override;
  void passwordChanged(const std::string& password) override;
  std::string deniedDevice() override;

 signals:
  // The window has been unloaded: the program ends.
  void unloaded();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Form1layout.cpp
  void buildMenus();
  void buildToolbar();
  QWidget* buildFrame1();
  QWidget* buildFrame2();
  void buildGrid();
  QWidget* buildStatusLine(QWidget* parent);
  void fixLayoutForBothLanguages();
  void buildEditors();
  void wireSettingsPanel();
  void Form1_Grid1_Setup();
  // Form1grid.cpp
  void openFrequencyEditor(int row, int column);
  void openSquelchEditor(int row, int column);
  void openListEditor(int row, int column);
  void fillNewChannel(int row, const QString& frequency);
  void setBandLimits(int index);
  // Form1commands.cpp
  void Form1_TAnMa_Click();
  int msg(const std::string& prompt, int style, std::string title = {});
  bool confirmOverwrite(const std::string& path);
  // Form1texts.cpp
  void applyMenuTexts(int language);
  void applyGridTexts(int language);
  void applyPanelTexts(int language);
  void applyListTexts(int language);

  ProgramState& m_state;
  Form1Services m_services;
  TransferEngine m_engine;
  std::unique_ptr<OptionWindows> m_options;
};

}  // namespace q7
