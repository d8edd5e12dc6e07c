// The option windows in the running tool: the priority rules and their messages, the
// resume-delay scroll bars, the power-tuning gesture on the fixture's clock, the side-key and
// embedded-text rules, the test-frequency raster, and the language switch over every window.
#include "windows/applylanguage.h"
#include "windows/optionwindows.h"
#include "support/formfixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QAction>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace q7 {
namespace {

using q7test::FormFixture;

// Refusal of the fixed rule when no channel has a frequency.
const char kFixedMsg[] = "当设定为‘固定’时信道不可为空，请重设！";
// Refusal of an empty channel picked while the fixed rule is in force.
const char kEmptyChannelMsg[] = "不可选择空信道，请重新选择！";

// Starts each test with a loaded main window, and reaches the option windows through it, so they
// all work on the same model, f.state.model.
struct Loaded : ::testing::Test {
  FormFixture f;
  OptionWindows& w() { return f.form->optionWindows(); }
  void SetUp() override { f.load(); }
  // Rows count from 1 in the grid but from 0 in the channel list, so row 4 is list index 3.
  void setRx(int row, const char* mhz) { f.form->setCellText(row, 1, mhz); }
  // A user's pick in a list.
  static void pick(ListBox* box, int index) {
    // Changing the index from code does not send activated, which Qt keeps for a user's choice, so
    // it is emitted by hand to run the handlers.
    box->setCurrentIndex(index);
    emit box->activated(index);
  }
};

TEST_F(Loaded, EveryWindowExistsAfterStartUpHidden) {
  for (QWidget* x : std::initializer_list<QWidget*>{&w().form2(), &w().form4(), &w().form5(),
                                                    &w().form6(), &w().form7(), &w().formUsePass(),
                                                    &w().about()}) {
    EXPECT_FALSE(x->isVisible()) << x->objectName().toStdString();
  }
  EXPECT_EQ(w().form5().windowTitle(), QString::fromUtf8("可选功能"));
}

TEST_F(Loaded, FixedPriorityTakesTheFirstChannelWithAFrequency) {
  setRx(4, "435.00000");
  setRx(9, "436.00000");
  Form5& x = w().form5();
  // Rows 4 and 9 have a frequency and the lower one wins: the list shows index 3, while
  // PriorityChannelRow holds the grid row, 4.
  pick(x.Combo11, 1);
  EXPECT_EQ(x.Combo12->listIndex(), 3);
  EXPECT_EQ(x.PriorityChannelRow, 4);
  EXPECT_TRUE(f.msgBox.shown.empty());
  pick(x.Combo12, 0);  // empty channel: refused, back to the rule's channel
  ASSERT_EQ(f.msgBox.shown.size(), 1u);
  EXPECT_EQ(f.msgBox.shown[0].prompt, kEmptyChannelMsg);
  EXPECT_EQ(f.msgBox.shown[0].title, "5184A");
  EXPECT_EQ(x.Combo12->listIndex(), 3);
  pick(x.Combo12, 8);  // a channel with a frequency is accepted and changes no row
  EXPECT_EQ(x.Combo12->listIndex(), 8);
  EXPECT_EQ(x.PriorityChannelRow, 4);
  pick(x.Combo12, 1);
  EXPECT_EQ(x.Combo12->listIndex(), 3);  // the rule's channel, not the one selected before
  EXPECT_EQ(f.msgBox.shown.size(), 2u);  // putting back asks nothing more
}

TEST_F(Loaded, FixedPriorityWithoutChannelsIsRefused) {
  // Set to English to show that the message and its title stay Chinese while the button label is
  // "OK".
  f.state.model.Language = 1;
  Form5& x = w().form5();
  pick(x.Combo11, 1);
  ASSERT_EQ(f.msgBox.shown.size(), 1u);
  EXPECT_EQ(f.msgBox.shown[0].prompt, kFixedMsg);  // Chinese whatever the language
  EXPECT_EQ(f.msgBox.shown[0].title, "提示");
  EXPECT_EQ(f.msgBox.shown[0].labels[kMsgOk], "OK");
  // The refused rule is taken back to the first entry.
  EXPECT_EQ(x.Combo11->listIndex(), 0);
}

TEST_F(Loaded, OtherPrioritiesAcceptAnyChannelAndOkStoresTheOptions) {
  Form5& x = w().form5();
  pick(x.Combo11, 2);
  // All channels are empty here, so acceptance of index 15 shows that the empty-channel check
  // belongs to the fixed rule.
  pick(x.Combo12, 15);
  pick(x.Combo13, 0);
  EXPECT_TRUE(f.msgBox.shown.empty());
  // Kept to show that OK leaves an option that was not edited as it was.
  std::string dtmf9 = f.state.model.OptionText[9];
  x.Command2->click();  // Cancel keeps the controls, stores nothing
  EXPECT_EQ(f.state.model.OptionText[12], "1");
  EXPECT_EQ(x.Combo12->listIndex(), 15);
  x.Command1->click();
  EXPECT_EQ(f.state.model.OptionText[11], "2");
  // The channel is stored as its number, index 15 plus 1, whereas the neighbouring options store
  // the list index itself.
  EXPECT_EQ(f.state.model.OptionText[12], "16");
  EXPECT_EQ(f.state.model.OptionText[13], "0");
  EXPECT_EQ(f.state.model.OptionText[9], dtmf9);
  EXPECT_FALSE(x.isVisible());
}

TEST_F(Loaded, ScrollBarsWriteTheResumeDelays) {
  Form5& x = w().form5();
  x.Text5->setText("77");
  // The bar steps from its own position and not from the typed text, so the result is 1 rather
  // than 78.
  x.VScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(x.Text5->text(), "1");
  // Qt limits the value to the bar's maximum, so 1000 arrives as 300.
  x.VScroll2->setValue(1000);
  EXPECT_EQ(x.Text6->text(), "300");
  x.Text5->setText("abc");  // any typed text is kept
  x.Command1->click();
  EXPECT_EQ(f.state.model.OptionText[19], "abc");
  EXPECT_EQ(f.state.model.OptionText[20], "300");
}

TEST_F(Loaded, TuningGestureUnlocksWithinFiveSeconds) {
  struct Click {
    // A pointer to member, because every row builds a new form and the table cannot hold labels of
    // a window that does not exist yet.
    ClickLabel* Form5::*label;
    // Seconds since midnight, as the fixture's clock gives them to the window.
    double at;
  };
  struct Row {
    const char* name;
    std::vector<Click> clicks;
    bool unlocked;
  };
  // The three labels may come in any of the orders shown, but a repeated one does not stand in for
  // a missing one. The start is rounded to a whole second: 100.2 becomes 100, so 104.9 is in time
  // and 105.4 is not; 100.6 becomes 101, so 106 is exactly five seconds later and still counts.
  // The clock falling from 86399 to 1 at midnight does not break the sequence.
  const Row rows[] = {
      {"18 14 17", {{&Form5::Label18, 100.2}, {&Form5::Label14, 102}, {&Form5::Label17, 104.9}}, true},
      {"5.4 s after a rounded start", {{&Form5::Label18, 100.2}, {&Form5::Label14, 102}, {&Form5::Label17, 105.4}}, false},
      {"14 14 17", {{&Form5::Label14, 100}, {&Form5::Label14, 101}, {&Form5::Label17, 102}}, false},
      {"then 18", {{&Form5::Label14, 100}, {&Form5::Label14, 101}, {&Form5::Label17, 102}, {&Form5::Label18, 104}}, true},
      {"too late starts anew", {{&Form5::Label14, 100}, {&Form5::Label17, 103}, {&Form5::Label18, 105.6}}, false},
      {"start rounded up", {{&Form5::Label14, 100.6}, {&Form5::Label17, 103}, {&Form5::Label18, 106}}, true},
      {"across midnight", {{&Form5::Label14, 86399}, {&Form5::Label17, 1}, {&Form5::Label18, 2}}, true},
  };
  for (const Row& r : rows) {
    // A fixture for each row, so neither an unlocked state nor a half-finished sequence carries
    // over to the next.
    FormFixture g;
    g.load();
    OptionWindows& o = g.form->optionWindows();
    for (const Click& c : r.clicks) {
      // Set before the click, since the handler takes its time from this clock.
      g.clock = c.at;
      QTest::mouseClick(o.form5().*c.label, Qt::LeftButton);
    }
    // One gesture has to reach four places: the model's flag, both sliders of the power window and
    // the button on the main toolbar.
    EXPECT_EQ(g.state.model.DebugUnlocked, r.unlocked ? 1 : 0) << r.name;
    EXPECT_EQ(o.form2().Slider1->isEnabled(), r.unlocked) << r.name;
    EXPECT_EQ(o.form2().Slider3->isEnabled(), r.unlocked) << r.name;
    EXPECT_EQ(g.form->Buttons[kBtnTAnMa]->isVisible(), r.unlocked) << r.name;
  }
}

TEST_F(Loaded, PowerWindowStartsLockedAndOkStoresTheLevels) {
  Form2& x = w().form2();
  EXPECT_FALSE(x.Slider1->isEnabled());
  EXPECT_EQ(x.Slider1->value(), 208);
  EXPECT_EQ(x.Lblpower1->text(), "208");
  EXPECT_EQ(x.Lblpower3->text(), "92");
  x.Slider3->setValue(100);
  EXPECT_EQ(x.Lblpower3->text(), "100");
  // OK stores both levels, including the 208 that was never moved.
  x.Command1->click();
  EXPECT_EQ(f.state.model.HighPowerLevel, 208);
  EXPECT_EQ(f.state.model.LowPowerLevel, 100);
}

TEST_F(Loaded, EndGestureLocksTheSlidersAgain) {
  Form5& x = w().form5();
  // The clock stands still during these clicks, so they fall within the time limit.
  for (ClickLabel* l : {x.Label14, x.Label17, x.Label18}) QTest::mouseClick(l, Qt::LeftButton);
  ASSERT_TRUE(w().form2().Slider1->isEnabled());
  // Two presses of the toolbar button half a second apart end the tuning mode.
  f.clock = 50;
  f.form->Form1_Toolbar1_ButtonClick(f.form->Buttons[kBtnTAnMa]);
  f.clock = 50.5;
  f.form->Form1_Toolbar1_ButtonClick(f.form->Buttons[kBtnTAnMa]);
  EXPECT_EQ(f.state.model.DebugUnlocked, 0);
  EXPECT_FALSE(w().form2().Slider1->isEnabled());
  // The finished sequence is forgotten too; otherwise the lock would rest on a gesture still
  // marked as done.
  EXPECT_FALSE(f.state.tuning.TuningSeqDone);
}

TEST_F(Loaded, SideKeysShowTheirFunctionsAndCancelKeepsTheVariables) {
  Form6& x = w().form6();
  EXPECT_EQ(x.Combo1->currentText(), QString::fromUtf8("瞬时取消静噪"));
  EXPECT_EQ(x.Combo2->currentText(), QString::fromUtf8("自动拨号"));
  pick(x.Combo2, 6);
  x.Command2->click();
  // Cancel neither stores the pick nor resets the list, so the later OK still stores 6.
  EXPECT_EQ(f.state.model.Pf2Function, 0);
  EXPECT_EQ(x.Combo2->listIndex(), 6);
  x.Command1->click();
  EXPECT_EQ(f.state.model.Pf2Function, 6);
  EXPECT_EQ(f.state.model.Pf1Function, 10);
  // Neither 12 nor -1 selects an item of its own: a new window shows index 1 for both. This is
  // display only, as the model keeps 12 until OK is pressed.
  f.state.model.Pf1Function = 12;
  f.state.model.Pf2Function = -1;
  // A second window on the same model, because the selection is made from the variables when a
  // window is built.
  Form6 fresh(f.state.model);
  EXPECT_EQ(fresh.Combo1->listIndex(), 1);
  EXPECT_EQ(fresh.Combo2->listIndex(), 1);
  EXPECT_EQ(f.state.model.Pf1Function, 12);
}

TEST_F(Loaded, EmbeddedLinesStopAtThirtyTwoCharacters) {
  Form7& x = w().form7();
  x.show();
  const QString full(32, 'a');
  // One place is left: "b" becomes the 32nd character and "c" is dropped.
  x.Text1->setText(QString(31, 'a'));
  QTest::keyClicks(x.Text1, "bc");
  EXPECT_EQ(x.Text1->text(), QString(31, 'a') + "b");
  // The limit must not block editing keys, or a full line could never be shortened.
  QTest::keyClick(x.Text1, Qt::Key_Backspace);
  EXPECT_EQ(x.Text1->text().size(), 31);
  x.Text2->setText(full);
  // Typing over a selection is allowed in a full line because the result is shorter: 32 less 3
  // plus 1 gives 30 characters.
  x.Text2->setSelection(0, 3);
  QTest::keyClicks(x.Text2, "X");
  EXPECT_EQ(x.Text2->text(), "X" + QString(29, 'a'));
  x.Text2->setText(QString(40, 'p'));  // pasted text is not limited
  x.Command1->click();
  EXPECT_EQ(f.state.model.EmbeddedInfo[1], std::string(31, 'a'));
  EXPECT_EQ(f.state.model.EmbeddedInfo[2], std::string(40, 'p'));
}

TEST(TestFrequencyEdit, RasterTable) {
  struct Row {
    const char* name;
    TestFrequencyRow before;
    // 1 is the receive column and 2 the transmit column. The row in before already holds the newly
    // typed text in that column.
    int column;
    // No value means that the entry is refused, which differs from a row of two empty texts, the
    // valid result of clearing the receive frequency.
    std::optional<TestFrequencyRow> after;
  };
  // Receive values are rounded down, and the results match the higher of the 5 kHz and 6.25 kHz
  // steps: 435.107 lies above 435.10500 and 435.10625, so it becomes 435.10625, while 435.117 lies
  // above 435.11250 and 435.11500 and becomes 435.11500. The transmit value follows a receive
  // edit. Edited alone it uses the raster of the receive value: beside 435.12000, which is only on
  // the 5 kHz one, 435.10625 drops to 435.10500.
  const Row rows[] = {
      {"rx 5 kHz", {"435.1234", ""}, 1, TestFrequencyRow{"435.12000", "435.12000"}},
      {"rx 6.25 kHz", {"435.107", "1"}, 1, TestFrequencyRow{"435.10625", "435.10625"}},
      {"rx to 5", {"435.117", ""}, 1, TestFrequencyRow{"435.11500", "435.11500"}},
      {"rx tiny", {"0.004", ""}, 1, TestFrequencyRow{"0.00000", "0.00000"}},
      {"rx emptied", {"", "435.00000"}, 1, TestFrequencyRow{"", ""}},
      {"tx on rx 6.25", {"435.10625", "435.203"}, 2, TestFrequencyRow{"435.10625", "435.20000"}},
      {"tx on rx 5", {"435.12000", "435.10625"}, 2, TestFrequencyRow{"435.12000", "435.10500"}},
      {"tx emptied", {"435.12000", ""}, 2, TestFrequencyRow{"435.12000", "435.12000"}},
      {"letters refused", {"abc", "x"}, 1, std::nullopt},
      {"1000 MHz refused", {"1000", ""}, 1, std::nullopt},
      {"999.99999 accepted", {"999.99999", ""}, 1, TestFrequencyRow{"999.99500", "999.99500"}},
      {"negative refused", {"435", "-1"}, 2, std::nullopt},
      {"exponent refused", {"4e2", ""}, 1, std::nullopt},
  };
  for (const Row& r : rows) EXPECT_EQ(afterTestFrequencyEdit(r.before, r.column), r.after) << r.name;
}

TEST_F(Loaded, TestFrequencyGridSnapsRefusesAndStoresOnOk) {
  Form4& x = w().form4();
  // The table counts rows from 0 without its heading and cellText counts from 1, so item(0, 1) and
  // cellText(1, 1) are the same cell.
  x.mfgrid1->item(0, 1)->setText("435.107");  // as the cell editor commits it
  EXPECT_EQ(x.cellText(1, 1), "435.10625");
  EXPECT_EQ(x.cellText(1, 2), "435.10625");
  // A refused entry puts the previous text back instead of leaving the cell empty.
  x.mfgrid1->item(0, 1)->setText("1200");
  EXPECT_EQ(x.cellText(1, 1), "435.10625");
  x.mfgrid1->item(0, 2)->setText("nonsense");
  EXPECT_EQ(x.cellText(1, 2), "435.10625");
  // Set by the handler to stop the editor from opening; row 2 has no receive frequency yet.
  bool cancel = false;
  x.Form4_mfgrid1_BeforeCellEdit(2, 2, cancel);
  EXPECT_TRUE(cancel);  // no transmit entry without a receive one
  // Cancel leaves the model alone but keeps the grid, so the following OK still has the value to
  // store.
  x.Command2->click();
  EXPECT_EQ(f.state.model.TestFrequency[1][1], "");
  x.Command1->click();
  EXPECT_EQ(f.state.model.TestFrequency[1][1], "435.10625");
  EXPECT_EQ(x.cellText(16, 0), "16");
}

// Qt's warnings and other messages written while a test runs.
std::vector<std::string> g_messages;
// Qt takes a plain function as its message handler, so the texts are collected in a variable
// outside the fixture.
void recordMessage(QtMsgType, const QMessageLogContext&, const QString& text) {
  g_messages.push_back(text.toStdString());
}

// The window shows its whole grid, and typing frequencies with Enter, as a user does, writes
// nothing on stderr.
TEST_F(Loaded, TestFrequencyWindowShowsItsWholeGridAndEditsQuietly) {
  f.form->mnutestfre->trigger();
  Form4& x = w().form4();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&x));
  EXPECT_FALSE(x.mfgrid1->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(x.mfgrid1->verticalScrollBar()->isVisible());
  QRect viewport = x.mfgrid1->viewport()->rect();
  // Row index 15 is the last of the sixteen; its cells must lie wholly inside the visible area,
  // not merely be touched by it.
  for (int c = 0; c < 3; ++c) {
    EXPECT_TRUE(viewport.contains(x.mfgrid1->visualItemRect(x.mfgrid1->item(15, c)))) << c;
  }
  g_messages.clear();
  QtMessageHandler previous = qInstallMessageHandler(recordMessage);
  x.mfgrid1->setFocus();
  x.mfgrid1->setCurrentCell(0, 1);
  // Both entries go into the same cell, so the second also covers editing a cell that already has
  // a value.
  for (const char* typed : {"435.107", "436.2"}) {
    QTest::keyClick(x.mfgrid1, Qt::Key_Return);  // opens the cell's editor
    // Return moves the keyboard focus to the newly opened editor, which is how the test gets hold
    // of it.
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, x.mfgrid1);
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);  // commits
    // Runs work that the commit left queued while the handler is still installed, so late warnings
    // are recorded as well.
    QApplication::processEvents();
  }
  qInstallMessageHandler(previous);
  EXPECT_EQ(x.cellText(1, 1), "436.20000");
  // The text after << is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(g_messages.empty()) << g_messages.front();
}

