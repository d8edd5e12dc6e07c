// What the shared screens of this folder (the archive browser and the path entry field) call
// in higher layers: the help viewer and the function group that prints the archive. The
// program's wiring binds them at start-up; an unbound call does nothing, so the screens can be
// driven alone in tests.
#pragma once
#include <functional>

namespace zd418 {

struct FormCalls {
  // The help screen with a topic; bar is the caller's key bar.
  std::function<void(int topic, int bar)> help;
  // The print group's archive print with the caller's bar and the index's last record
  // number, after the overlay check of that group (which refuses it while the group is
  // missing).
  std::function<void(int bar, int last)> archivePrint;
};

FormCalls& formcalls();

}  // namespace zd418
