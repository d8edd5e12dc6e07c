// The one QApplication of a Qt test program.
#pragma once
#include <QApplication>

namespace q7::test {

QApplication& testApp();

}  // namespace q7::test