TEST_F(Loaded, LanguageSwitchRelabelsEveryWindowAndKeepsSelections) {
  Form5& x5 = w().form5();
  pick(x5.Combo15, 3);
  pick(w().form6().Combo1, 7);
  struct Sample {
    const char* name;
    // Read through a function so that each comparison sees the widget's present text, not a copy
    // taken before the switch.
    std::function<QString()> text;
    const char* zh;
    const char* en;
  };
  // Entries with the same text in both columns fix texts that the switch must leave alone.
  const std::vector<Sample> samples = {
      {"Form1 title", [&] { return f.form->windowTitle(); }, "Q7310对讲机编程软件 V1.00", "Q7310 Radio Software V1.00"},
      {"Form2 frame", [&] { return w().form2().Frame1->title(); }, "发射高功率", "TX-Hight Power"},
      {"Form2 ok", [&] { return w().form2().Command1->text(); }, "确定", "OK"},
      {"Form4 header", [&] { return w().form4().mfgrid1->horizontalHeaderItem(1)->text(); }, "接收频率", "RX Frequency"},
      {"Form4 title", [&] { return w().form4().windowTitle(); }, "测试频率", "测试频率"},
      {"Form5 title", [&] { return x5.windowTitle(); }, "可选功能", "Optional Function"},
      {"Form5 label", [&] { return x5.Label19->text(); }, "扫描接收恢复延时时间(秒)", "Scan receive delay time(S)"},
      {"Form5 return", [&] { return x5.Combo15->currentText(); }, "优先+当前", "priority+Current"},
      {"Form5 retrace 0", [&] { return x5.Combo13->itemText(0); }, "空", "Empty"},
      {"Form5 retrace 91", [&] { return x5.Combo14->itemText(91); }, "5.00 S", "5.00 S"},
      {"Form6 title", [&] { return w().form6().windowTitle(); }, "键设定", "Keys Set"},
      {"Form6 key", [&] { return w().form6().Combo1->currentText(); }, "扫描+暂时删除", "Scan & Delete temporary"},
      {"Form6 PF2 item", [&] { return w().form6().Combo2->itemText(11); }, "暂时删除", "Delete temporary"},
      {"Form7 title", [&] { return w().form7().windowTitle(); }, "嵌入信息", "Embedded Information"},
      {"FormUsePass", [&] { return w().formUsePass().Command3->text(); }, "生成新密码", "Create New Password"},
      {"FormUsePass title", [&] { return w().formUsePass().windowTitle(); }, "Set Used Password", "Set Used Password"},
      {"about", [&] { return w().about().lblVersion->text(); }, "简体中文版 V1.00", "English version V1.00"},
      {"about issue", [&] { return w().about().Label2->text(); }, "发布：2012.10", "Issue：2012.10"},
  };
  // The second round starts from relabelled windows, which shows that switching can be repeated in
  // both directions.
  for (int round = 0; round < 2; ++round) {
    f.form->Form1_mnuEnglish_Click();
    for (const Sample& s : samples) EXPECT_EQ(s.text(), QString::fromUtf8(s.en)) << s.name;
    f.form->Form1_mnuChinese_Click();
    for (const Sample& s : samples) EXPECT_EQ(s.text(), QString::fromUtf8(s.zh)) << s.name;
  }
  // Relabelling renews the item texts, which must neither move the selection nor add items: the
  // count stays 92, with index 91 the last.
  EXPECT_EQ(x5.Combo15->listIndex(), 3);
  EXPECT_EQ(x5.Combo13->count(), 92);
  EXPECT_EQ(w().form6().Combo1->listIndex(), 7);
}

