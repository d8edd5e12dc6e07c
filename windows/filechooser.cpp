// QFileDialog behind the file chooser. The dialog shows Qt's file sizes and dates in the
// system's locale; here they follow the application's default locale, which the tool's
// language sets, as Qt's translated texts do. Its detail columns are as wide as their texts.
#include "windows/filechooser.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QTreeView>

namespace q7 {
namespace {

enum Column { kName = 0, kSize = 1, kType = 2, kModified = 3 };

// The file dialog's model as the default locale shows it: sizes, dates and the folder type.
class LocaleFileModel : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || files == nullptr || index.column() == kName) {
      return QIdentityProxyModel::data(index, role);
    }
    QModelIndex source = mapToSource(index);
    bool folder = files->isDir(source);
    switch (index.column()) {
      case kSize: return folder ? QString() : QLocale().formattedDataSize(files->size(source));
      case kModified: return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
      case kType:
        // Qt 6 looks the folder's type up under a name its translations do not have yet.
        if (folder) return QCoreApplication::translate("QFileDialog", "Folder", "All other platforms");
        break;
      default: break;
    }
    return QIdentityProxyModel::data(index, role);
  }
};

// The name takes the room left; size, type and date are as wide as their longest text.
void fitColumns(QFileDialog& dialog) {
  auto* view = dialog.findChild<QTreeView*>("treeView");
  if (view == nullptr) return;
  QHeaderView* header = view->header();
  header->setStretchLastSection(false);
  header->setSectionResizeMode(kName, QHeaderView::Stretch);
  for (int c : {kSize, kType, kModified}) header->setSectionResizeMode(c, QHeaderView::ResizeToContents);
}

}  // namespace

std::optional<std::string> QtFileChooser::ShowOpen(const std::string& filter) {
  return show(filter, false);
}

std::optional<std::string> QtFileChooser::ShowSave(const std::string& filter) {
  return show(filter, true);
}

std::optional<std::string> QtFileChooser::show(const std::string& filter, bool save) {
  QFileDialog dialog(m_owner);
  dialog.setObjectName("CommonDialog1");
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setProxyModel(new LocaleFileModel(&dialog));
  fitColumns(dialog);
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
