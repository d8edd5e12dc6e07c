// The event semantics layer: lists without an initial selection, Click from code only on a
// change and from the user always, no wheel on closed lists, the editable list without
// completion or insertion, lost focus that ignores the list's own popup, key filters, and
// menus whose disabling takes their items' shortcuts with them.
#include "windows/compat.h"

#include <QAbstractItemView>
#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "support/formfixture.h"

namespace q7 {
namespace {

// Base classes are constructed before members, so deriving from this makes q7test::app() run
// before the QWidget inside Panel is built. Qt needs its application object before the first
// widget exists.
struct AppFirst {
  AppFirst() { q7test::app(); }
};

// A window holding a list and a second control to take the focus.
struct Panel : AppFirst {
  QWidget window;
  ListBox* box;
  TextBox* other;
  // The list and text box are children of the window, which deletes them, so the raw pointers need
  // no cleanup. The wait for activation matters because the tests send keys and move focus. EXPECT
  // is used since the ASSERT macros cannot be used in a constructor.
  explicit Panel(bool editable = false) {
    auto* layout = new QVBoxLayout(&window);
    box = new ListBox(&window, editable);
    box->setListItems({"zero", "one", "two"});
    other = new TextBox(&window);
    layout->addWidget(box);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }
};

// Sends one notch downwards (an angle delta of -120) straight to the widget. sendEvent delivers
// synchronously, so callers can check the index at once.
void turnWheel(QWidget* target) {
  QPoint at = target->rect().center();
  QWheelEvent e(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &e);
}

TEST(ListBox, StartsWithNoSelectionAndCodeRunsClickOnlyOnAChange) {
  Panel p;
  QSignalSpy clicks(p.box, &ListBox::Click);
  EXPECT_EQ(p.box->listIndex(), -1);
  // From -1 to 1 is a change and gives the one Click. Setting 1 again changes nothing, and 7 lies
  // outside the items 0 to 2, so neither adds to the count.
  p.box->setListIndex(1);
  p.box->setListIndex(1);
  p.box->setListIndex(7);  // no such item
  ASSERT_EQ(clicks.count(), 1);
  EXPECT_EQ(clicks[0][0].toInt(), 1);
  // Refilling drops the selection back to -1, yet the count stays at 1: losing the selection this
  // way is not reported as a Click.
  p.box->setListItems({"a", "b"});
  EXPECT_EQ(p.box->listIndex(), -1);
  EXPECT_EQ(clicks.count(), 1);
}

TEST(ListBox, AUserPickAlwaysRunsClick) {
  Panel p;
  // Set before the spy exists, so that this Click from code is not counted among the user's picks.
  p.box->setListIndex(1);
  QSignalSpy clicks(p.box, &ListBox::Click);
  p.box->setFocus();
  QTest::keyClick(p.box, Qt::Key_Down);  // on the closed list
  ASSERT_EQ(clicks.count(), 1);
  EXPECT_EQ(clicks[0][0].toInt(), 2);
  p.box->dropDown();
  ASSERT_TRUE(q7test::waitFor([&] { return p.box->isDroppedDown(); }, 2000));
  // The index stays 2, but the count still rises to 2. The same repetition through setListIndex
  // would stay silent.
  QTest::keyClick(p.box->view(), Qt::Key_Return);  // the item already shown
  ASSERT_EQ(clicks.count(), 2);
  EXPECT_EQ(clicks[1][0].toInt(), 2);
}

TEST(ListBox, TheWheelLeavesAClosedListAlone) {
  Panel p;
  p.box->setListIndex(1);
  // The plain combo box is the control. It shows that the synthetic wheel event really moves a
  // list; otherwise the check on the ListBox could pass merely because the event had no effect
  // anywhere.
  QComboBox plain(&p.window);
  plain.addItems({"zero", "one", "two"});
  plain.setCurrentIndex(1);
  plain.show();
  turnWheel(&plain);
  ASSERT_NE(plain.currentIndex(), 1) << "the wheel event must reach a plain list";
  QSignalSpy clicks(p.box, &ListBox::Click);
  turnWheel(p.box);
  EXPECT_EQ(p.box->listIndex(), 1);
  EXPECT_EQ(clicks.count(), 0);
}

TEST(ListBox, DropDownRunsBeforeTheListOpens) {
  Panel p;
  // Starts at -1 so that a handler that did not run can be told from one that ran while the list
  // was closed, which stores 0.
  int shownAtDropDown = -1;
  QObject::connect(p.box, &ListBox::DropDown, [&] { shownAtDropDown = p.box->isDroppedDown(); });
  p.box->showPopup();
  EXPECT_EQ(shownAtDropDown, 0);
  EXPECT_TRUE(q7test::waitFor([&] { return p.box->isDroppedDown(); }, 2000));
  p.box->hidePopup();
}

TEST(ListBox, EditableListNeitherCompletesNorInsertsNorPicksATypedItem) {
  Panel p(true);
  EXPECT_EQ(p.box->completer(), nullptr);
  QSignalSpy clicks(p.box, &ListBox::Click);
  p.box->setFocus();
  QTest::keyClicks(p.box, "tw");
  EXPECT_EQ(p.box->currentText(), "tw");
  // The text now equals the item "two". Even with Return and a change of focus, the list must keep
  // its three items and report index -1, because typing a matching text is not a pick.
  QTest::keyClicks(p.box, "o");
  QTest::keyClick(p.box, Qt::Key_Return);
  p.other->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(p.box->count(), 3);
  EXPECT_EQ(p.box->currentText(), "two");
  EXPECT_EQ(p.box->listIndex(), -1);
  EXPECT_EQ(clicks.count(), 0);
}

TEST(ListBox, LostFocusIgnoresTheListsOwnPopup) {
  Panel p(true);
  QSignalSpy lost(p.box, &ListBox::LostFocus);
  p.box->setFocus();
  ASSERT_TRUE(q7test::waitFor([&] { return p.box->hasFocus(); }, 2000));
  p.box->dropDown();
  ASSERT_TRUE(q7test::waitFor([&] { return p.box->isDroppedDown(); }, 2000));
  p.box->hidePopup();
  // A window manager gives the window back its activation when the popup closes.
  p.window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&p.window));
  p.box->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(lost.count(), 0);
  // Losing activation to another window must not count either. Only the later move to the other
  // control inside the same window is expected to raise LostFocus, and exactly once.
  QWidget elsewhere;  // another window taking the activation
  elsewhere.show();
  elsewhere.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
  EXPECT_EQ(lost.count(), 0);
  p.window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&p.window));
  p.other->setFocus();
  ASSERT_TRUE(q7test::waitFor([&] { return lost.count() > 0; }, 2000));
  EXPECT_EQ(lost.count(), 1);
}

