// A whole working session against the radio simulator: read the radio, edit in every option
// window, switch to English, save and open a file, unlock power tuning and write, then change
// the communication password. The radio's memory afterwards holds every edit.
#include <QAction>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

#include "link/decoder.h"
#include "link/encoder.h"
#include "link/tests/support/imagefixtures.h"
#include "link/tests/support/simprocess.h"
#include "link/ui/serialcontrol.h"
#include "windows/tests/support/radiohost.h"
#include "windows/optionwindows.h"

namespace q7 {
namespace {

using q7test::FormFixture;
using Bytes = std::vector<std::uint8_t>;

// Upper limit for one transfer, in milliseconds; waitFor returns as soon as its condition holds,
// so only a stuck transfer takes this long.
constexpr int kTransferMs = 20000;

// Chooses an item as a user would: Qt emits activated only for user choices, not for
// setCurrentIndex, so the signal is sent by hand for the handlers that listen to it.
void pick(ListBox* box, int index) {
  box->setCurrentIndex(index);
  emit box->activated(index);
}

TEST(Session, ReadEditSwitchSaveOpenWriteAndChangeThePassword) {
  ImageModel radio = test::fullModel(0);
  radio.Form1.Combo1 = radio.Form1.BandIndex = 0;
  radio.CommPassword = "Old.1";
  q7test::SimProcess sim({}, q7test::radioMemory(radio));
  ASSERT_TRUE(sim.running());
  ComPortMap ports = ComPortMap::empty();
  ports.set(1, sim.slavePath());
  // The settings bytes pick port 1, which the map above ties to the simulator, and language 0, so
  // the later switch to English is a real change.
  FormFixture f(Bytes{0, 1, 0}, ports);
  f.load();
  Form1& w = *f.form;
  OptionWindows& o = w.optionWindows();
  auto idle = [&] { return !w.engine().transferRunning(); };

  w.Buttons[kBtnRead]->trigger();
  // The read has to end before the edits start, since it fills the model they change.
  ASSERT_TRUE(q7test::waitFor(idle, kTransferMs));
  ASSERT_EQ(w.model().CommPassword, "Old.1");

  w.mnudtmf->trigger();
  pick(o.form5().Combo13, 5);
  o.form5().Command1->click();
  w.Key_enactment->trigger();
  pick(o.form6().Combo2, 6);
  o.form6().Command1->click();
  w.mnusetin->trigger();
  o.form7().Text1->setText("HELLO");
  o.form7().Command1->click();
  w.mnutestfre->trigger();
  // Widget row 2 is model row 3, as the model counts rows from 1. The typed 435.107 is expected
  // back as 435.10625, which is 69617 steps of 6.25 kHz.
  o.form4().mfgrid1->item(2, 1)->setText("435.107");
  o.form4().Command1->click();

  w.mnuEnglish->trigger();
  EXPECT_EQ(o.form5().Command1->text(), "OK");
  // The switch changes the texts but must keep the choice made before it.
  EXPECT_EQ(o.form5().Combo13->listIndex(), 5);

  std::string file = f.folder.file("session.DAT");
  f.chooser.answers.push_back(file);
  w.mnuAssave->trigger();
  Bytes saved = q7test::readBytes(file);
  ASSERT_EQ(saved.size(), 853u);
  ImageModel inFile;
  // The 853 bytes are a 5-byte signature and the 848-byte image; the decoder takes the image as
  // hex text.
  ASSERT_EQ(DecodeImage(test::hexOf(std::span(saved).subspan(5, 848)), inFile), DecodeFault::none);
  EXPECT_EQ(inFile.TestFrequency[3][1], "435.10625");  // no write sends the test frequencies
  EXPECT_EQ(inFile.Pf2Function, 6);
  o.form7().Text1->setText("not stored");  // the opened file puts the saved line back
  f.chooser.answers.push_back(file);
  w.mnuOpen->trigger();
  EXPECT_EQ(o.form7().Text1->text(), "HELLO");
  EXPECT_EQ(o.form6().Combo2->listIndex(), 6);

  // The fixture's clock stands still by itself, so each click is given a time one second after the
  // last.
  for (ClickLabel* l : {o.form5().Label14, o.form5().Label17, o.form5().Label18}) {
    f.clock += 1;
    QTest::mouseClick(l, Qt::LeftButton);
  }
  ASSERT_EQ(w.model().DebugUnlocked, 1);
  w.mnudebug->trigger();
  o.form2().Slider1->setValue(150);
  o.form2().Command1->click();
  w.Buttons[kBtnWrite]->trigger();
  ASSERT_TRUE(q7test::waitFor(idle, kTransferMs));

  w.mnuPass->trigger();
  FormUsePass& pass = o.formUsePass();
  QTest::keyClicks(pass.Text1, "Old.1");
  QTest::keyClicks(pass.Text2, "New2");
  QTest::keyClicks(pass.Text3, "New2");
  pass.Command3->click();
  // The password change runs a transfer of its own, so the model is checked only once that has
  // ended.
  ASSERT_TRUE(q7test::waitFor(idle, kTransferMs));
  EXPECT_TRUE(f.msgBox.shown.empty()) << f.msgBox.shown.front().prompt;
  EXPECT_EQ(w.model().CommPassword, "New2");

  Bytes memory = sim.stopAndReadMemory();
  ImageModel held;
  // The image starts at radio address 0x10 and is 0x350 (848) bytes long, the same length as in
  // the file.
  ASSERT_EQ(DecodeImage(test::hexOf(std::span(memory).subspan(0x10, 0x350)), held), DecodeFault::none);
  EXPECT_EQ(held.OptionText[13], "5");
  EXPECT_EQ(held.Pf2Function, 6);
  EXPECT_EQ(held.EmbeddedInfo[1], "HELLO");
  EXPECT_EQ(held.HighPowerLevel, 150);
  EXPECT_EQ(held.CommPassword, "New2");
}

}  // namespace
}  // namespace q7
