// A label's wrapped lines, laid out as QLabel lays out word-wrapped plain text.
#include "link/tests/ui/support/textlines.h"

#include <QLabel>
#include <QTextLayout>

namespace q7::test {

// QLabel gives no access to its lines, so the wrapping is repeated here from its text, font and
// inner width. The label must already have its final size: activate the layout of its window
// first.
QStringList wrappedLines(const QLabel& label) {
  QString text = label.text();
  // QTextLayout ends a line at LineSeparator, not at a newline character. One character replaces
  // one.
  text.replace('\n', QChar::LineSeparator);
  QTextLayout layout(text, label.font());
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  int width = label.contentsRect().width() - 2 * label.margin();
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    lines << text.mid(line.textStart(), line.textLength());
  }
  layout.endLayout();
  return lines;
}

bool keptOnOneLine(const QLabel& label, const QString& part) {
  for (const QString& line : wrappedLines(label)) {
    if (line.contains(part)) return true;
  }
  return false;
}

}  // namespace q7::test
