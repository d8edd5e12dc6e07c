// The channel grid: cell texts bound to the model, the in-cell editors (frequency box,
// squelch list, the four channel lists), clearing, the language rewrite of the cells, and
// the band list with its limits.
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidgetItem>

#include "link/language.h"
#include "link/msgbox.h"
#include "windows/cellrules.h"
#include "windows/Form1.h"

namespace q7 {
namespace {

// Lets the user edit the channel grid in place and keeps each cell in step with the model. A left
// press or Enter arms and opens one editor over the current cell, with EditRow and EditCol
// remembering which cell it serves. The editor's click or lost-focus handler then writes through
// setCellText and hides it, and a hidden editor commits nothing. The band list supplies the limits
// that frequency entries are checked against, and a confirmed change of band empties the grid.
constexpr int kKeyEnter = 13;
constexpr int kKeyBackspace = 8;

bool isDigitKey(int k) { return k >= '0' && k <= '9'; }

// A negative value would turn into a huge index, so callers must pass 0 or more.
std::size_t at(int i) { return static_cast<std::size_t>(i); }

}  // namespace

// Reads the model, not the widget; row counts from 1.
QString Form1::cellText(int row, int column) const {
  return QString::fromStdString(m_state.model.Form1.Grid1[at(row)][at(column)]);
}

// The one place here that changes a cell, writing model and widget together so that they cannot
// drift apart. The widget's item must already exist.
void Form1::setCellText(int row, int column, const QString& text) {
  m_state.model.Form1.Grid1[at(row)][at(column)] = text.toStdString();
  Grid1->item(row - 1, column)->setText(text);
}

// ---- Opening an editor ---------------------------------------------------------------------

void Form1::Form1_Grid1_MouseDown(Qt::MouseButton button) {
  // The editor opens on the press itself; the grid's own click after the release opens nothing.
  if (button != Qt::LeftButton) return;
  GridClickArmed = true;
  Form1_Grid1_Click();
}

void Form1::Form1_Grid1_KeyPress(int keyAscii) {
  if (keyAscii != kKeyEnter) return;
  GridClickArmed = true;
  Form1_Grid1_Click();
}

void Form1::Form1_Grid1_Click() {
  // Only a press or Enter arms the flag, and it is cleared at the end, so one action opens at most
  // one editor.
  if (!GridClickArmed) return;
  // Qt reports -1 when no cell is current, which becomes row 0 and fails the range test below.
  int row = Grid1->currentRow() + 1;
  int column = Grid1->currentColumn();
  if (row >= 1 && row <= kChannelCount && column >= 0) {
    // A channel exists only once column 1 has a frequency. Choosing column 6 of an empty row
    // therefore moves to column 1 and opens the frequency box there.
    if (cellText(row, 1).isEmpty()) {
      column = 1;
      Grid1->setCurrentCell(row - 1, column);
    }
    // Set before an editor opens, because the commit handlers learn their target cell from these
    // two fields alone. Column 0 matches no editor below.
    EditRow = row;
    EditCol = column;
    if (column == 1 || column == 3) openFrequencyEditor(row, column);
    else if (column == 2 || column == 4) openSquelchEditor(row, column);
    else if (column >= 5 && column <= 8) openListEditor(row, column);
  }
  GridClickArmed = false;
}

void Form1::openFrequencyEditor(int row, int column) {
  Text1->setGeometry(Grid1->visualItemRect(Grid1->item(row - 1, column)));
  Text1->setText(cellText(row, column));
  Text1->show();
  Text1->raise();
  Text1->setFocus(Qt::OtherFocusReason);
}

void Form1::openSquelchEditor(int row, int column) {
  QRect cell = Grid1->visualItemRect(Grid1->item(row - 1, column));
  Combo8->setGeometry(cell.left(), cell.top(), cell.width(), Combo8->sizeHint().height());
  Combo8->setEditText(cellText(row, column));
  Combo8->lineEdit()->selectAll();  // typing replaces the shown text, as in a closed list
  Combo8->show();
  Combo8->raise();
  Combo8->setFocus(Qt::OtherFocusReason);
  Combo8->dropDown();
}

void Form1::openListEditor(int row, int column) {
  // Combo5 is indexed by grid column, so entries 5 to 8 serve columns 5 to 8 directly.
  ListBox* box = Combo5[at(column)];
  QRect cell = Grid1->visualItemRect(Grid1->item(row - 1, column));
  box->setGeometry(cell.left(), cell.top(), cell.width(), box->sizeHint().height());
  // Selected while hidden: the list's Click sees no open editor and commits nothing.
  box->setListIndex(m_state.model.Form1.ChannelCellIndex[at(row)][at(column)]);
  box->show();
  box->raise();
  box->setFocus(Qt::OtherFocusReason);
  box->dropDown();
}

// ---- Frequency editor ----------------------------------------------------------------------

int Form1::Form1_Text1_KeyPress(int keyAscii) {
  if (keyAscii == kKeyEnter) {
    // Enter commits indirectly: moving the focus to the grid makes the box lose it, and
    // Form1_Text1_LostFocus does the check and the write. Returning 0 swallows the key.
    Grid1->setFocus(Qt::OtherFocusReason);
    return 0;
  }
  return isDigitKey(keyAscii) || keyAscii == '.' || keyAscii == kKeyBackspace ? keyAscii : 0;
}

void Form1::Form1_Text1_LostFocus() {
  // A hidden box has already been dealt with, so a further focus loss must not write its old text
  // again.
  if (Text1->isHidden()) return;
  FrequencyEntry e = frequencyEntry(Text1->text().toStdString(), m_state.BandLow, m_state.BandHigh);
  switch (e.kind) {
    case FrequencyEntry::Kind::empty:
      // Emptying the column 1 frequency deletes the whole channel, while emptying column 3 leaves
      // the cell as it was.
      if (EditCol == 1) Form1_ClearNO(EditRow);
      break;
    // The cell keeps its former text, since nothing is written before the box is hidden.
    case FrequencyEntry::Kind::notNumber:
      break;
    case FrequencyEntry::Kind::outOfBand:
      msg(textFor(Language(), "超出频段范围", "Beyond the frequency range"), kStyleOk);
      Grid1->setFocus(Qt::OtherFocusReason);
      break;
    case FrequencyEntry::Kind::accepted: {
      QString text = QString::fromStdString(e.text);
      setCellText(EditRow, EditCol, text);
      // An empty column 3 marks the channel as new. On an existing channel a changed column 1
      // leaves the other columns alone.
      if (EditCol == 1 && cellText(EditRow, 3).isEmpty()) fillNewChannel(EditRow, text);
      break;
    }
  }
  Text1->hide();
}

// A new channel: the same transmit frequency, no squelch, high power, lock-out off, wide,
// scan add on.
void Form1::fillNewChannel(int row, const QString& frequency) {
  setCellText(row, 3, frequency);
  // Texts and list indexes are stored side by side and must agree, because openListEditor and
  // Form1_SetGrid1Text work from the index.
  auto& index = m_state.model.Form1.ChannelCellIndex[at(row)];
  for (int column : {2, 4}) {
    setCellText(row, column, Combo8->itemText(0));
    index[at(column)] = 0;
  }
  // Pairs of column and item: {5, 1} puts the second entry of Combo5[5] into column 5 and stores
  // index 1 for it.
  const std::array<std::pair<int, int>, 4> lists = {{{5, 1}, {6, 0}, {7, 1}, {8, 1}}};
  for (auto [column, item] : lists) {
    setCellText(row, column, Combo5[at(column)]->itemText(item));
    index[at(column)] = item;
  }
}

// ---- Squelch editor ------------------------------------------------------------------------

void Form1::Form1_Combo8_Click(int index) {
  // Selections made by code while the list is hidden, or before any cell was edited, must not
  // reach the grid.
  if (Combo8->isHidden() || EditRow < 1) return;
  setCellText(EditRow, EditCol, Combo8->itemText(index));
  m_state.model.Form1.ChannelCellIndex[at(EditRow)][at(EditCol)] = index;
  Grid1->setFocus(Qt::OtherFocusReason);
  Combo8->hide();
}

int Form1::Form1_Combo8_KeyPress(int keyAscii) {
  if (keyAscii == kKeyEnter) {
    Grid1->setFocus(Qt::OtherFocusReason);
    return 0;
  }
  // Lower-case letters are raised to capitals: for d, 100 - 97 + 65 gives 68, which is D. Keys
  // outside the accepted set return 0.
  if (keyAscii == 'd' || keyAscii == 'n' || keyAscii == 'i') return keyAscii - 'a' + 'A';
  bool kept = isDigitKey(keyAscii) || keyAscii == kKeyBackspace || keyAscii == '.' ||
              keyAscii == 'D' || keyAscii == 'N' || keyAscii == 'I';
  return kept ? keyAscii : 0;
}

void Form1::Form1_Combo8_LostFocus() {
  if (Combo8->isHidden()) return;
  std::optional<std::string> text =
      squelchEntry(Combo8->currentText().toStdString(), Combo8->itemText(0).toStdString());
  // Typed text is taken only if squelchEntry yields a value; otherwise the cell keeps its old one.
  if (text && EditRow >= 1) setCellText(EditRow, EditCol, QString::fromStdString(*text));
  Combo8->hide();
}

// ---- Channel lists -------------------------------------------------------------------------

void Form1::Form1_Combo5_Click(int index, int listIndex) {
  ListBox* box = Combo5[at(index)];
  // The column must match as well, so a list can write only into the column it belongs to.
  if (box->isHidden() || EditRow < 1 || EditCol != index) return;
  setCellText(EditRow, EditCol, box->itemText(listIndex));
  m_state.model.Form1.ChannelCellIndex[at(EditRow)][at(EditCol)] = listIndex;
  Grid1->setFocus(Qt::OtherFocusReason);
  box->hide();
}

// Leaving the list without a click discards the choice, as only Form1_Combo5_Click commits.
void Form1::Form1_Combo5_LostFocus(int index) { Combo5[at(index)]->hide(); }

// ---- Clearing and the language rewrite ------------------------------------------------------

void Form1::Form1_ClearNO(int row) {
  // Starts at column 1 so that the channel number in column 0 survives.
  for (int column = 1; column <= 8; ++column) setCellText(row, column, QString());
  for (int column = 2; column <= 10; ++column) m_state.model.Form1.ChannelCellIndex[at(row)][at(column)] = 0;
}

void Form1::Form1_ClearGrid() {
  for (int row = 1; row <= kChannelCount; ++row) Form1_ClearNO(row);
}

void Form1::Form1_ClearGrid1() {
  for (int row = 1; row <= kChannelCount; ++row) {
    if (cellText(row, 1).isEmpty()) continue;
    for (int column = 1; column <= 8; ++column) setCellText(row, column, QString());
  }
}

void Form1::Form1_SetGrid1Text() {
  for (int row = 1; row <= kChannelCount; ++row) {
    if (cellText(row, 1).isEmpty()) continue;
    for (int column : {2, 4}) {
      QString t = cellText(row, column);
      // Only the word for off is translated, recognised in either language; other squelch texts
      // stay as they are.
      if (t == "关闭" || t == "Off") setCellText(row, column, Combo8->itemText(0));
    }
    for (int column = 5; column <= 8; ++column) {
      // These columns are rebuilt from the stored index, so the old wording of the cell does not
      // matter.
      int index = m_state.model.Form1.ChannelCellIndex[at(row)][at(column)];
      setCellText(row, column, Combo5[at(column)]->itemText(index));
    }
  }
}

// ---- Band list -----------------------------------------------------------------------------

void Form1::setBandLimits(int index) {
  // Expects two three-digit numbers with one character between them: an item reading 400-470 gives
  // 400 and 470. Text that is not a number gives 0.
  QString item = Combo1->itemText(index);
  m_state.BandLow = item.mid(0, 3).toInt();
  m_state.BandHigh = item.mid(4, 3).toInt();
}

// Remembers the band shown before the user chooses, so that Form1_Combo1_Click can tell a real
// change from picking the same entry.
void Form1::Form1_Combo1_DropDown() { BandIndex() = Combo1->listIndex(); }

void Form1::Form1_Combo1_Click() {
  int chosen = Combo1->listIndex();
  if (chosen < 0) return;
  m_state.model.Form1.Combo1 = chosen;
  setBandLimits(chosen);
  // Same band, as at start-up or after decoding: the limits are taken and the channels stay. With
  // BandIndex 0, choosing entry 0 ends here, while entry 1 goes on to the question.
  if (chosen == BandIndex()) return;
  int answer = msg(textFor(Language(), "改变频段将清除频道列表，确定吗？",
                           "Change frequency channel list will remove, sure?"),
                   kStyleBandChange, textFor(Language(), "注意！", "Attention!"));
  if (answer != kMsgOk) return;  // the list keeps showing the chosen band, the rows stay
  setBandLimits(chosen);
  Form1_ClearGrid();
  // From here on the new band is the one later choices are compared with.
  BandIndex() = chosen;
}

}  // namespace q7
