// Start-up and shutdown of the main window: the settings file in its states (none, locked,
// unlocked, odd values), the defaults every setting starts with, the lock item and the
// language items.
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QToolBar>
#include <gtest/gtest.h>

#include "windows/optionwindows.h"

#include "link/encoder.h"
#include "support/formfixture.h"
#include "windows/compat.h"

namespace q7 {
namespace {

using q7test::FormFixture;
using Bytes = std::vector<std::uint8_t>;

// Starts the main window on settings files of different content, works its menu items, and
// compares the widgets and the file afterwards. The file's first three bytes are the lock, the
// port number and the language; a ParameterCase pairs the content with the expected window state
// and with the bytes left at exit. FormFixture places the file before it builds the window, load()
// runs the start-up that reads it, and close() writes it back. Widgets are therefore examined
// after load(), and the final file after close().
struct ParameterCase {
  const char* name;
  // No value means that there is no file, which differs from an empty file (Bytes{}).
  std::optional<Bytes> file;
  bool ticked, frame1Enabled, gridEnabled;
  int comPort, language;
  Bytes atExit;
};
// Named by its case in test listings (a printed object would show addresses).
void PrintTo(const ParameterCase& c, std::ostream* os) { *os << c.name; }

class ParameterStartup : public ::testing::TestWithParam<ParameterCase> {};

TEST_P(ParameterStartup, LockPortAndLanguageComeFromTheFileAndGoBackAtExit) {
  const ParameterCase& c = GetParam();
  FormFixture f(c.file);
  f.load();
  Form1& w = *f.form;
  EXPECT_EQ(w.mnulock->isChecked(), c.ticked);
  EXPECT_EQ(w.Frame1->isEnabled(), c.frame1Enabled);
  EXPECT_EQ(w.Grid1->isEnabled(), c.gridEnabled);
  // Holds for the locked file too: a lock found at start-up leaves Frame2 enabled, and only the
  // lock item disables it.
  EXPECT_TRUE(w.Frame2->isEnabled());
  EXPECT_EQ(f.state.ComPort, c.comPort);
  EXPECT_EQ(w.Language(), c.language);
  // readBytes gives nothing for a missing file, so a missing and an empty file both count as size
  // 0 here.
  EXPECT_TRUE(q7test::readBytes(f.parameterPath()).size() == (c.file ? c.file->size() : 0u))
      << "the start-up only creates a missing file";
  w.close();
  EXPECT_EQ(q7test::readBytes(f.parameterPath()), c.atExit);
}

// Bytes the file lacks count as 0, and the exit writes all three: {1} becomes {1, 0, 0}. Bytes
// after the third stay, as 9, 9 do. The lock is written from the item's tick, so an odd 2 goes
// back as 1, whereas an odd language 2 is kept.
INSTANTIATE_TEST_SUITE_P(
    Files, ParameterStartup,
    ::testing::Values(
        ParameterCase{"none", std::nullopt, false, true, true, 0, 0, {0, 0, 0}},
        ParameterCase{"empty", Bytes{}, false, true, true, 0, 0, {0, 0, 0}},
        ParameterCase{"locked", Bytes{1, 7, 1}, true, false, false, 7, 1, {1, 7, 1}},
        ParameterCase{"unlocked", Bytes{0, 20, 0}, false, true, true, 20, 0, {0, 20, 0}},
        // Any other lock value leaves the item ticked as designed and disables nothing.
        ParameterCase{"oddLock", Bytes{2, 3, 0}, true, true, true, 3, 0, {1, 3, 0}},
        ParameterCase{"shortFile", Bytes{1}, true, false, false, 0, 0, {1, 0, 0}},
        ParameterCase{"longerFileKeepsItsTail", Bytes{0, 2, 1, 9, 9}, false, true, true, 2, 1,
                      {0, 2, 1, 9, 9}},
        ParameterCase{"oddLanguage", Bytes{0, 0, 2}, false, true, true, 0, 2, {0, 0, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Startup, DefaultsEncodeAsAFreshTool) {
  FormFixture f;
  f.load();
  Form1& w = *f.form;
  // Filling the lists and setting their defaults must leave the model encoding the same image as
  // an untouched one.
  EXPECT_EQ(EncodeImage(f.state.model), EncodeImage(ImageModel()));
  const std::array<std::pair<ListBox*, int>, 10> lists = {{{w.Combo3, 11}, {w.Combo4, 0},
      {w.Combo9, 4}, {w.Combo2, 1}, {w.Combo6, 1}, {w.Combo7, 1}, {w.Combo11, 0}, {w.Combo13, 0},
      {w.Combo12, 0}, {w.Combo10, 0}}};
  for (auto [box, index] : lists) EXPECT_EQ(box->listIndex(), index) << box->objectName().toStdString();
  EXPECT_EQ(w.Combo3->count(), 40);
  // Forty entries in steps of 15 seconds end at 40 x 15 = 600.
  EXPECT_EQ(w.Combo3->itemText(39), "600 秒");
  EXPECT_EQ(w.Combo1->listIndex(), 0);
  EXPECT_EQ(f.state.BandLow, 400);
  EXPECT_EQ(f.state.BandHigh, 480);
  EXPECT_TRUE(f.msgBox.shown.empty());
  EXPECT_EQ(w.cellText(1, 0), "01");
  EXPECT_EQ(w.cellText(16, 0), "16");
  EXPECT_EQ(w.windowTitle(), "Q7310对讲机编程软件 V1.00");
  // isHidden tells that the widget itself was hidden; a hidden parent alone would not make it
  // true.
  for (QWidget* hidden : std::initializer_list<QWidget*>{w.Label, w.ProgressBar1, w.Label2, w.Text2,
                                                        w.Combo10, w.Text1, w.Combo8}) {
    EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
  }
  EXPECT_FALSE(w.Buttons[kBtnTAnMa]->isVisible());
  EXPECT_FALSE(w.Buttons[kBtnLogin]->isVisible());
}

// Each language item acts only from the other language, English from 0 and Chinese from 1, so from
// 2 neither has an effect.
TEST(Startup, OddLanguageKeepsTheDesignTextsAndTheLanguageItemsDoNothing) {
  FormFixture f(Bytes{0, 0, 2});
  f.load();
  Form1& w = *f.form;
  EXPECT_EQ(w.windowTitle(), kDesignTitle);
  EXPECT_EQ(w.Combo3->itemText(0), "15 S");
  w.mnuEnglish->trigger();
  w.mnuChinese->trigger();
  EXPECT_EQ(w.Language(), 2);
  EXPECT_EQ(w.windowTitle(), kDesignTitle);
}

TEST(Startup, LockItemDisablesBothFramesAndTheGridAndUndoesIt) {
  FormFixture f(Bytes{1, 0, 0});
  f.load();
  Form1& w = *f.form;
  // The file starts the window locked, so the first trigger unlocks and the second locks again.
  // Only that second one shows Frame2 being disabled.
  w.mnulock->trigger();
  EXPECT_FALSE(w.mnulock->isChecked());
  EXPECT_TRUE(w.Frame1->isEnabled() && w.Frame2->isEnabled() && w.Grid1->isEnabled());
  w.mnulock->trigger();
  EXPECT_TRUE(w.mnulock->isChecked());
  // The negated "or" passes only when all three are disabled.
  EXPECT_FALSE(w.Frame1->isEnabled() || w.Frame2->isEnabled() || w.Grid1->isEnabled());
  // The toolbar and the menus stay usable under the lock.
  EXPECT_TRUE(w.Toolbar1->isEnabled());
  EXPECT_TRUE(w.mnureadFre->isEnabled());
}

TEST(Startup, LanguageItemsSwitchOnlyFromTheOtherLanguage) {
  FormFixture f;
  f.load();
  Form1& w = *f.form;
  // Chinese is already active, so this must change nothing.
  w.mnuChinese->trigger();
  EXPECT_EQ(w.Language(), 0);
  w.mnuEnglish->trigger();
  EXPECT_EQ(w.Language(), 1);
  EXPECT_EQ(w.windowTitle(), "Q7310 Radio Software V1.00");
  EXPECT_EQ(w.mnureadFre->text(), "Read Frequency(&R)");
  EXPECT_EQ(w.Combo3->itemText(0), "15 S");
  // The list's texts were replaced by the switch, yet the default choice must survive it.
  EXPECT_EQ(w.Combo3->listIndex(), 11);
  EXPECT_EQ(w.Grid1->horizontalHeaderItem(1)->text(), "RX frequency");
  w.mnuChinese->trigger();
  EXPECT_EQ(w.Language(), 0);
  EXPECT_EQ(w.Combo9->itemText(9), "9 级");
  w.close();
  // The fixture began without a file, so these bytes come from the program; the language is the
  // one active at closing.
  EXPECT_EQ(q7test::readBytes(f.parameterPath()), (Bytes{0, 0, 0}));
}

TEST(Startup, MenuItemsShowTheirWindows) {
  FormFixture f;
  f.load();
  Form1& w = *f.form;
  OptionWindows& o = w.optionWindows();
  // The windows are fetched before any item is triggered, which lets the loop check that each is
  // hidden until its item shows it.
  const std::vector<std::pair<QAction*, QWidget*>> items = {
      {w.mnudtmf, &o.form5()}, {w.Key_enactment, &o.form6()}, {w.mnusetin, &o.form7()},
      {w.mnudebug, &o.form2()}, {w.mnutestfre, &o.form4()}, {w.mnuPass, &o.formUsePass()},
      {w.mnuabout, &o.about()}};
  for (auto [item, window] : items) {
    EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
    EXPECT_FALSE(window->isVisible()) << item->objectName().toStdString();
    item->trigger();
    EXPECT_TRUE(window->isVisible()) << item->objectName().toStdString();
    window->close();
    // The password window is deleted by a deferred event, handled here because the event loop is
    // not running. Its pointer in the list is dead afterwards and must not be used again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  EXPECT_FALSE(o.passwordWindowExists());  // its close box destroys it
  EXPECT_FALSE(o.form5().isVisible());     // the others only hide
  EXPECT_FALSE(w.mnumainhelp->isVisible());
  EXPECT_TRUE(w.mnucom->isEnabled());
}

}  // namespace
}  // namespace q7
