// The language texts: ApplyLanguage visits the windows in their fixed order and sets each
// text of the language in force; this file holds the main window's table. A language other
// than 0 (simplified Chinese) and 1 (English) sets nothing.
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>

#include "windows/applylanguage.h"
#include "windows/Form1.h"
#include "windows/optionwindows.h"
#include "windows/qttranslations.h"

namespace q7 {
namespace {

// Holds the main window's wording as Chinese and English pairs and writes the pair member for the
// language in force into existing widgets. ApplyLanguage reads the language once and hands the
// same value to every step, first the main window and then the option windows. The steps go
// through tables that pair a widget or list index with its text, so a new caption usually means
// one more table entry. The widgets must all have been built before, since the pointers are used
// unchecked.
const Text kTitle = {"Q7310对讲机编程软件 V1.00", "Q7310 Radio Software V1.00"};
// One entry for each grid column, in column order. The doubled backslash shows as a single one.
const std::array<Text, 9> kGridHeader = {{{"信道", "CH"}, {"接收频率", "RX frequency"},
    {"亚音频", "QT/DQT"}, {"发射频率", "TX frequency"}, {"亚音频", "QT/DQT"}, {"功率", "Power"},
    {"禁发", "Forbid"}, {"宽\\窄带", "Band"}, {"扫描添加", "Scan"}}};
// The leading space belongs to the text, since a number is put in front: 15 becomes "15 S".
const Text kSecond = {" 秒", " S"};
const Text kGrade = {" 级", " Group"};
const Text kOff = {"关闭", "Off"};
const std::array<Text, 2> kOffOn = {{{"禁止", "Off"}, {"使能", "On"}}};

}  // namespace

void Form1::ApplyLanguage() {
  int language = Language();
  followQtLanguage(language);
  if (!hasWindowTexts(language)) return;
  // Windows in order: Form1, then the option windows Form2, Form4, Form5, Form6, Form7, the
  // password window FormUsePass and the about window frmAbout, each created hidden at its
  // first text, as they come.
  applyForm1Texts(language);
  applyOptionWindowTexts(*m_options, language);
}

void Form1::applyForm1Texts(int language) {
  setWindowTitle(kTitle.of(language));
  applyMenuTexts(language);
  applyGridTexts(language);
  // Only the five visible buttons are listed; the separator and the two hidden buttons get no tip.
  const std::array<std::pair<QAction*, Text>, 5> tips = {{{Buttons[kBtnNew], {"新建", "New"}},
      {Buttons[kBtnOpen], {"打开", "Open"}}, {Buttons[kBtnSave], {"保存", "Save"}},
      {Buttons[kBtnRead], {"读频", "Read frequency"}}, {Buttons[kBtnWrite], {"写频", "Write frequency"}}}};
  for (const auto& [button, text] : tips) button->setToolTip(text.of(language));
  Frame1->setTitle(Text{"机型选择", "Type selection"}.of(language));
  Frame2->setTitle(Text{"功能设置", "Function Set"}.of(language));
  Label2->setText(Text{"本软件由 q7310prog 项目开发", "Software by the q7310prog project"}.of(language));
  Check3->setText(Text{"取消操作", "Cancel operation"}.of(language));
  Check4->setText(Text{"接收时禁止VOX", "Received banned VOX"}.of(language));
  applyPanelTexts(language);
  applyListTexts(language);
}

void Form1::applyMenuTexts(int language) {
  mnuFile->setTitle(Text{"文件(&F)", "File(&F)"}.of(language));
  // The ampersand marks the access key, shown in brackets after the word. Menus are entered
  // through their menuAction, whose text is the menu's title. The count must match the entries:
  // one entry fewer would leave a null action that the loop then uses.
  const std::array<std::pair<QAction*, Text>, 21> items = {{
      {mnuNew, {"新建(&N)", "New(&N)"}}, {mnuOpen, {"打开(&O)", "Open(&O)"}},
      {mnuAssave, {"保存(&S)", "Save(&S)"}}, {mnuQuit, {"退出(&Q)", "Quit(&Q)"}},
      {mnupro->menuAction(), {"编程(&P)", "Programming(&P)"}},
      {mnureadFre, {"读频(&R)", "Read Frequency(&R)"}}, {mnuwriteFre, {"写频(&W)", "Write Frequency(&W)"}},
      {mnudtmf, {"可选功能", "Optional function "}}, {Key_enactment, {"键设定", "Keys set "}},
      {mnusetin, {"嵌入信息", "Embedded information"}}, {mnudebug, {"调试(&D)", "Debug(&D)"}},
      {mnutestfre, {"测试频率", "Debug frequency"}}, {mnuset->menuAction(), {"设置(&S)", "Settings(&S)"}},
      {mnulock, {"锁定(&L)", "Lock(&L)"}}, {mnuPass, {"密码设置", "Password Set"}},
      {mnucom, {"通信端口(&V)", "Communication port(&V)"}},
      {mnuLanguage->menuAction(), {"语言选择(&L)", "Languages(&L)"}},
      {mnuChinese, {"中文", "Chinese"}}, {mnuEnglish, {"英文", "Englist"}},
      {mnuhelp->menuAction(), {"帮助(&H)", "Help(&H)"}}, {mnuabout, {"关于", "About"}}}};
  for (const auto& [action, text] : items) action->setText(text.of(language));
  mnumainhelp->setText(Text{"帮助主题  F1", "The help topic  F1 \""}.of(language));
}

// Labels are assigned by position, so the header table has to keep the order of the grid's
// columns.
void Form1::applyGridTexts(int language) {
  QStringList header;
  for (const Text& t : kGridHeader) header << t.of(language);
  Grid1->setHorizontalHeaderLabels(header);
}

void Form1::applyPanelTexts(int language) {
  // Label9 and Label10 are hidden but are labelled with the rest. Here too the count has to match
  // the entries, or the loop would meet a null label.
  const std::array<std::pair<QLabel*, Text>, 12> labels = {{{Label3, {"频段", "Channel"}},
      {Label4, {"语言通知", "Language"}}, {Label5, {"发射超时", "Time-out"}},
      {Label1, {"发射超时预警", "Time-out Warn"}}, {Label6, {"静噪等级", "Squelch Grade"}},
      {Label7, {"省电", "Battery Save"}}, {Label8, {"提示音", "Beep"}}, {Label9, {"通讯密码", "C-Password"}},
      {Label10, {"机型", "Model"}}, {Label11, {"VOX功能", "VOX Function"}},
      {Label13, {"VOX增益电平", "VOX GBIN"}}, {Label12, {"VOX延迟时间", "VOX Delay time"}}}};
  for (const auto& [l, text] : labels) l->setText(text.of(language));
}

// Items are relabelled by index: count, order and selection of every list stay as they are.
void Form1::applyListTexts(int language) {
  // Only the first row is a word that changes; the other rows keep the texts given when the list
  // was built.
  Combo8->setItemLabel(0, kOff.of(language));
  // The number is the index into Combo5. Lists 9 and 10 are not in the table and keep their first
  // wording.
  const std::array<std::pair<int, std::array<Text, 2>>, 4> channelLists = {{
      {5, {{{"低", "Low"}, {"高", "Hight"}}}}, {6, {{{"关闭", "Off"}, {"载波", "Carrow"}}}},
      {7, {{{"窄带", "Narrow"}, {"宽带", "Wide"}}}}, {8, {{{"无", "No"}, {"有", "Have"}}}}}};
  for (const auto& [index, texts] : channelLists) {
    for (int i = 0; i < 2; ++i) Combo5[static_cast<std::size_t>(index)]->setItemLabel(i, texts[static_cast<std::size_t>(i)].of(language));
  }
  const std::array<Text, 3> prompt = {{{"关", "Off"}, {"中文", "Chinese"}, {"英文", "Englist"}}};
  for (int i = 0; i < 3; ++i) Combo2->setItemLabel(i, prompt[static_cast<std::size_t>(i)].of(language));
  // Row k - 1 shows k times 15 seconds, from 15 in the first row to 600 in the fortieth.
  for (int k = 1; k <= 40; ++k) Combo3->setItemLabel(k - 1, QString::number(k * 15) + kSecond.of(language));
  Combo4->setItemLabel(0, kOff.of(language));
  // Starts at row 1 because row 0 is the word for off; row 10 reads "10 S" in English.
  for (int k = 1; k <= 10; ++k) Combo4->setItemLabel(k, QString::number(k) + kSecond.of(language));
  // No off row here, so row and number agree from 0 on.
  for (int k = 0; k <= 9; ++k) Combo9->setItemLabel(k, QString::number(k) + kGrade.of(language));
  for (ListBox* box : {Combo6, Combo7, Combo11}) {
    for (int i = 0; i < 2; ++i) box->setItemLabel(i, kOffOn[static_cast<std::size_t>(i)].of(language));
  }
  // The remaining rows are bare numbers and read the same in both languages.
  Combo13->setItemLabel(0, kOff.of(language));
}

}  // namespace q7
