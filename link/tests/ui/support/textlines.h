// The lines a word-wrapped label breaks its text into, as it draws them at its width.
#pragma once
#include <QStringList>

class QLabel;

namespace q7::test {

QStringList wrappedLines(const QLabel& label);

// Whether one of those lines holds the whole of `part`.
bool keptOnOneLine(const QLabel& label, const QString& part);

}  // namespace q7::test
