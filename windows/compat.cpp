// The event semantics layer over QComboBox, QLineEdit, QTableWidget, QLabel and QMenu.
#include "windows/compat.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace q7 {
namespace {

constexpr char kOwnEnabled[] = "q7OwnEnabled";

// Runs a key filter over a key event; true when the event was dropped or replaced (then
// `deliver` has already been called with the replacement).
template <typename Deliver>
bool filterKey(const KeyFilter& filter, QKeyEvent* event, Deliver deliver) {
  int ascii = keyAsciiOf(*event);
  if (!filter || ascii == 0) return false;
  int kept = filter(ascii);
  if (kept == ascii) return false;
  if (kept != 0) {
    QChar c(static_cast<char16_t>(kept));
    QKeyEvent changed(QEvent::KeyPress, c.toUpper().unicode(), event->modifiers(), QString(c));
    deliver(&changed);
  }
  event->accept();
  return true;
}

bool menuOwnEnabled(const QMenu* menu) { return itemOwnEnabled(menu->menuAction()); }

// True when this menu and every menu around it are switched on.
bool menuChainEnabled(const QMenu* menu) {
  for (; menu != nullptr; menu = qobject_cast<const QMenu*>(menu->parent())) {
    if (!menuOwnEnabled(menu)) return false;
  }
  return true;
}

void applyMenuState(QMenu* menu, bool on) {
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) continue;
    if (QMenu* sub = a->menu()) {
      applyMenuState(sub, on && menuOwnEnabled(sub));
      a->setEnabled(on && menuOwnEnabled(sub));
    } else {
      a->setEnabled(on && itemOwnEnabled(a));
    }
  }
}

// A list dropped down while the mouse button that opened its editor is still down: the
// release belongs to that click, not to the list, which would take it for a click outside
// itself and close at once. Eats the next left-button release anywhere, then goes; a new
// press first (the release was lost) ends it without eating anything.
class ReleaseSwallower : public QObject {
 public:
  explicit ReleaseSwallower(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }
  ~ReleaseSwallower() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (m_done) return false;
    bool press = event->type() == QEvent::MouseButtonPress;
    bool release = event->type() == QEvent::MouseButtonRelease &&
                   static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    if (!press && !release) return false;
    m_done = true;
    deleteLater();
    return release;
  }

 private:
  bool m_done = false;
};

// The focus went to another control. Not when the control's own popup (a drop-down list, a
// context menu) took it, and not when the whole window was deactivated: the control gets the
// focus back when the popup closes or the window is activated again.
bool countsAsLostFocus(const QFocusEvent& event) {
  return event.reason() != Qt::PopupFocusReason && event.reason() != Qt::ActiveWindowFocusReason;
}

}  // namespace

int keyAsciiOf(const QKeyEvent& event) {
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return 0;
  switch (event.key()) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    default: break;
  }
  QString text = event.text();
  if (text.isEmpty() || text[0].unicode() < 32 || text[0].unicode() == 127) return 0;
  return text[0].unicode();
}

// ---- ListBox ------------------------------------------------------------------------------

ListBox::ListBox(QWidget* parent, bool editable) : QComboBox(parent) {
  setEditable(editable);
  if (editable) {
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    // The combo box would turn a typed text that equals an item into a pick when editing
    // ends; a typed text is the editor's own business (its LostFocus), never a Click.
    lineEdit()->disconnect(SIGNAL(editingFinished()));
    view()->installEventFilter(this);
  }
  connect(this, &QComboBox::activated, this, [this](int index) { emit Click(index); });
}

void ListBox::setListItems(const QStringList& items) {
  QSignalBlocker quiet(this);
  clear();
  addItems(items);
  setCurrentIndex(-1);
}

void ListBox::setItemLabel(int index, const QString& text) {
  if (index < 0 || index >= count()) return;
  setItemText(index, text);
}

void ListBox::setListIndex(int index) {
  if (index < 0 || index >= count() || index == currentIndex()) return;
  setCurrentIndex(index);
  emit Click(index);
}

