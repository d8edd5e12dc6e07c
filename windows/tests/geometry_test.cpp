// The main window does not jump: its size and the places of its frames, grid, status label
// and progress bar stay the same through a radio read with its 2-second success blink and
// through switching the language to English and back.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include "link/tests/support/imagefixtures.h"
#include "windows/tests/support/radiohost.h"

namespace q7 {
namespace {

struct Layout {
  QSize window;
  std::vector<QRect> widgets;  // in window coordinates
  bool operator==(const Layout&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Layout& l) {
  os << l.window.width() << "x" << l.window.height();
  for (const QRect& r : l.widgets) os << " (" << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << ")";
  return os;
}

Layout layoutOf(Form1& w) {
  Layout l{w.size(), {}};
  for (QWidget* x : std::initializer_list<QWidget*>{w.Toolbar1, w.Frame1, w.Frame2, w.Grid1,
                                                    w.Label, w.ProgressBar1}) {
    l.widgets.push_back(QRect(x->mapTo(&w, QPoint(0, 0)), x->size()));
  }
  return l;
}

TEST(Geometry, TheWindowStaysPutThroughATransferItsBlinkAndALanguageSwitch) {
  ImageModel radio = test::fullModel(0);
  radio.Form1.Combo1 = radio.Form1.BandIndex = 0;
  q7test::RadioHost s({}, q7test::radioMemory(radio), 0);
  Form1& w = s.w();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  QApplication::processEvents();
  const Layout before = layoutOf(w);

  w.Buttons[kBtnRead]->trigger();
  int samples = 0;
  bool blinked = false;
  ASSERT_TRUE(q7test::waitFor([&] {
    QApplication::processEvents();
    EXPECT_EQ(layoutOf(w), before) << "sample " << samples;
    ++samples;
    blinked = blinked || (w.engine().state().TransferDone && w.Label->isVisible());
    return s.idle();
  }, 20000));
  EXPECT_TRUE(blinked) << "the success blink was seen";
  EXPECT_GT(samples, 20);
  EXPECT_EQ(layoutOf(w), before) << "after the blink";

  w.mnuEnglish->trigger();
  QApplication::processEvents();
  EXPECT_EQ(layoutOf(w), before) << "English";
  w.mnuChinese->trigger();
  QApplication::processEvents();
  EXPECT_EQ(layoutOf(w), before) << "Chinese again";
}

}  // namespace
}  // namespace q7
