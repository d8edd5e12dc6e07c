// Test-frequency window: grid set-up, the editor's before- and after-edit rules, OK, Cancel.
#include "windows/Form4.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <charconv>

#include "link/fieldtext.h"
#include "link/raster.h"
#include "windows/windowfit.h"

namespace q7 {
namespace {

// In pixels 60, 102 and 102.
constexpr std::array<int, 3> kColumnTwips = {900, 1530, 1530};
constexpr int kRowTwips = 300;
// Both steps are in MHz, like the entries: 5 kHz and 6.25 kHz.
constexpr double kStep5 = 0.005;
constexpr double kStep625 = 0.00625;
constexpr double kFrequencyLimit = 1000.0;  // the image holds three digits of MHz

// Five decimals with a point, whatever the locale.
std::string fiveDecimals(double mhz) {
  // to_chars adds no terminating zero, so the string is built from the returned end. A failed
  // conversion gives an empty string.
  std::array<char, 64> buf{};
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), mhz,
                                 std::chars_format::fixed, 5);
  return ec == std::errc() ? std::string(buf.data(), end) : std::string();
}

// The entry as a frequency the radio can hold, or nothing.
std::optional<double> frequencyOf(const std::string& text) {
  // Text that is no number, negative values and 1000 or more are refused; 0 and 999.99999 pass.
  std::optional<double> t = decimalOfText(text);
  if (!t || *t < 0 || *t >= kFrequencyLimit) return std::nullopt;
  return t;
}

std::size_t at(int i) { return static_cast<std::size_t>(i); }

}  // namespace

// Expects the new text in the edited column and the accepted text in the other. The result is the
// whole row, since an edit in one column can change both; no result means the entry is refused.
std::optional<TestFrequencyRow> afterTestFrequencyEdit(const TestFrequencyRow& row, int column) {
  TestFrequencyRow out = row;
  const std::string& edited = column == 1 ? row.rx : row.tx;
  if (edited.empty()) {
    // Clearing the receive frequency clears the transmit one too, while clearing the transmit
    // frequency makes it equal to the receive one.
    if (column == 1) out.tx.clear();
    else out.tx = row.rx;
    return out;
  }
  std::optional<double> t = frequencyOf(edited);
  if (!t) return std::nullopt;
  double r5 = StepRemainder(kStep5, *t);
  double r6 = StepRemainder(kStep625, *t);
  // The raster with the smaller remainder wins, so the entry moves down as little as possible. For
  // 145.0126 the remainders are 0.0026 at 5 kHz and 0.0001 at 6.25 kHz, which gives 145.01250.
  if (column == 1) {
    // Equal remainders, 0 among them, go to the 6.25 kHz raster.
    out.rx = fiveDecimals(r5 >= r6 ? *t - r6 : *t - r5);
    // A new receive frequency overwrites the transmit frequency, even one entered separately
    // before.
    out.tx = out.rx;
    return out;
  }
  // An empty or unreadable receive text counts as 0, which lies on the 6.25 kHz raster.
  double rx = decimalOfText(row.rx).value_or(0.0);
  // The transmit entry takes the raster of the receive frequency, not its own nearest one. With
  // 145.005 received, which is off the 6.25 kHz raster, an entry of 145.0126 becomes 145.01000. A
  // frequency on both rasters, such as 145.000, counts as 6.25 kHz.
  bool rxOn625 = StepRemainder(kStep625, rx) == 0;
  out.tx = fiveDecimals(rxOn625 ? *t - r6 : *t - r5);
  return out;
}

Form4::Form4(ImageModel& model, QWidget* parent) : QWidget(parent, Qt::Window), m_model(model) {
  setObjectName("Form4");
  setWindowTitle(QString::fromUtf8("测试频率"));
  auto* column = new QVBoxLayout(this);
  mfgrid1 = new QTableWidget(kTestFrequencyCount, 3, this);
  mfgrid1->setObjectName("mfgrid1");
  mfgrid1->verticalHeader()->hide();
  // The table never starts editing by itself; an editor opens only through
  // Form4_mfgrid1_CellClick, so the before-edit check cannot be passed by.
  mfgrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  mfgrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  mfgrid1->installEventFilter(this);
  column->addWidget(mfgrid1);
  auto* buttons = new QHBoxLayout();
  Command1 = new QPushButton(this);
  Command1->setObjectName("Command1");
  Command2 = new QPushButton(this);
  Command2->setObjectName("Command2");
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  column->addLayout(buttons);
  connect(Command1, &QPushButton::clicked, this, [this] { Form4_Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Form4_Command2_Click(); });
  // The table counts rows from 0, the handlers and the model from 1. Columns are not shifted,
  // because column 0 holds the row number.
  connect(mfgrid1, &QTableWidget::cellClicked, this,
          [this](int r, int c) { Form4_mfgrid1_CellClick(r + 1, c); });
  // itemChanged also fires for changes made by code; the flag lets only the user's edits through.
  connect(mfgrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (!m_writing) Form4_mfgrid1_AfterCellEdit(item->row() + 1, item->column());
  });
  Form4_Form_Load();
}

