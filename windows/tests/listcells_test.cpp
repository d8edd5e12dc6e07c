// What the channel grid shows is what is written, in every language mode: for Language 0, 1
// and 2 (which sets no window texts, so the lists keep their built-in Chinese items), every
// item of every list column picked in its editor is encoded into the radio image's bit and
// decoded back into the same item text.
#include <QAbstractItemView>
#include <QTest>
#include <gtest/gtest.h>

#include "link/decoder.h"
#include "link/encoder.h"
#include "link/imagelayout.h"
#include "link/tests/support/imagefixtures.h"
#include "windows/tests/support/formfixture.h"

namespace q7 {
namespace {

// The image bit behind a cell of row 1.
bool bitOf(const test::Bytes& image, int column) {
  switch (column) {
    case 5: return image[kRecordFlagB] & kFlagBHighPower;
    case 6: return image[kRecordFlagA] & kFlagABusyLockOut;
    case 7: return image[kRecordFlagB] & kFlagBWide;
    default: return image[kScanAddLowOffset] & 0x01;
  }
}

TEST(ListCells, EveryItemOfEveryListRoundTripsInEveryLanguageMode) {
  for (int language : {0, 1, 2}) {
    q7test::FormFixture f(std::vector<std::uint8_t>{0, 0, static_cast<std::uint8_t>(language)});
    f.load();
    Form1& w = *f.form;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    q7test::clickCell(w, 1, 1);
    QTest::keyClicks(w.Text1, "438.5");
    QTest::keyClick(w.Text1, Qt::Key_Return);
    for (int column = 2; column <= 8; ++column) {
      if (column == 3) continue;
      bool squelch = column == 2 || column == 4;
      ListBox* box = squelch ? w.Combo8 : w.Combo5[static_cast<std::size_t>(column)];
      for (int item : {0, 1}) {
        if (squelch && item == 1) continue;  // the off item is the one a list text stands for
        std::string name = "language " + std::to_string(language) + " column " +
                           std::to_string(column) + " item " + std::to_string(item);
        q7test::clickCell(w, 1, column);
        ASSERT_TRUE(q7test::pickFromOpenList(box, item)) << name;
        ASSERT_EQ(w.cellText(1, column), box->itemText(item)) << name;
        std::string hex = w.encodeImage();
        test::Bytes image = test::bytesOfHex(hex);
        if (squelch) {
          std::size_t word = column == 2 ? kRecordRxTone : kRecordTxTone;
          EXPECT_EQ(image[word] << 8 | image[word + 1], 0xFFFF) << name;
        } else {
          EXPECT_EQ(bitOf(image, column), item == 1) << name;
        }
        ImageModel back;
        back.Language = language;
        ASSERT_EQ(DecodeImage(hex, back), DecodeFault::none);
        EXPECT_EQ(QString::fromStdString(back.Form1.Grid1[1][static_cast<std::size_t>(column)]),
                  w.cellText(1, column))
            << name;
      }
    }
  }
}

}  // namespace
}  // namespace q7
