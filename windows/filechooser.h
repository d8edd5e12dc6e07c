// The main window's file dialog: asks the user for a file name to open or to save. The
// program uses QFileDialog; tests answer from a script.
#pragma once
#include <QString>
#include <optional>
#include <string>

class QWidget;

namespace q7 {

class FileChooser {
 public:
  virtual ~FileChooser() = default;
  // `filter` is one entry: a description ending in the pattern in parentheses, for example
  // "5184A(*.DAT)". Nothing when the user cancelled.
  virtual std::optional<std::string> ShowOpen(const std::string& filter) = 0;
  // The save dialog asks nothing about an existing file: the caller does.
  virtual std::optional<std::string> ShowSave(const std::string& filter) = 0;
};

class QtFileChooser : public FileChooser {
 public:
  explicit QtFileChooser(QWidget* owner) : m_owner(owner) {}
  std::optional<std::string> ShowOpen(const std::string& filter) override;
  std::optional<std::string> ShowSave(const std::string& filter) override;

 private:
  std::optional<std::string> show(const std::string& filter, bool save);
  QWidget* m_owner;
  QString m_fileName;  // the last name chosen, offered again next time
};

}  // namespace q7