void Form4::Form4_Form_Load() {
  // Creating and filling the items raises itemChanged, which must not reach the after-edit step
  // while the grid is incomplete.
  m_writing = true;
  for (int c = 0; c < 3; ++c) mfgrid1->setColumnWidth(c, kColumnTwips[at(c)] / kTwipsPerPixel);
  for (int row = 1; row <= kTestFrequencyCount; ++row) {
    mfgrid1->setRowHeight(row - 1, kRowTwips / kTwipsPerPixel);
    for (int c = 0; c < 3; ++c) {
      auto* item = new QTableWidgetItem();
      item->setTextAlignment(Qt::AlignCenter);
      mfgrid1->setItem(row - 1, c, item);
    }
    // Two digits with a leading zero, so row 3 reads "03".
    mfgrid1->item(row - 1, 0)->setText(QString("%1").arg(row, 2, 10, QChar('0')));
  }
  m_writing = false;
  // Needs the column widths and row heights set above, since it adds them up.
  fitGridToItsCells();
  for (int row = 1; row <= kTestFrequencyCount; ++row) {
    for (int c = 1; c <= 2; ++c) setCell(row, c, m_model.TestFrequency[at(row)][at(c)]);
  }
}

// The whole grid is shown: the window is laid out for every column and row, with no scroll
// bars (the transmit column was clipped and both bars shown).
void Form4::fitGridToItsCells() {
  int width = 2 * mfgrid1->frameWidth();
  for (int c = 0; c < 3; ++c) width += mfgrid1->columnWidth(c);
  // The size hint is used because the header may not have been laid out yet.
  int height = 2 * mfgrid1->frameWidth() + mfgrid1->horizontalHeader()->sizeHint().height();
  for (int row = 0; row < kTestFrequencyCount; ++row) height += mfgrid1->rowHeight(row);
  mfgrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mfgrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mfgrid1->setFixedSize(width, height);
}

QString Form4::cellText(int row, int column) const {
  return mfgrid1->item(row - 1, column)->text();
}

void Form4::setHeaderTexts(const QStringList& headers) {
  mfgrid1->setHorizontalHeaderLabels(headers);
  // Other header texts can change the header's height, so the fixed size is worked out again.
  fitGridToItsCells();
}

// The one place that changes a frequency cell from code, keeping the cell and m_accepted in step.
// It leaves m_writing false, so a caller cannot rely on the flag staying set across the call.
void Form4::setCell(int row, int column, const std::string& text) {
  m_writing = true;
  mfgrid1->item(row - 1, column)->setText(QString::fromStdString(text));
  m_writing = false;
  m_accepted[at(row)][at(column)] = text;
}

void Form4::Form4_mfgrid1_CellClick(int row, int column) {
  // Row 0 arrives when Enter is pressed with no current cell (-1 + 1), and column 0 is the fixed
  // row number.
  if (row < 1 || column < 1) return;
  bool cancel = false;
  Form4_mfgrid1_BeforeCellEdit(row, column, cancel);
  if (!cancel) mfgrid1->editItem(mfgrid1->item(row - 1, column));
}

void Form4::Form4_mfgrid1_BeforeCellEdit(int row, int column, bool& cancel) {
  // A transmit frequency can be entered only once there is a receive frequency, whose raster it
  // depends on.
  if (column == 2 && cellText(row, 1).isEmpty()) cancel = true;
}

void Form4::Form4_mfgrid1_AfterCellEdit(int row, int column) {
  if (column < 1 || column > 2) return;
  // The row is rebuilt from the accepted texts, and only the edited column is taken from the grid.
  TestFrequencyRow edited{m_accepted[at(row)][1], m_accepted[at(row)][2]};
  (column == 1 ? edited.rx : edited.tx) = cellText(row, column).toStdString();
  std::optional<TestFrequencyRow> result = afterTestFrequencyEdit(edited, column);
  if (!result) {
    setCell(row, column, m_accepted[at(row)][at(column)]);
    return;
  }
  // Both cells are written even if one was edited, as the rules may have changed the other or
  // rounded the entry.
  setCell(row, 1, result->rx);
  setCell(row, 2, result->tx);
}

void Form4::Form4_Command1_Click() {
  for (int row = 1; row <= kTestFrequencyCount; ++row) {
    for (int c = 1; c <= 2; ++c) m_model.TestFrequency[at(row)][at(c)] = cellText(row, c).toStdString();
  }
  hide();
}

// Nothing is stored, so the model keeps its frequencies; the cells are not reset either.
void Form4::Form4_Command2_Click() { hide(); }

void Form4::showDecodedImage() {
  for (int row = 1; row <= kTestFrequencyCount; ++row) {
    // Decoded texts go in as they are, without the raster rules, and count as accepted.
    // TestFrequency follows only on OK.
    for (int c = 1; c <= 2; ++c) setCell(row, c, m_model.Form4.mfgrid1[at(row)][at(c)]);
  }
}

void Form4::closeEvent(QCloseEvent* event) {
  event->ignore();
  hide();
}

// Enter on the grid opens the current cell's editor, as a click does.
bool Form4::eventFilter(QObject* watched, QEvent* event) {
  if (watched == mfgrid1 && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // An Enter that ends a cell's edit comes on to the grid from the editor, while the editor
    // has the focus: that one only commits (opening again failed with a warning).
    bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && mfgrid1->hasFocus()) {
      Form4_mfgrid1_CellClick(mfgrid1->currentRow() + 1, mfgrid1->currentColumn());
      // Reports the key as handled, so the table does not act on it as well.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace q7
