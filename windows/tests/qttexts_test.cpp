// Qt's own texts follow the tool's language (Chinese while Language is 0, English for 1 and
// 2, switched by the language items), and so does the default locale, and with it the file
// dialog's sizes, dates and types, each in a column wide enough for it; and a name typed into
// Qt's open dialog that names no file is answered by the program's own message, not by the
// dialog's.
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMimeDatabase>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeView>
#include <filesystem>
#include <gtest/gtest.h>

#include "windows/filechooser.h"
#include "windows/tests/support/formfixture.h"

namespace q7 {
namespace {

QString qtCancelText() {
  QDialogButtonBox box(QDialogButtonBox::Cancel);
  return box.button(QDialogButtonBox::Cancel)->text();
}

TEST(QtTexts, StandardButtonsFollowTheLanguage) {
  struct Row {
    int language;
    const char* cancel;
  };
  for (const Row& r : {Row{0, "取消"}, Row{1, "Cancel"}, Row{2, "Cancel"}}) {
    q7test::FormFixture f(std::vector<std::uint8_t>{0, 0, static_cast<std::uint8_t>(r.language)});
    f.load();
    EXPECT_EQ(qtCancelText(), QString::fromUtf8(r.cancel)) << r.language;
  }
  q7test::FormFixture f(std::vector<std::uint8_t>{0, 0, 0});
  f.load();
  f.form->mnuEnglish->trigger();
  EXPECT_EQ(qtCancelText(), "Cancel");
  f.form->mnuChinese->trigger();
  EXPECT_EQ(qtCancelText(), QString::fromUtf8("取消"));
}

// Types `name` into the file dialog that opens next and presses its Open button; a dialog of
// Qt's own that appears instead (a warning) is closed and counted.
struct DialogAnswerer {
  QString name;
  int foreignBoxes = 0;
  void arm() {
    QTimer::singleShot(0, [this] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return arm();
      dialog->selectFile(name);
      QTimer::singleShot(500, [this, dialog] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal != dialog) {
          ++foreignBoxes;
          modal->close();
          dialog->reject();
        }
      });
      QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
  }
};

TEST(QtTexts, AMissingFileIsAnsweredByTheProgramsMessage) {
  q7test::FormFixture f;
  f.load();
  QtFileChooser chooser(f.form.get());
  f.form->setDialogs(&f.msgBox, &chooser);
  DialogAnswerer answer{QString::fromStdString(f.folder.file("missing.DAT"))};
  answer.arm();
  f.form->mnuOpen->trigger();
  EXPECT_EQ(answer.foreignBoxes, 0);
  ASSERT_EQ(f.msgBox.shown.size(), 1u);
  EXPECT_EQ(f.msgBox.shown[0].prompt, "文件类型不对，无法打开。");
}

// What the open dialog's detail view shows of a folder with the file "a.DAT" and the folder
// "sub", read while the dialog is up.
struct DetailView {
  QString fileSize, fileType, fileDate, folderType, dateHeader;
  QString arrivedSize;            // the size of "b.DAT", made while the dialog shows the folder
  std::vector<std::string> cut;   // columns narrower than their texts, at either reading
};

QString cellText(QTreeView& view, int row, int column) {
  return view.model()->index(row, column, view.rootIndex()).data().toString();
}

int rowOf(QTreeView& view, const QString& name) {
  for (int r = 0; r < view.model()->rowCount(view.rootIndex()); ++r) {
    if (cellText(view, r, 0) == name) return r;
  }
  return -1;
}

// The size, type and date columns that are narrower than their header or one of their cells.
std::vector<std::string> cutColumns(QTreeView& view) {
  std::vector<std::string> cut;
  QHeaderView* header = view.header();
  for (int c = 1; c <= 3; ++c) {
    int need = header->sectionSizeHint(c);
    for (int r = 0; r < view.model()->rowCount(view.rootIndex()); ++r) {
      need = std::max(need, view.sizeHintForIndex(view.model()->index(r, c, view.rootIndex())).width());
    }
    if (header->sectionSize(c) < need) {
      cut.push_back("column " + std::to_string(c) + ": " + std::to_string(header->sectionSize(c)) +
                    " px for " + std::to_string(need));
    }
  }
  return cut;
}

void readDetails(QTreeView& view, DetailView& seen) {
  int file = rowOf(view, "a.DAT");
  seen.fileSize = cellText(view, file, 1);
  seen.fileType = cellText(view, file, 2);
  seen.fileDate = cellText(view, file, 3);
  seen.folderType = cellText(view, rowOf(view, "sub"), 2);
  seen.dateHeader = view.model()->headerData(3, Qt::Horizontal).toString();
  seen.cut = cutColumns(view);
}

// A second file, of a longer size text, arrives while the dialog shows the folder: its size,
// in a column that still fits.
void readArrivedFile(QTreeView& view, const std::string& file, DetailView& seen) {
  q7test::writeBytes(file, std::vector<std::uint8_t>(1000, 0x52));
  QString name = QFileInfo(QString::fromStdString(file)).fileName();
  EXPECT_TRUE(q7test::waitFor([&] {
    int row = rowOf(view, name);
    return row >= 0 && !cellText(view, row, 1).isEmpty();
  }, 5000));
  seen.arrivedSize = cellText(view, rowOf(view, name), 1);
  q7test::waitFor([&] { return cutColumns(view).empty(); }, 2000);
  for (const std::string& c : cutColumns(view)) seen.cut.push_back("arrived, " + c);
}

// Opens the open dialog on the fixture's folder, waits until its detail view lists the file
// and the folder with their details, reads it, lets a file arrive, reads again, and cancels.
DetailView openDialogDetails(q7test::FormFixture& f) {
  DetailView seen;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->setDirectory(QString::fromStdString(f.folder.path));
    auto* view = dialog->findChild<QTreeView*>("treeView");
    ASSERT_NE(view, nullptr);
    bool listed = q7test::waitFor([&] {
      int a = rowOf(*view, "a.DAT");
      int sub = rowOf(*view, "sub");
      return a >= 0 && sub >= 0 && !cellText(*view, a, 3).isEmpty() && !cellText(*view, sub, 2).isEmpty();
    }, 5000);
    EXPECT_TRUE(listed);
    QApplication::processEvents();
    if (listed) {
      readDetails(*view, seen);
      readArrivedFile(*view, f.folder.file("b.DAT"), seen);
    }
    dialog->reject();
  });
  f.form->mnuOpen->trigger();
  return seen;
}

