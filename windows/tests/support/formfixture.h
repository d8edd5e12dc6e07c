// Test helpers of the window tests: the one application object, a scripted file chooser,
// and a main window on a temporary folder with scripted message boxes.
#pragma once
#include <QApplication>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link/msgbox.h"
#include "link/tests/support/scriptedmsgbox.h"
#include "windows/filechooser.h"
#include "windows/Form1.h"
#include "windows/parameterfile.h"

namespace q7test {

QApplication& app();

// Answers the file dialogs from a queue (an empty queue cancels) and records the filters.
class ScriptedFileChooser : public q7::FileChooser {
 public:
  std::deque<std::optional<std::string>> answers;
  std::vector<std::string> filters;
  std::optional<std::string> ShowOpen(const std::string& filter) override { return next(filter); }
  std::optional<std::string> ShowSave(const std::string& filter) override { return next(filter); }

 private:
  std::optional<std::string> next(const std::string& filter);
};

struct TempFolder {
  TempFolder();
  ~TempFolder();
  std::string file(const std::string& name) const { return path + "/" + name; }
  std::string path;
};

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> readBytes(const std::string& path);

// A main window whose settings file lives in its own temporary folder. `parameter` is the
// settings file's content before start-up (nothing: no file). Ports: none unless given.
struct FormFixture {
  explicit FormFixture(std::optional<std::vector<std::uint8_t>> parameter = {},
                       q7::ComPortMap ports = q7::ComPortMap::empty());
  ~FormFixture();
  // Runs the start-up and shows the window.
  void load();
  std::string parameterPath() const { return folder.file(q7::kParameterFileName); }

  TempFolder folder;
  q7::ProgramState state;
  q7::ScriptedMsgBox msgBox;
  ScriptedFileChooser chooser;
  std::unique_ptr<q7::ParameterFile> parameterFile;
  double clock = 0;  // seconds since midnight
  std::unique_ptr<q7::Form1> form;
};

// A click on a cell of the channel grid. The editor opens on the press; while a list is open
// the window system hands the release to that list (the widget under the pointer within it,
// else the list itself), as it does for every open popup.
void clickCell(q7::Form1& w, int row, int column);
// Picks item `index` of an open list editor from its drop-down list; false when the list
// did not drop down.
bool pickFromOpenList(q7::ListBox* box, int index);

// Polls the event loop until `done` holds or `ms` milliseconds have passed.
bool waitFor(const std::function<bool()>& done, int ms);

}  // namespace q7test
