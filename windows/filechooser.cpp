// QFileDialog behind the file chooser.
#include "windows/filechooser.h"

#include <QFileDialog>

namespace q7 {

std::optional<std::string> QtFileChooser::ShowOpen(const std::string& filter) {
  return show(filter, false);
}

std::optional<std::string> QtFileChooser::ShowSave(const std::string& filter) {
  return show(filter, true);
}

std::optional<std::string> QtFileChooser::show(const std::string& filter, bool save) {
  QFileDialog dialog(m_owner);
  dialog.setObjectName("CommonDialog1");
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Any name, also for opening: the program answers a name it cannot open with its own
  // message ("Document type not to open."), not the dialog with Qt's.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(QString::fromStdString(filter));
  // The caller asks about an existing file itself; no default extension is added.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog.setOption(QFileDialog::ReadOnly, false);
  if (!m_fileName.isEmpty()) dialog.selectFile(m_fileName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  m_fileName = dialog.selectedFiles().front();
  return m_fileName.toStdString();
}

}  // namespace q7