TEST(QtTexts, TheFileDialogShowsSizesDatesAndTypesInTheLanguageInFullColumns) {
  struct Row {
    std::uint8_t language;
    const char* size;
    const char* folder;
    const char* dateHeader;
  };
  const Row rows[] = {{0, "853 字节", "文件夹", "修改日期"}, {1, "853 bytes", "Folder", "Date Modified"}};
  for (const Row& r : rows) {
    q7test::FormFixture f(std::vector<std::uint8_t>{0, 0, r.language});
    // The dialog keeps its column widths in the user's Qt settings; this one starts afresh.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(f.folder.path));
    f.load();
    std::string file = f.folder.file("a.DAT");
    q7test::writeBytes(file, std::vector<std::uint8_t>(853, 0x52));
    std::filesystem::create_directory(f.folder.file("sub"));
    QFileInfo info(QString::fromStdString(file));
    QDateTime modified = info.lastModified();
    QString type = QMimeDatabase().mimeTypeForFile(info).comment();
    QtFileChooser chooser(f.form.get());
    f.form->setDialogs(&f.msgBox, &chooser);
    DetailView seen = openDialogDetails(f);
    QLocale shown = r.language == 0 ? QLocale(QLocale::Chinese, QLocale::China)
                                    : QLocale(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(seen.fileSize.toStdString(), r.size);
    EXPECT_EQ(seen.arrivedSize.toStdString(), shown.formattedDataSize(1000).toStdString());
    EXPECT_EQ(seen.fileDate.toStdString(), shown.toString(modified, QLocale::ShortFormat).toStdString());
    EXPECT_EQ(seen.folderType.toStdString(), r.folder);
    EXPECT_EQ(seen.dateHeader.toStdString(), r.dateHeader);
    EXPECT_EQ(seen.fileType.toStdString(), type.toStdString()) << "the type in the default locale";
    for (const std::string& c : seen.cut) ADD_FAILURE() << int(r.language) << ": " << c;
    EXPECT_TRUE(f.msgBox.shown.empty()) << "cancelled quietly";
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
  }
}

TEST(DefaultLocale, FollowsTheLanguage) {
  struct Row {
    std::uint8_t saved;
    QLocale::Language locale;
  };
  for (const Row& r : {Row{0, QLocale::Chinese}, Row{1, QLocale::English}, Row{2, QLocale::English}}) {
    q7test::FormFixture f(std::vector<std::uint8_t>{0, 0, r.saved});
    f.load();
    EXPECT_EQ(QLocale().language(), r.locale) << int(r.saved);
  }
  q7test::FormFixture f(std::vector<std::uint8_t>{0, 0, 0});
  f.load();
  f.form->mnuEnglish->trigger();
  EXPECT_EQ(QLocale().language(), QLocale::English);
  EXPECT_EQ(QLocale().formattedDataSize(853), "853 bytes");
  f.form->mnuChinese->trigger();
  EXPECT_EQ(QLocale().language(), QLocale::Chinese);
  EXPECT_EQ(QLocale().formattedDataSize(853), QString::fromUtf8("853 字节"));
}

}  // namespace
}  // namespace q7
