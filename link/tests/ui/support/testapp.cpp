// The test programs' QApplication, made on first use.
#include "link/tests/ui/support/testapp.h"

namespace q7::test {

QApplication& testApp() {
  static int argc = 1;
  static char name[] = "test";
  static char* argv[] = {name, nullptr};
  // Never destroyed: a QApplication torn down among the exit handlers outlives Qt's own
  // globals and crashes.
  static QApplication* a = new QApplication(argc, argv);
  return *a;
}

}  // namespace q7::test