void ListBox::dropDown() {
  if (QGuiApplication::mouseButtons() & Qt::LeftButton) new ReleaseSwallower(this);
  showPopup();
  showShownItem();
}

// The list opens on the item whose text the control shows (an editable list's current index
// may belong to an earlier pick).
void ListBox::showShownItem() {
  int shown = findText(currentText(), Qt::MatchExactly);
  if (shown < 0 || view() == nullptr) return;
  view()->setCurrentIndex(model()->index(shown, modelColumn()));
  view()->scrollTo(view()->currentIndex(), QAbstractItemView::PositionAtCenter);
}

bool ListBox::isDroppedDown() const { return view() != nullptr && view()->isVisible(); }

void ListBox::showPopup() {
  m_textSelectedAtDropDown = lineEdit() != nullptr && !lineEdit()->text().isEmpty() &&
                             lineEdit()->selectedText() == lineEdit()->text();
  emit DropDown();
  QComboBox::showPopup();
}

void ListBox::wheelEvent(QWheelEvent* event) {
  // A wheel turned over a closed list would change a setting the user never looked at.
  if (!isDroppedDown()) {
    event->ignore();
    return;
  }
  QComboBox::wheelEvent(event);
}

void ListBox::keyPressEvent(QKeyEvent* event) {
  if (filterKey(m_keyFilter, event, [this](QKeyEvent* e) { QComboBox::keyPressEvent(e); })) return;
  QComboBox::keyPressEvent(event);
}

// Typing while the list of an editable list is open: the list would search its items; the
// typed character belongs to the text instead.
bool ListBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view() && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    int ascii = keyAsciiOf(*key);
    if (ascii != 0 && ascii != 13 && ascii != 27) {
      hidePopup();
      // The open list took the selection away; what was selected is replaced, as typed.
      if (m_textSelectedAtDropDown) lineEdit()->selectAll();
      m_textSelectedAtDropDown = false;
      keyPressEvent(key);
      return true;
    }
  }
  return QComboBox::eventFilter(watched, event);
}

void ListBox::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  // While the list is open the focus moves on into it (the popup first, then its view):
  // the control is still being used.
  if (!isDroppedDown() && countsAsLostFocus(*event)) emit LostFocus();
}

// ---- TextBox ------------------------------------------------------------------------------

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {}

void TextBox::keyPressEvent(QKeyEvent* event) {
  if (filterKey(m_keyFilter, event, [this](QKeyEvent* e) { QLineEdit::keyPressEvent(e); })) return;
  QLineEdit::keyPressEvent(event);
}

void TextBox::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (countsAsLostFocus(*event)) emit LostFocus();
}

// ---- GridControl ----------------------------------------------------------------------------

GridControl::GridControl(int rows, int columns, QWidget* parent) : QTableWidget(rows, columns, parent) {
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
}

void GridControl::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    setFocus(Qt::MouseFocusReason);
  } else {
    QTableWidget::mousePressEvent(event);
  }
  emit MouseDown(event->button());
}

void GridControl::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    emit EnterKey();
    return;
  }
  QTableWidget::keyPressEvent(event);
}

// ---- Menus --------------------------------------------------------------------------------

bool itemOwnEnabled(const QAction* item) {
  QVariant own = item->property(kOwnEnabled);
  return own.isValid() ? own.toBool() : true;
}

void setItemEnabled(QAction* item, bool enabled) {
  item->setProperty(kOwnEnabled, enabled);
  item->setEnabled(enabled && menuChainEnabled(qobject_cast<QMenu*>(item->parent())));
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
  QLabel::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) emit clicked();
}

void setMenuEnabled(QMenu* menu, bool enabled) {
  QAction* title = menu->menuAction();
  title->setProperty(kOwnEnabled, enabled);
  bool on = enabled && menuChainEnabled(qobject_cast<QMenu*>(menu->parent()));
  title->setEnabled(on);
  applyMenuState(menu, on);
}

}  // namespace q7