TEST(PasswordWindowLanguage, ACreatedAgainWindowShowsTheLanguageInForce) {
  FormFixture f;
  f.load();
  f.form->Form1_mnuEnglish_Click();
  OptionWindows& o = f.form->optionWindows();
  o.formUsePass().show();
  o.formUsePass().close();
  // The closed window is deleted by a posted event. No event loop is running here, so that event
  // is delivered by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(o.passwordWindowExists());
  // No language switch follows the new window's creation, so it has to take its English texts
  // while being built.
  f.form->mnuPass->trigger();
  EXPECT_TRUE(o.formUsePass().isVisible());
  EXPECT_EQ(o.formUsePass().Label1->text(), "Old Password:");
}

TEST(OptionWindowsStartUp, OtherLanguagesCreateWindowsAtTheirFirstUse) {
  // The third byte sets Language to 2.
  FormFixture f({{0, 0, 2}});
  f.load();
  // Changed after loading, so the list can show index 2 only if the window reads its options when
  // it is first opened.
  f.state.model.OptionText[4] = "2";
  f.form->mnudtmf->trigger();
  Form5& x = f.form->optionWindows().form5();
  EXPECT_TRUE(x.isVisible());
  EXPECT_EQ(x.Combo4->listIndex(), 2);  // the load step ran at the first opening
  EXPECT_EQ(x.Combo4->itemText(2), QString::fromUtf8("两者"));
  f.form->mnuabout->trigger();
  EXPECT_TRUE(f.form->optionWindows().about().isVisible());
}

}  // namespace
}  // namespace q7