TEST(KeyFilter, DropsAndChangesTypedCharacters) {
  Panel p(true);
  // A filter gets the character code and returns the code to use instead, with 0 dropping the key.
  // Of "a1.b2" just the digits remain, giving "12".
  p.other->setKeyFilter([](int k) { return k >= '0' && k <= '9' ? k : 0; });
  p.box->setKeyFilter([](int k) { return k == 'd' ? 'D' : k; });
  p.other->setFocus();
  QTest::keyClicks(p.other, "a1.b2");
  EXPECT_EQ(p.other->text(), "12");
  // With "12" and the cursor at the end, Left moves between the digits and Delete removes the 2.
  // Had these keys gone through the digit filter, they would have been dropped and the text would
  // still be "12".
  QTest::keyClick(p.other, Qt::Key_Left);  // navigation keys carry no character
  QTest::keyClick(p.other, Qt::Key_Delete);
  EXPECT_EQ(p.other->text(), "1");
  p.box->setFocus();
  QTest::keyClicks(p.box, "d23n");
  EXPECT_EQ(p.box->currentText(), "D23n");
}

TEST(Menus, ADisabledMenuDisablesItsItemsAndTheirShortcuts) {
  AppFirst first;
  QMainWindow window;
  QMenu* menu = window.menuBar()->addMenu("P");
  QAction* read = menu->addAction("read");
  read->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
  QAction* later = menu->addAction("later");
  QMenu* sub = menu->addMenu("sub");
  QAction* inner = sub->addAction("inner");
  // This item is switched off by itself before the menu is, so the test can tell an item's own
  // state from the one imposed by its menu.
  setItemEnabled(later, false);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QSignalSpy triggered(read, &QAction::triggered);
  QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);
  ASSERT_EQ(triggered.count(), 1) << "the shortcut must work while the menu is on";

  setMenuEnabled(menu, false);
  EXPECT_FALSE(read->isEnabled() || inner->isEnabled() || menu->menuAction()->isEnabled());
  QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(triggered.count(), 1);
  // The request made while the menu is off has no visible effect. It is taken back before the menu
  // returns, so the item is expected to be off afterwards by its own state.
  setItemEnabled(later, true);  // an item switched on inside a disabled menu stays off
  EXPECT_FALSE(later->isEnabled());
  setItemEnabled(later, false);

  setMenuEnabled(menu, true);
  EXPECT_TRUE(read->isEnabled() && inner->isEnabled());
  EXPECT_FALSE(later->isEnabled());
  EXPECT_FALSE(itemOwnEnabled(later));
  QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(triggered.count(), 2);
}

}  // namespace
}  // namespace q7
