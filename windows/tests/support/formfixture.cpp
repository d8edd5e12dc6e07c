// Window test helpers.
#include "formfixture.h"

#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QTest>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace q7test {

// Gives the window tests their application object, a main window whose outside services are
// replaced, and helpers that act as the user. FormFixture makes sure the application exists,
// writes the settings file, and builds Form1 on services that point back into the fixture; load()
// then runs the start-up and shows the window. Tests of running transfers poll through waitFor,
// which keeps the event loop going.
QApplication& app() {
  // QApplication keeps references to argc and argv, so they must live as long as it does.
  static int argc = 1;
  static char name[] = "q7310prog-test";
  static char* argv[] = {name, nullptr};
  // Never destroyed: a QApplication torn down among the exit handlers outlives Qt's own
  // globals and crashes.
  static QApplication* a = new QApplication(argc, argv);
  return *a;
}

std::optional<std::string> ScriptedFileChooser::next(const std::string& filter) {
  // Recorded even when the queue is empty and the dialog counts as cancelled. A queued nullopt
  // cancels one dialog among others.
  filters.push_back(filter);
  if (answers.empty()) return std::nullopt;
  std::optional<std::string> a = answers.front();
  answers.pop_front();
  return a;
}

TempFolder::TempFolder() {
  // mkdtemp replaces the X characters in place, so this has to be a writable array.
  char name[] = "/tmp/q7windows-XXXXXX";
  path = mkdtemp(name);
}

TempFolder::~TempFolder() {
  std::string cmd = "rm -rf '" + path + "'";
  [[maybe_unused]] int rc = std::system(cmd.c_str());
}

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

FormFixture::FormFixture(std::optional<std::vector<std::uint8_t>> parameter, q7::ComPortMap ports) {
  app();
  if (parameter) writeBytes(parameterPath(), *parameter);
  parameterFile = std::make_unique<q7::ParameterFile>(parameterPath());
  q7::Form1Services s;
  s.msgBox = &msgBox;
  s.fileChooser = &chooser;
  s.parameterFile = parameterFile.get();
  s.ports = std::move(ports);
  // Reads the field at every call, so a test moves time by changing clock.
  s.secondsSinceMidnight = [this] { return clock; };
  form = std::make_unique<q7::Form1>(state, std::move(s));
}

FormFixture::~FormFixture() {
  // The window goes while the state and services it points to still exist.
  if (form) form->hide();
  form.reset();
}

void FormFixture::load() {
  form->Form1_Form_Load();
  form->show();
  form->activateWindow();
  QApplication::processEvents();
}

void clickCell(q7::Form1& w, int row, int column) {
  QRect cell = w.Grid1->visualItemRect(w.Grid1->item(row - 1, column));
  QTest::mousePress(w.Grid1->viewport(), Qt::LeftButton, {}, cell.center());
  QWidget* target = w.Grid1->viewport();
  QPoint at = cell.center();
  if (QWidget* popup = QApplication::activePopupWidget()) {
    QPoint global = w.Grid1->viewport()->mapToGlobal(cell.center());
    QWidget* under = popup->childAt(popup->mapFromGlobal(global));
    target = under != nullptr ? under : popup;
    // The release happens at the same screen point as the press, expressed in the receiving
    // widget's coordinates.
    at = target->mapFromGlobal(global);
  }
  QTest::mouseRelease(target, Qt::LeftButton, {}, at);
}

bool pickFromOpenList(q7::ListBox* box, int index) {
  if (!waitFor([&] { return box->isDroppedDown(); }, 2000)) return false;
  box->view()->setCurrentIndex(box->model()->index(index, 0));
  // Return in the list chooses the item as a user would, so the handlers of a user's choice run
  // too.
  QTest::keyClick(box->view(), Qt::Key_Return);
  return true;
}

bool waitFor(const std::function<bool()>& done, int ms) {
  QElapsedTimer t;
  t.start();
  // The condition is tested before the time, so one that already holds returns true at once,
  // without running the event loop.
  while (!done()) {
    if (t.elapsed() > ms) return false;
    QTest::qWait(5);
  }
  return true;
}

}  // namespace q7test
