// Qt's own texts follow the tool's language (Chinese while Language is 0, English for 1 and
// 2, switched by the language items), and a name typed into Qt's open dialog that names no
// file is answered by the program's own message, not by the dialog's.
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QTimer>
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

}  // namespace
}  // namespace q7
