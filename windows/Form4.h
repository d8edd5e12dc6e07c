// The test-frequency window Form4: a grid of the 16 test channels, each a receive and a
// transmit frequency in MHz. An edited entry is moved down onto the 5 kHz or the 6.25 kHz
// raster, and an edited receive frequency is copied into the transmit column. Entries that
// are no frequency the radio can hold (not a number, negative, 1000 MHz or more) are refused
// and the cell keeps its text. OK stores the grid into TestFrequency; Cancel and the close
// box only hide the window.
#pragma once
#include <QTableWidget>
#include <QWidget>
#include <array>
#include <optional>
#include <string>

#include "link/imagemodel.h"

class QPushButton;

namespace q7 {

// A row of the grid: receive and transmit text.
struct TestFrequencyRow {
  std::string rx;
  std::string tx;
  bool operator==(const TestFrequencyRow&) const = default;
};

// The row after an edit of `column` (1 receive, 2 transmit) whose new text `row` already
// holds; nothing when the entry is refused.
std::optional<TestFrequencyRow> afterTestFrequencyEdit(const TestFrequencyRow& row, int column);

class Form4 : public QWidget {
  Q_OBJECT
 public:
  // Runs the load step: the grid's look, the row numbers, TestFrequency into the cells.
  explicit Form4(ImageModel& model, QWidget* parent = nullptr);

  QTableWidget* mfgrid1 = nullptr;  // rows 0..15 are test channels 1..16, columns 0..2
  QPushButton *Command1 = nullptr, *Command2 = nullptr;

  // Cell text by the window's own numbering: row 1..16, column 0..2.
  QString cellText(int row, int column) const;
  void setHeaderTexts(const QStringList& headers);

  void Form4_Form_Load();
  void Form4_Command1_Click();
  void Form4_Command2_Click();
  void Form4_mfgrid1_CellClick(int row, int column);
  void Form4_mfgrid1_BeforeCellEdit(int row, int column, bool& cancel);
  void Form4_mfgrid1_AfterCellEdit(int row, int column);
  void showDecodedImage();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setCell(int row, int column, const std::string& text);
  void fitGridToItsCells();

  ImageModel& m_model;
  // What each frequency cell held after its last accepted change, to put a refused edit back.
  std::array<std::array<std::string, 3>, kTestFrequencyCount + 1> m_accepted;
  bool m_writing = false;  // the window itself is writing cells
};

}  // namespace q7
