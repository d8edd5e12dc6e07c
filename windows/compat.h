// A thin layer over Qt widgets that gives the main window and the option windows the event
// semantics they are written against:
// - ListBox: a list starts with no selection; a selection set from code runs the list's
//   Click when it changes; a user's pick (mouse, keys on the closed list) always runs it;
//   the wheel never changes a closed list; an editable list has no completer, inserts no
//   typed text and does not turn a typed item text into a pick, and what is typed while its
//   list is open goes into its text; DropDown runs when the user opens the list. A list
//   dropped down from code opens on the item that its text shows, and stays open when the
//   mouse click that opened it is released.
// - TextBox and ListBox: LostFocus runs when the focus goes to another control, but not when
//   it goes to the control's own popup (the drop-down list, a context menu) or the window is
//   deactivated (the control gets the focus back); a key filter sees each typed character
//   first and may drop or change it.
// - GridControl: the channel grid's mouse press and Enter key, reported so that the window
//   can open its editors at once.
// - ClickLabel: a label that reports its left clicks.
// - setMenuEnabled / setItemEnabled: a disabled menu disables its items and with them their
//   shortcuts; enabling it again gives each item back its own state.
#pragma once
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <functional>

class QAction;
class QMenu;

namespace q7 {

// Called with the character code of a typed key (8 Backspace, 13 Enter, else the character);
// returns the code to use, or 0 to drop the key.
using KeyFilter = std::function<int(int keyAscii)>;

class ListBox : public QComboBox {
  Q_OBJECT
 public:
  explicit ListBox(QWidget* parent = nullptr, bool editable = false);

  // Replaces the items; the list is left with no selection (no Click).
  void setListItems(const QStringList& items);
  // Relabels one item; count, order and selection stay.
  void setItemLabel(int index, const QString& text);
  // Selects from code: Click runs when the selection changes.
  void setListIndex(int index);
  int listIndex() const { return currentIndex(); }
  void setKeyFilter(KeyFilter filter) { m_keyFilter = std::move(filter); }
  // Opens the list as the user would (the window's editors drop down at once).
  void dropDown();
  bool isDroppedDown() const;

  void showPopup() override;

 signals:
  void Click(int index);
  void DropDown();
  void LostFocus();

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showShownItem();

  KeyFilter m_keyFilter;
  bool m_textSelectedAtDropDown = false;
};

class TextBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit TextBox(QWidget* parent = nullptr);
  void setKeyFilter(KeyFilter filter) { m_keyFilter = std::move(filter); }

 signals:
  void LostFocus();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  KeyFilter m_keyFilter;
};

class GridControl : public QTableWidget {
  Q_OBJECT
 public:
  GridControl(int rows, int columns, QWidget* parent = nullptr);

 signals:
  // A mouse press: the cell under a left press is already the current cell.
  void MouseDown(Qt::MouseButton button);
  void EnterKey();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

// A label that reports its left clicks.
class ClickLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

// The character code a key event carries for a key filter, or 0 when it carries none (a
// navigation key, a shortcut with Ctrl or Alt).
int keyAsciiOf(const QKeyEvent& event);

void setMenuEnabled(QMenu* menu, bool enabled);
void setItemEnabled(QAction* item, bool enabled);
// The item's own state, whatever its menu's.
bool itemOwnEnabled(const QAction* item);

}  // namespace q7
