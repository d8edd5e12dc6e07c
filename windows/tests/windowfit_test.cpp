// The windows the main window opens show their texts whole in the language they show: opened
// in Chinese, switched to English and back, no label, button or list item is wider than its
// control, whether the window was open during the switch or not. The power-tuning window has
// its design client size in both languages.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTest>
#include <gtest/gtest.h>

#include "windows/optionwindows.h"
#include "windows/tests/support/formfixture.h"

namespace q7 {
namespace {

using q7test::FormFixture;

// Room for a button's text: the style's contents rectangle, less the check mark of a check
// box or radio button.
int buttonTextRoom(const QAbstractButton& b) {
  QStyleOptionButton opt;
  opt.initFrom(&b);
  QStyle::SubElement room = QStyle::SE_PushButtonContents;
  if (b.inherits("QCheckBox")) room = QStyle::SE_CheckBoxContents;
  if (b.inherits("QRadioButton")) room = QStyle::SE_RadioButtonContents;
  return b.style()->subElementRect(room, &opt, &b).width();
}

int listTextRoom(const QComboBox& box) {
  QStyleOptionComboBox opt;
  opt.initFrom(&box);
  opt.editable = box.isEditable();
  return box.style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, &box).width();
}

// Every text of the window's visible controls that is wider than its room, named.
std::vector<std::string> cutTexts(QWidget& window) {
  std::vector<std::string> cut;
  auto check = [&](const QWidget* w, const QString& shown, int room) {
    int need = w->fontMetrics().horizontalAdvance(shown);
    if (!shown.isEmpty() && need > room) {
      cut.push_back(w->objectName().toStdString() + " \"" + shown.toStdString() + "\" needs " +
                    std::to_string(need) + " px, has " + std::to_string(room));
    }
  };
  for (QLabel* l : window.findChildren<QLabel*>()) {
    if (!l->isVisibleTo(&window) || l->wordWrap()) continue;
    check(l, l->text(), l->contentsRect().width() - 2 * l->margin());
  }
  for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
    if (b->isVisibleTo(&window)) check(b, QString(b->text()).remove('&'), buttonTextRoom(*b));
  }
  for (QComboBox* box : window.findChildren<QComboBox*>()) {
    if (!box->isVisibleTo(&window)) continue;
    for (int i = 0; i < box->count(); ++i) check(box, box->itemText(i), listTextRoom(*box));
  }
  return cut;
}

struct Fitted : ::testing::Test {
  FormFixture f{std::vector<std::uint8_t>{0, 0, 0}};
  OptionWindows& o() { return f.form->optionWindows(); }
  void SetUp() override { f.load(); }

  // Each window with the menu item that opens it.
  std::vector<std::pair<QWidget*, QAction*>> windows() {
    Form1& w = *f.form;
    return {{&o().form2(), w.mnudebug},      {&o().form4(), w.mnutestfre},
            {&o().form5(), w.mnudtmf},       {&o().form6(), w.Key_enactment},
            {&o().form7(), w.mnusetin},      {&o().formUsePass(), w.mnuPass},
            {&o().about(), w.mnuabout}};
  }
  void expectAllFit(const char* when) {
    for (auto [window, item] : windows()) {
      bool wasOpen = window->isVisible();
      item->trigger();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(window)) << when;
      QApplication::processEvents();
      for (const std::string& c : cutTexts(*window)) ADD_FAILURE() << when << ": " << c;
      if (!wasOpen) window->hide();
    }
  }
};

// Each window open during the switches, then each opened only after them.
TEST_F(Fitted, TextsFitAfterSwitchingToEnglishAndBack) {
  for (bool openDuringSwitch : {true, false}) {
    const std::string how = openDuringSwitch ? ", open during the switch" : ", opened after the switch";
    expectAllFit(("Chinese" + how).c_str());
    for (auto [window, item] : windows()) {
      if (openDuringSwitch) item->trigger();
      else window->hide();
    }
    f.form->mnuEnglish->trigger();
    expectAllFit(("English" + how).c_str());
    f.form->mnuChinese->trigger();
    expectAllFit(("Chinese again" + how).c_str());
  }
}

TEST_F(Fitted, ThePowerWindowHasItsDesignClientArea) {
  Form2& x = o().form2();
  for (QAction* language : {f.form->mnuChinese, f.form->mnuEnglish, f.form->mnuChinese}) {
    language->trigger();
    f.form->mnudebug->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&x));
    QApplication::processEvents();
    EXPECT_EQ(x.size(), QSize(365, 242)) << language->text().toStdString();
    // The sliders have the window's width, not the 90 px of 256 values a squeezed window gave.
    EXPECT_GT(x.Slider1->width(), x.width() / 2);
    EXPECT_EQ(x.Slider3->width(), x.Slider1->width());
  }
}

}  // namespace
}  // namespace q7
