// The language texts of the windows that follow the main window, in the order in which they
// are set: Form2, Form4, Form5, Form6, Form7, FormUsePass, frmAbout. Each window then takes
// the size its texts need in that language.
#include "windows/applylanguage.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <utility>

#include "windows/optionwindows.h"
#include "windows/windowfit.h"

namespace q7 {
namespace {

const Text kOk = {"确定", "OK"};
const Text kCancel = {"取消", "Cancel"};

// The text at position i goes to item i in place, without a Click. N must match the item count the
// window gave the list: setItemLabel skips an index beyond it, and surplus items would keep their
// old label.
template <std::size_t N>
void relabel(ListBox* box, const std::array<Text, N>& items, int language) {
  for (std::size_t i = 0; i < N; ++i) box->setItemLabel(static_cast<int>(i), items[i].of(language));
}

// The callers name both template arguments because a braced list gives nothing to deduce them
// from; with QLabel as the type a ClickLabel pointer converts too. N must equal the number of
// entries: with fewer, the rest of the array would hold null controls, which the loop
// dereferences.
template <typename Label, std::size_t N>
void setTexts(const std::array<std::pair<Label*, Text>, N>& texts, int language) {
  for (const auto& [control, text] : texts) control->setText(text.of(language));
}

const std::array<Text, 12> kKeyFunctions = {{{"自动拨号", "Automatic dial-up"}, {"OFF", "OFF"},
    {"按键锁定", "Keys lock"}, {"按键锁定及备份", "Key lock & backup"}, {"监听", "Surveillance"},
    {"监听瞬时", "Surveillance instant"}, {"扫描", "Scan"}, {"扫描+暂时删除", "Scan & Delete temporary"},
    {"照明灯开关", "Floodlight switch"}, {"取消静噪", "Cancel static noise"},
    {"瞬时取消静噪", "Instant cancel static noise"}, {"暂时删除", "Delete temporary"}}};

}  // namespace

void applyForm2Texts(Form2& w, int language) {
  w.Frame1->setTitle(Text{"发射高功率", "TX-Hight Power"}.of(language));
  w.Frame2->setTitle(Text{"发射低功率", "TX-Low Power"}.of(language));
  const Text low = {"最小", "Low"};
  const Text high = {"最大", "Hight"};
  setTexts<QLabel, 4>({{{w.Label3, low}, {w.Label6, low}, {w.Label7, high}, {w.Label8, high}}},
                      language);
  w.Command1->setText(kOk.of(language));
  fitWindowToTexts(w, Form2::kClientSize);
}

void applyForm4Texts(Form4& w, int language) {
  w.setHeaderTexts({Text{"频道", "Channel"}.of(language), Text{"接收频率", "RX Frequency"}.of(language),
                    Text{"发射频率", "TX Frequency"}.of(language)});
  w.Command1->setText(kOk.of(language));
  w.Command2->setText(kCancel.of(language));
  fitWindowToTexts(w);
}

void applyForm5Texts(Form5& w, int language) {
  w.setWindowTitle(Text{"可选功能", "Optional Function"}.of(language));
  w.Frame2->setTitle(Text{"扫描", "Scan"}.of(language));
  setTexts<QLabel, 9>({{{w.Label4, {"PTT ID", "PTT ID"}}, {w.Label11, {"复制", "Duplicate"}},
                        {w.Label14, {"优先", "Priority"}}, {w.Label15, {"优先信道", "Preferred channel"}},
                        {w.Label17, {"回扫时间A", "Retrace Time A"}}, {w.Label16, {"回扫时间B", "Retrace Time B"}},
                        {w.Label18, {"返回信道", "Return channel"}},
                        {w.Label19, {"扫描接收恢复延时时间(秒)", "Scan receive delay time(S)"}},
                        {w.Label20, {"扫描发射恢复延时时间(秒)", "Scan launch delay time(S)"}}}},
                      language);
  w.Command1->setText(kOk.of(language));
  w.Command2->setText(kCancel.of(language));
  relabel<3>(w.Combo4, {{{"发射开始", "Launch Start"}, {"发射结束", "Launch End"}, {"两者", "Both"}}},
             language);
  relabel<2>(w.Combo10, {{{"禁止", "Off"}, {"使能", "On"}}}, language);
  relabel<3>(w.Combo11, {{{"无", "No"}, {"固定", "Fixed"}, {"选定", "Selected"}}}, language);
  w.Combo13->setItemLabel(0, Text{"空", "Empty"}.of(language));
  w.Combo14->setItemLabel(0, Text{"空", "Empty"}.of(language));
  relabel<4>(w.Combo15, {{{"选定", "Selected"}, {"选定+当前", "Selected+Current"}, {"优先", "priority"},
                          {"优先+当前", "priority+Current"}}},
             language);
  fitWindowToTexts(w, Form5::kClientSize);
}

void applyForm6Texts(Form6& w, int language) {
  w.setWindowTitle(Text{"键设定", "Keys Set"}.of(language));
  w.Command1->setText(kOk.of(language));
  w.Command2->setText(kCancel.of(language));
  relabel(w.Combo1, kKeyFunctions, language);
  relabel(w.Combo2, kKeyFunctions, language);
  fitWindowToTexts(w);
}

void applyForm7Texts(Form7& w, int language) {
  w.setWindowTitle(Text{"嵌入信息", "Embedded Information"}.of(language));
  w.Command1->setText(kOk.of(language));
  w.Command2->setText(kCancel.of(language));
  fitWindowToTexts(w);
}

void applyFormUsePassTexts(FormUsePass& w, int language) {
  setTexts<QLabel, 3>({{{w.Label1, {"原始通讯密码:", "Old Password:"}},
                        {w.Label2, {"新通讯密码:", "New Password:"}},
                        {w.Label3, {"确认新通讯密码:", "Confirm Password:"}}}},
                      language);
  w.Command2->setText(kCancel.of(language));
  w.Command3->setText(Text{"生成新密码", "Create New Password"}.of(language));
  fitWindowToTexts(w);
}

void applyAboutTexts(frmAbout& w, int language) {
  setTexts<QLabel, 4>(
      {{{w.lblTitle, {"Q7310对讲机编程软件", "Q7310 Radio Software "}},
        {w.lblVersion, {"简体中文版 V1.00", "English version V1.00"}},
        {w.Label2, {"发布：2012.10", "Issue：2012.10"}},
        {w.lblDescription, {"q7310prog 项目开发的 Q7310 对讲机编程工具",
                            "Q7310 radio programming tool by the q7310prog project"}}}},
      language);
  w.cmdOK->setText(kOk.of(language));
  fitWindowToTexts(w);
}

// A window that does not exist yet is created here, at its first text.
void applyOptionWindowTexts(OptionWindows& windows, int language) {
  // Tested first because the accessors below create missing windows: with `language` 2 no window
  // is created and no text changes.
  if (language != 0 && language != 1) return;
  applyForm2Texts(windows.form2(), language);
  applyForm4Texts(windows.form4(), language);
  // Creating Form5 runs its load step, so its priority rule can show a message at this point,
  // before the labels are set.
  applyForm5Texts(windows.form5(), language);
  applyForm6Texts(windows.form6(), language);
  applyForm7Texts(windows.form7(), language);
  applyFormUsePassTexts(windows.formUsePass(), language);
  applyAboutTexts(windows.about(), language);
}

}  // namespace q7
