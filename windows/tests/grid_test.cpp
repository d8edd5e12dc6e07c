// The channel grid and its in-cell editors as the user drives them: typed frequencies with
// the band limits and the new-channel defaults, typed squelch texts, the channel lists and
// their hidden selection, clearing, New, the language rewrite of the cells, and the band list.
#include <QAbstractItemView>
#include <QGroupBox>
#include <QTest>
#include <gtest/gtest.h>

#include "link/encoder.h"
#include "link/hexhelpers.h"
#include "link/imagelayout.h"
#include "support/formfixture.h"

namespace q7 {
namespace {

using q7test::FormFixture;

// The fixture must stay declared before the reference, since w is bound to the form that f holds.
// Helpers take rows counted from 1, as cellText does, while Grid1 itself counts rows from 0.
struct Grid : ::testing::Test {
  FormFixture f;
  Form1& w = *f.form;
  void SetUp() override {
    f.load();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  }
  void press(int row, int column) { q7test::clickCell(w, row, column); }
  // Opens a cell from the keyboard instead of the mouse. The row is lowered by one for Grid1, but
  // the column is passed as it is because column 0 holds the row numbers.
  void enter(int row, int column) {
    w.Grid1->setFocus();
    w.Grid1->setCurrentCell(row - 1, column);
    QTest::keyClick(w.Grid1, Qt::Key_Return);
  }
  // Selecting all and pressing Backspace empties the box first, so an empty text sends no further
  // characters and Return commits an empty cell. An ASSERT failing in here leaves this helper, not
  // the calling test.
  void typeFrequency(int row, int column, const char* text) {
    press(row, column);
    ASSERT_FALSE(w.Text1->isHidden());
    w.Text1->selectAll();
    QTest::keyClick(w.Text1, Qt::Key_Backspace);
    QTest::keyClicks(w.Text1, text);
    QTest::keyClick(w.Text1, Qt::Key_Return);
  }
  // The list opens by itself with the editor, so the helper waits for that before closing it.
  // Hiding it earlier could let it open again over the typing.
  void typeSquelch(int row, int column, const char* text) {
    press(row, column);
    ASSERT_FALSE(w.Combo8->isHidden());
    ASSERT_TRUE(q7test::waitFor([&] { return w.Combo8->isDroppedDown(); }, 2000));
    w.Combo8->hidePopup();  // typing goes into the text part
    w.Combo8->lineEdit()->clear();
    QTest::keyClicks(w.Combo8, text);
    QTest::keyClick(w.Combo8, Qt::Key_Return);
  }
  void pick(ListBox* box, int index) { ASSERT_TRUE(q7test::pickFromOpenList(box, index)); }
  // Returns columns 1 to 8 and leaves out column 0, whose row number stays even when the channel
  // is empty.
  std::vector<std::string> row(int r) const {
    std::vector<std::string> out;
    for (int c = 1; c <= 8; ++c) out.push_back(w.cellText(r, c).toStdString());
    return out;
  }
  // Gives the list indexes of columns 2, 4, 5, 6, 7 and 8; columns 1 and 3 hold frequencies and
  // have none. For columns 5 to 8 the position in the result is therefore the column minus 3.
  std::vector<int> indexes(int r) const {
    const auto& i = f.state.model.Form1.ChannelCellIndex[static_cast<std::size_t>(r)];
    return {i[2], i[4], i[5], i[6], i[7], i[8]};
  }
};

const std::vector<std::string> kEmptyRow(8);

TEST_F(Grid, TypedReceiveFrequencyCreatesAChannelWithDefaults) {
  typeFrequency(3, 1, "438.5");
  // One typed receive frequency fills the whole row: it is written with five decimals, copied to
  // the transmit column, and the remaining cells take their defaults.
  EXPECT_EQ(row(3), (std::vector<std::string>{"438.50000", "关闭", "438.50000", "关闭", "高", "关闭",
                                              "宽带", "有"}));
  EXPECT_EQ(indexes(3), (std::vector<int>{0, 0, 1, 0, 1, 1}));
  EXPECT_TRUE(w.Text1->isHidden());
  EXPECT_TRUE(f.msgBox.shown.empty());
  // What the encoder reads is what the grid shows.
  std::string image = EncodeImage(f.state.model);
  // The image is hex text with 32 characters for each channel, so the third channel starts at 64.
  // The digits 43850000 are stored with their byte pairs reversed, 00 00 85 43, and appear twice
  // because both frequencies are equal.
  EXPECT_EQ(image.substr(2 * 32, 16), "0000854300008543");
}

struct FrequencyCase {
  const char* typed;
  const char* cell;   // receive cell afterwards, "" when the row stays empty
  bool outOfBand;
};

class TypedFrequency : public Grid, public ::testing::WithParamInterface<FrequencyCase> {};

// The row starts empty, so a refused text must leave both frequency cells empty. Out-of-band
// values also show one message, whereas texts that are not a number, such as "1.2.3", are dropped
// silently.
TEST_P(TypedFrequency, IsHeldToTheBandAndTheRaster) {
  const FrequencyCase& c = GetParam();
  typeFrequency(1, 1, c.typed);
  EXPECT_EQ(w.cellText(1, 1).toStdString(), c.cell);
  EXPECT_EQ(w.cellText(1, 3).toStdString(), c.cell);
  ASSERT_EQ(f.msgBox.shown.size(), c.outOfBand ? 1u : 0u);
  if (c.outOfBand) {
    EXPECT_EQ(f.msgBox.shown[0].prompt, "超出频段范围");
    EXPECT_EQ(f.msgBox.shown[0].title, kApplicationTitle);
    EXPECT_EQ(f.msgBox.shown[0].buttons, std::vector<int>{kMsgOk});
  }
  EXPECT_TRUE(w.Text1->isHidden());
}

// The lower limit belongs to the band and the upper does not: 400 is accepted, 480 refused.
// 435.12345 is brought down to the raster value 435.12000, while 479.99375 already lies on it.
INSTANTIATE_TEST_SUITE_P(Band400To480, TypedFrequency, ::testing::Values(
    FrequencyCase{"400", "400.00000", false},
    FrequencyCase{"479.99375", "479.99375", false},
    FrequencyCase{"435.12345", "435.12000", false},
    FrequencyCase{"4a3b8.5x", "438.50000", false},  // letters never reach the box
    FrequencyCase{"480", "", true},
    FrequencyCase{"399.99999", "", true},
    FrequencyCase{"1.2.3", "", false},
    FrequencyCase{".", "", false},
    FrequencyCase{"", "", false}));

TEST_F(Grid, ARightPressOnlyFocusesTheGrid) {
  typeFrequency(2, 1, "440");
  // item() counts rows from 0, so this is the transmit cell of row 2, the row just filled.
  QRect cell = w.Grid1->visualItemRect(w.Grid1->item(1, 3));
  QTest::mousePress(w.Grid1->viewport(), Qt::RightButton, {}, cell.center());
  EXPECT_TRUE(w.Text1->isHidden());
  EXPECT_TRUE(w.Grid1->hasFocus());
  // The real release of a left press opens nothing a second time.
  press(2, 3);
  // Moving the focus closes the editor that the press opened. The lone release that follows must
  // not open it again, which is why GridClickArmed has to be false by then.
  w.Grid1->setFocus();
  ASSERT_TRUE(w.Text1->isHidden());
  QTest::mouseRelease(w.Grid1->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_TRUE(w.Text1->isHidden());
  EXPECT_FALSE(w.GridClickArmed);
}

TEST_F(Grid, ALockedGridOpensNoEditor) {
  w.mnulock->trigger();
  // Row 1 is empty, and a press there would open the receive editor in an unlocked grid, so a
  // hidden Text1 shows the effect of the lock.
  press(1, 1);
  EXPECT_TRUE(w.Text1->isHidden());
}

// The two frequencies are not equal partners. An emptied transmit cell still shows 440.00000, and
// changing it to 445.5 leaves the receive cell alone, but emptying the receive cell wipes the
// whole row. The indexes then go to 0, not to the new-channel defaults 0, 0, 1, 0, 1, 1.
TEST_F(Grid, EmptyingTheReceiveFrequencyDeletesTheChannelTheTransmitOneNothing) {
  typeFrequency(2, 1, "440");
  typeFrequency(2, 3, "");
  EXPECT_EQ(w.cellText(2, 3), "440.00000");
  typeFrequency(2, 3, "445.5");
  EXPECT_EQ(w.cellText(2, 3), "445.50000");
  EXPECT_EQ(w.cellText(2, 1), "440.00000");
  typeFrequency(2, 1, "");
  EXPECT_EQ(row(2), kEmptyRow);
  EXPECT_EQ(indexes(2), (std::vector<int>{0, 0, 0, 0, 0, 0}));
}

// A channel begins with its receive frequency, so whichever column is pressed, EditCol becomes 1
// and the squelch list stays hidden. Focusing the grid closes the editor before the next column is
// tried.
TEST_F(Grid, AnyCellOfAnEmptyRowOpensItsReceiveFrequency) {
  for (int column : {0, 2, 4, 5, 8}) {
    press(5, column);
    EXPECT_FALSE(w.Text1->isHidden()) << column;
    EXPECT_EQ(w.EditCol, 1);
    EXPECT_TRUE(w.Combo8->isHidden());
    w.Grid1->setFocus();
  }
}

struct SquelchCase {
  const char* typed;
  const char* cell;  // nullptr: the cell keeps its text
};

class TypedSquelch : public Grid, public ::testing::WithParamInterface<SquelchCase> {};

// Typed text reaches the cell but not the stored list index, which stays at the 0 of a new
// channel. A refused text leaves the default cell text in place.
TEST_P(TypedSquelch, BecomesAToneOrACodeOrIsRefused) {
  const SquelchCase& c = GetParam();
  typeFrequency(1, 1, "438.5");
  typeSquelch(1, 2, c.typed);
  EXPECT_EQ(w.cellText(1, 2).toStdString(), c.cell != nullptr ? c.cell : "关闭");
  EXPECT_EQ(indexes(1)[0], 0) << "typing never changes the list index";
  EXPECT_TRUE(w.Combo8->isHidden());
}

// Codes need the leading D and a closing N or I, so "D23" is refused. Their digits are octal: 8
// and 129 fail, short ones are padded to three digits, and 1234 is held to 777. Tones are accepted
// from 67.0 to 254.1 and rounded to one decimal, so 100.55 becomes 100.6.
INSTANTIATE_TEST_SUITE_P(Texts, TypedSquelch, ::testing::Values(
    SquelchCase{"d23n", "D023N"}, SquelchCase{"D754I", "D754I"}, SquelchCase{"D1234N", "D777N"},
    SquelchCase{"D0023N", "D023N"}, SquelchCase{"D7N", "D007N"}, SquelchCase{"254.1", "254.1"},
    SquelchCase{"67", "67.0"}, SquelchCase{"100.55", "100.6"}, SquelchCase{"88", "88.0"},
    SquelchCase{"254.2", nullptr}, SquelchCase{"66.9", nullptr}, SquelchCase{"DN", nullptr},
    SquelchCase{"D8N", nullptr}, SquelchCase{"D129N", nullptr}, SquelchCase{"D1.5N", nullptr},
    SquelchCase{"D", nullptr}, SquelchCase{"D23", nullptr}, SquelchCase{"xyz", nullptr}));

TEST_F(Grid, PickingFromTheSquelchListSetsTextAndIndex) {
  typeFrequency(1, 1, "438.5");
  press(1, 4);
  pick(w.Combo8, 60);
  // Item 60 shows entry 9 of the code table between D and N, so here the list position is 51 ahead
  // of the table position. Unlike typing, a pick stores the index as well.
  EXPECT_EQ(w.cellText(1, 4), "D" + QString::fromUtf8(kSquelchCodes[9]) + "N");
  EXPECT_EQ(indexes(1)[1], 60);
  EXPECT_TRUE(w.Combo8->isHidden());
  EXPECT_TRUE(w.Grid1->hasFocus());
}

TEST_F(Grid, ChannelListsCommitOnlyAPick) {
  typeFrequency(1, 1, "438.5");
  for (int column = 5; column <= 8; ++column) {
    int before = indexes(1)[static_cast<std::size_t>(column - 3)];
    QString shown = w.cellText(1, column);
    press(1, column);
    // Combo5 is indexed by grid column, which is why 5 to 8 are used directly here while the
    // stored index is read at column minus 3.
    ListBox* box = w.Combo5[static_cast<std::size_t>(column)];
    ASSERT_FALSE(box->isHidden());
    EXPECT_EQ(box->listIndex(), before);
    EXPECT_EQ(w.cellText(1, column), shown) << "opening commits nothing";
    // Picks the other one of the first two items, 0 becoming 1 and 1 becoming 0, so each pick is a
    // real change whatever the default was.
    pick(box, 1 - before);
    EXPECT_EQ(indexes(1)[static_cast<std::size_t>(column - 3)], 1 - before);
    EXPECT_EQ(w.cellText(1, column), box->itemText(1 - before));
    EXPECT_TRUE(box->isHidden());
  }
  // Leaving a list without a pick only hides it.
  press(1, 6);
  ListBox* box = w.Combo5[6];
  ASSERT_TRUE(q7test::waitFor([&] { return box->isDroppedDown(); }, 2000));
  box->hidePopup();
  // Moving the focus away hides the list without writing. Column 6 must still show the text of
  // item 1, which the loop above picked.
  w.Combo1->setFocus();
  ASSERT_TRUE(q7test::waitFor([&] { return box->isHidden(); }, 2000));
  EXPECT_EQ(w.cellText(1, 6), "载波");
}

TEST_F(Grid, LanguageSwitchRewritesOffAndListCellsOnly) {
  // The row holds one "off" squelch cell, which follows the language, and one typed tone, 88.5,
  // which must survive both switches unchanged. The encoded image has to be the same in both
  // languages, so the displayed words must not leak into it.
  typeFrequency(1, 1, "438.5");
  typeSquelch(1, 4, "88.5");
  w.mnuEnglish->trigger();
  EXPECT_EQ(row(1), (std::vector<std::string>{"438.50000", "Off", "438.50000", "88.5", "Hight", "Off",
                                              "Wide", "Have"}));
  std::string english = EncodeImage(f.state.model);
  w.mnuChinese->trigger();
  EXPECT_EQ(row(1), (std::vector<std::string>{"438.50000", "关闭", "438.50000", "88.5", "高", "关闭",
                                              "宽带", "有"}));
  EXPECT_EQ(EncodeImage(f.state.model), english);
}

TEST_F(Grid, NewAsksAndClearsOnlyTheChannels) {
  typeFrequency(1, 1, "438.5");
  typeFrequency(9, 1, "470");
  // A setting outside the channels, changed from its loaded state so that a New that reset too
  // much would show up in the checks below.
  w.Combo9->setListIndex(7);
  f.msgBox.answers = {kMsgCancel};
  w.Buttons[kBtnNew]->trigger();
  ASSERT_EQ(f.msgBox.shown.size(), 1u);
  EXPECT_EQ(f.msgBox.shown[0].title, "警告");
  EXPECT_EQ(f.msgBox.shown[0].prompt, "所有信道的数据将被清除！");
  EXPECT_EQ(f.msgBox.shown[0].defaultButton, kMsgCancel);
  EXPECT_EQ(w.cellText(9, 1), "470.00000");
  f.msgBox.answers = {kMsgOk};
  // The second round goes through the menu instead of the toolbar button; both must ask before
  // clearing.
  w.mnuNew->trigger();
  EXPECT_EQ(row(1), kEmptyRow);
  EXPECT_EQ(row(9), kEmptyRow);
  EXPECT_EQ(w.cellText(9, 0), "09");
  EXPECT_EQ(w.Combo9->listIndex(), 7);
  EXPECT_EQ(f.state.model.Form1.Combo9, 7);
  // A cleared row must behave like a fresh one: its indexes, all 0 after New, take the defaults
  // again once a receive frequency is typed.
  typeFrequency(9, 1, "471");
  EXPECT_EQ(indexes(9), (std::vector<int>{0, 0, 1, 0, 1, 1}));
}

// ---- Band list ---------------------------------------------------------------------------

TEST_F(Grid, BandChangeAnsweredOkClearsTheChannels) {
  typeFrequency(1, 1, "438.5");
  w.Combo1->setFocus();
  // Each Down key moves the list one band further and asks again, even though the first OK already
  // emptied the rows. Five steps therefore need five prepared answers.
  f.msgBox.answers = {kMsgOk, kMsgOk, kMsgOk, kMsgOk, kMsgOk};
  for (int i = 0; i < 5; ++i) QTest::keyClick(w.Combo1, Qt::Key_Down);  // to 136-174MHz
  ASSERT_EQ(f.msgBox.shown.size(), 5u);
  EXPECT_EQ(f.msgBox.shown[0].prompt, "改变频段将清除频道列表，确定吗？");
  EXPECT_EQ(f.msgBox.shown[0].title, "注意！");
  EXPECT_EQ(f.msgBox.shown[0].defaultButton, kMsgCancel);
  EXPECT_EQ(row(1), kEmptyRow);
  EXPECT_EQ(w.BandIndex(), 5);
  EXPECT_EQ(f.state.BandLow, 136);
  EXPECT_EQ(f.state.BandHigh, 174);
}

// After Cancel the list and BandIndex differ on purpose: the list shows 5 and sets the limits,
// while BandIndex stays 0, the band of the kept channels. So 174 is now refused as the exclusive
// upper limit and 136 accepted as the lower one.
TEST_F(Grid, BandChangeAnsweredCancelKeepsTheRowsButTakesTheLimits) {
  typeFrequency(1, 1, "438.5");
  f.msgBox.answers = {kMsgCancel};
  w.Combo1->showPopup();  // the band shown now is the band of the channels
  pick(w.Combo1, 5);
  EXPECT_EQ(f.msgBox.shown.size(), 1u);
  EXPECT_EQ(w.cellText(1, 1), "438.50000");
  EXPECT_EQ(w.Combo1->listIndex(), 5);
  EXPECT_EQ(w.BandIndex(), 0);
  typeFrequency(2, 1, "174");
  EXPECT_EQ(w.cellText(2, 1), "");
  typeFrequency(2, 1, "136");
  EXPECT_EQ(w.cellText(2, 1), "136.00000");
  std::string image = EncodeImage(f.state.model);
  EXPECT_EQ(image.substr(2 * kBandCodeOffset, 2), "01") << "the list's band goes to the radio";
  // Without opening the list, a keyboard choice compares with the band of the last opening.
  f.msgBox.answers = {kMsgCancel};
  w.Combo1->setFocus();
  // The list moves from 5 to 4 and is compared with band 0, so the question comes again.
  QTest::keyClick(w.Combo1, Qt::Key_Up);
  EXPECT_EQ(f.msgBox.shown.size(), 3u);  // one more for the out-of-band 174, one for this
}

// A user's pick raises Click even when the item is already shown, so the band handler itself must
// notice that nothing changed. The channel and the limit of 480 both have to survive.
TEST_F(Grid, ChoosingTheBandAlreadyShownAsksNothing) {
  typeFrequency(1, 1, "438.5");
  w.Combo1->showPopup();
  pick(w.Combo1, 0);
  EXPECT_TRUE(f.msgBox.shown.empty());
  EXPECT_EQ(w.cellText(1, 1), "438.50000");
  EXPECT_EQ(f.state.BandHigh, 480);
}

}  // namespace
}  // namespace q7
namespace q7 {
namespace {
TEST_F(Grid, TypingIntoTheOpenSquelchListWritesItsText) {
  typeFrequency(1, 1, "438.5");
  press(1, 2);
  ASSERT_TRUE(q7test::waitFor([&] { return w.Combo8->isDroppedDown(); }, 2000));
  // The key goes to the popup's view, not to the text part. It must close the list and start a new
  // text with D, replacing the cell's old one, so that the following "23n" completes it.
  QTest::keyClick(w.Combo8->view(), Qt::Key_D, Qt::NoModifier);
  EXPECT_FALSE(w.Combo8->isDroppedDown());
  QTest::keyClicks(w.Combo8, "23n");
  EXPECT_EQ(w.Combo8->currentText(), "D23N");
  QTest::keyClick(w.Combo8, Qt::Key_Return);
  // Typing gives capital letters at once, but padding the code to three digits waits for the
  // commit with Return.
  EXPECT_EQ(w.cellText(1, 2), "D023N");
}

// Whatever opened it, a list editor shows its list at once, on the item the cell shows; in
// the squelch editor typing replaces that text.
TEST_F(Grid, ListEditorsDropDownOnTheCellsItemByClickAndByEnter) {
  typeFrequency(1, 1, "438.5");
  struct Row {
    int column;
    int item;  // the item the new channel shows
  };
  // The expected items are the new-channel defaults, in the column order that indexes() uses.
  const Row rows[] = {{2, 0}, {4, 0}, {5, 1}, {6, 0}, {7, 1}, {8, 1}};
  for (bool byClick : {true, false}) {
    for (const Row& r : rows) {
      // Columns 2 and 4 share the one squelch editor, while columns 5 to 8 have a list each.
      ListBox* box = r.column == 2 || r.column == 4 ? w.Combo8 : w.Combo5[static_cast<std::size_t>(r.column)];
      if (byClick) press(1, r.column);
      else enter(1, r.column);
      QTest::qWait(50);  // the list's own timers would close it now
      std::string name = (byClick ? "click column " : "Enter column ") + std::to_string(r.column);
      ASSERT_TRUE(box->isDroppedDown()) << name;
      EXPECT_EQ(box->view()->currentIndex().row(), r.item) << name;
      if (r.column == 2) {
        QTest::keyClicks(box->view(), "d23n");
        EXPECT_EQ(w.Combo8->currentText(), "D23N") << name;
        QTest::keyClick(w.Combo8, Qt::Key_Return);
        EXPECT_EQ(w.cellText(1, 2), "D023N") << name;
        // Puts back the text of item 0, since the second pass opens the same cell with Enter and
        // again expects its list to stand on that item.
        w.setCellText(1, 2, w.Combo8->itemText(0));
        continue;
      }
      // Escape closes the list without a pick, and focusing the grid then puts the editor away, so
      // the other columns keep their defaults for the second pass.
      QTest::keyClick(box->view(), Qt::Key_Escape);
      w.Grid1->setFocus();
    }
  }
}
}  // namespace
}  // namespace q7
