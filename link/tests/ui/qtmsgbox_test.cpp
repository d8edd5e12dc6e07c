// MsgBoxEx on QMessageBox: the relabelled buttons, icon, title and default button of the
// box on screen, the identifier of the button pressed, and a long message wrapped without
// splitting the command it gives.
#include "link/ui/qtmsgbox.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include "link/tests/ui/support/testapp.h"
#include "link/tests/ui/support/textlines.h"
#include "link/language.h"
#include "link/transfer.h"

namespace q7 {
namespace {

// Each table row puts one box on screen, answers it from a timer that fires while the box is up,
// and compares what was recorded with the row. A zero-delay timer is queued before MsgBoxEx
// blocks, so the box's own event loop runs the recorder, which fills a Seen and then clicks. The
// clicked button ends the modal loop and its identifier comes back as the result.
QApplication& app() { return test::testApp(); }

struct Seen {
  QString title;
  QStringList labels;
  QString defaultLabel;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Shows the box; once it is up, records it and presses the button labelled `press`.
int showAndPress(int language, int style, const QString& press, Seen& seen) {
  // Queued before the box opens, since MsgBoxEx returns only after an answer. Capturing by
  // reference works because this function is still waiting in that call when the timer fires.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    seen.title = box->windowTitle();
    seen.icon = box->icon();
    for (QAbstractButton* b : box->buttons()) seen.labels << b->text();
    if (box->defaultButton() != nullptr) seen.defaultLabel = box->defaultButton()->text();
    // Clicking comes last because it ends the box. `press` must match a label on screen, or
    // nothing here closes it.
    for (QAbstractButton* b : box->buttons()) {
      if (b->text() == press) b->click();
    }
  });
  QtMsgBox presenter(nullptr);
  return MsgBoxEx(presenter, language, "prompt", style);
}

TEST(QtMsgBox, RelabelsButtonsAndReturnsThePressedOne) {
  app();
  struct Row {
    int language;
    int style;
    QStringList labels;
    QString press;
    int result;
    QString defaultLabel;
    QMessageBox::Icon icon;
  };
  // Rows one and two differ only by 256 in the style: 36 expects 是 as the default, 292 expects 否,
  // with the same labels and icon.
  const Row rows[] = {
      {0, 36, {"是", "否"}, "否", kMsgNo, "是", QMessageBox::Question},
      {0, 36 + 256, {"是", "否"}, "是", kMsgYes, "否", QMessageBox::Question},
      {1, 0, {"OK"}, "OK", kMsgOk, "OK", QMessageBox::NoIcon},
      {2, 1 + 16, {"確定", "取消"}, "取消", kMsgCancel, "確定", QMessageBox::Critical},
      {1, 2, {"Abort", "Retry", "Ignore"}, "Retry", kMsgRetry, "Abort", QMessageBox::NoIcon},
      {1, 64, {"OK"}, "OK", kMsgOk, "OK", QMessageBox::Information},
  };
  for (const Row& r : rows) {
    Seen seen;
    EXPECT_EQ(showAndPress(r.language, r.style, r.press, seen), r.result) << r.style;
    // Sorted copies are compared, so the order in which Qt lists the buttons does not count.
    QStringList sorted = seen.labels, want = r.labels;
    sorted.sort();
    want.sort();
    EXPECT_EQ(sorted, want) << r.style;
    EXPECT_EQ(seen.defaultLabel, r.defaultLabel) << r.style;
    EXPECT_EQ(seen.icon, r.icon) << r.style;
    EXPECT_EQ(seen.title, "5184A");
  }
}

TEST(QtMsgBox, OtherLanguagesKeepQtsLabels) {
  app();
  Seen seen;
  // Qt's own text is asked for at run time instead of written out, as it can vary with the
  // platform or translation. The temporary box lives to the end of the statement, by which time
  // the text is copied.
  QString qtOk = QMessageBox().addButton(QMessageBox::Ok)->text();
  EXPECT_EQ(showAndPress(7, 0, qtOk, seen), kMsgOk);
  EXPECT_EQ(seen.labels, QStringList{qtOk});
}

// The message of a port that permissions keep closed, as the transfer start shows it: the
// command to run stays on one line of the box, for short and long device paths.
TEST(QtMsgBox, ThePermissionMessageKeepsItsCommandOnOneLine) {
  app();
  for (int language : {0, 1}) {
    for (const char* device : {"/dev/ttyUSB0", "/dev/ttyS3",
                               "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"}) {
      std::string prompt =
          std::string(textFor(language, TransferTexts::kPortNotOpenZh, TransferTexts::kPortNotOpenEn)) +
          "\n\n" + permissionText(language, device);
      QStringList lines;
      bool kept = false;
      QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->layout()->activate();
        auto* label = box->findChild<QLabel*>("qt_msgbox_label");
        ASSERT_NE(label, nullptr);
        lines = test::wrappedLines(*label);
        kept = test::keptOnOneLine(*label, kDialoutCommand);
        box->accept();
      });
      QtMsgBox presenter(nullptr);
      MsgBoxEx(presenter, language, prompt, 64);
      EXPECT_TRUE(kept) << language << " " << device << ": " << lines.join(" | ").toStdString();
    }
  }
}

}  // namespace
}  // namespace q7
