// The archive browser's call into a higher layer: the print group's archive print. The
// program's wiring binds it at start-up; unbound, F5 does nothing, so the browser can be
// driven alone in tests.
#pragma once
#include <functional>

namespace zd418 {

struct FormCalls {
  // The print group's archive print with the caller's bar and the index's last record
  // number, after the overlay check of that group (which refuses it while the group is
  // missing).
  std::function<void(int bar, int last)> archivePrint;
};

FormCalls& formcalls();

}  // namespace zd418
