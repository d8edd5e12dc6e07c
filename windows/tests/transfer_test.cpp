// The transfer engine on the Qt event loop, through the main window's own wiring (socket
// notifier, Timer1 and Timer2, MsgBoxEx) against the radio simulator.
#include <QAction>
#include <QLabel>
#include <QToolBar>
#include <gtest/gtest.h>
#include <unistd.h>

#include "link/encoder.h"
#include "link/tests/support/imagefixtures.h"
#include "link/transfer.h"
#include "link/ui/FormCOM.h"
#include "link/ui/serialcontrol.h"
#include "link/ui/windowtimer.h"
#include "windows/tests/support/radiohost.h"

namespace q7 {
namespace {

using q7test::RadioHost;

constexpr int kTransferMs = 20000;

ImageModel radioModel() {
  ImageModel m = test::fullModel(1);
  m.Form1.Combo1 = m.Form1.BandIndex = 0;  // the band of the channels
  return m;
}

TEST(TransferWiring, ReadRunsOnTheEventLoopAndUnlocksAfterTheBlink) {
  ImageModel radio = radioModel();
  RadioHost s({}, q7test::radioMemory(radio), 1);
  s.w().Form1_mnureadFre_Click();
  EXPECT_TRUE(s.w().Timer1->isEnabled());
  EXPECT_TRUE(s.w().Timer2->isEnabled());
  ASSERT_TRUE(q7test::waitFor([&] { return s.ended(); }, kTransferMs));
  EXPECT_EQ(EncodeImage(s.f->state.model), EncodeImage(radio));
  EXPECT_FALSE(s.w().Timer1->isEnabled());
  EXPECT_EQ(s.w().Label->text().toStdString(), TransferTexts::kReadSuccessEn);
  ASSERT_TRUE(q7test::waitFor([&] { return s.w().Toolbar1->isEnabled(); }, 10000));
  EXPECT_FALSE(s.w().Timer2->isEnabled());
  EXPECT_FALSE(s.w().Label->isVisible());
  EXPECT_TRUE(s.f->msgBox.shown.empty());
}

TEST(TransferWiring, SilentRadioEndsInTheWatchdogMessage) {
  RadioHost s({"--silent-after", "0"}, q7test::patternMemory(), 1);
  s.w().Form1_mnureadFre_Click();
  ASSERT_TRUE(q7test::waitFor([&] { return !s.f->msgBox.shown.empty(); }, 15000));
  const MsgBoxRequest& box = s.f->msgBox.shown[0];
  EXPECT_EQ(box.prompt, TransferTexts::kCommErrorEn);
  EXPECT_EQ(box.title, "5184A");
  EXPECT_EQ(box.icon, MsgBoxIcon::Critical);
  EXPECT_EQ(box.labels[kMsgOk], "OK");
  EXPECT_TRUE(q7test::waitFor([&] { return s.ended(); }, 5000));
  EXPECT_TRUE(s.w().Toolbar1->isEnabled());
  EXPECT_FALSE(s.w().Timer1->isEnabled() || s.w().Timer2->isEnabled());
}

TEST(TransferWiring, ClosedPortGivesThePortNotOpenMessage) {
  RadioHost s({}, q7test::patternMemory(), 1);
  s.w().MSComm1->close();
  s.w().Form1_mnuwriteFre_Click();
  ASSERT_EQ(s.f->msgBox.shown.size(), 1u);
  EXPECT_EQ(s.f->msgBox.shown[0].prompt, TransferTexts::kPortNotOpenEn);
  EXPECT_EQ(s.f->msgBox.shown[0].icon, MsgBoxIcon::Information);
  EXPECT_TRUE(s.sim.messages().empty());
  EXPECT_TRUE(s.w().Toolbar1->isEnabled());
}

// The radio's line goes away (its simulator ends: the terminal hangs up) and comes back on
// the same device path (a new simulator behind the same link): the next Read opens the port
// again and reads the radio.
TEST(TransferWiring, ReadAfterAHangUpReopensThePort) {
  ImageModel radio = radioModel();
  q7test::TempFolder links;
  std::string device = links.file("ttyRadio");
  auto sim = std::make_unique<q7test::SimProcess>(std::vector<std::string>{},
                                                  q7test::radioMemory(radio));
  ASSERT_EQ(symlink(sim->slavePath().c_str(), device.c_str()), 0);
  q7test::FormFixture f(q7test::Bytes{0, 1, 1}, q7test::com1(device));
  f.load();
  Form1& w = *f.form;
  ASSERT_TRUE(w.MSComm1->isOpen());
  sim.reset();
  ASSERT_TRUE(q7test::waitFor([&] { return !w.MSComm1->isOpen(); }, 5000)) << "hang-up seen";
  sim = std::make_unique<q7test::SimProcess>(std::vector<std::string>{}, q7test::radioMemory(radio));
  ASSERT_EQ(unlink(device.c_str()), 0);
  ASSERT_EQ(symlink(sim->slavePath().c_str(), device.c_str()), 0);
  w.Form1_mnureadFre_Click();
  EXPECT_TRUE(f.msgBox.shown.empty());
  ASSERT_TRUE(q7test::waitFor([&] { return !w.engine().transferRunning(); }, kTransferMs));
  EXPECT_TRUE(f.msgBox.shown.empty());
  EXPECT_EQ(EncodeImage(f.state.model), EncodeImage(radio));
}

// A port closed on purpose (another port picked, the program's own close) stays closed: the
// start reports it as not open.
TEST(TransferWiring, APortClosedOnPurposeIsNotReopened) {
  RadioHost s({}, q7test::patternMemory(), 0);
  s.w().MSComm1->close();
  s.w().Form1_mnureadFre_Click();
  ASSERT_EQ(s.f->msgBox.shown.size(), 1u);
  EXPECT_EQ(s.f->msgBox.shown[0].prompt, TransferTexts::kPortNotOpenZh);
  EXPECT_FALSE(s.w().MSComm1->isOpen());
}

// A serial device the user may not open (on Debian: not in the dialout group) is reported as
// exactly that, with the remedy, by the transfer start and the port window, whether the port
// was chosen or none was. The tests run as root, so the permission check is told which
// device counts as denied.
TEST(TransferWiring, APortKeptClosedByPermissionsIsReportedWithTheRemedy) {
  struct Row {
    int language;
    std::uint8_t savedPort;
    const char* portNotOpen;
    const char* says;
  };
  const Row rows[] = {
      {1, 5, TransferTexts::kPortNotOpenEn, "No permission to open "},
      {0, 5, TransferTexts::kPortNotOpenZh, "没有打开 "},
      {1, 0, TransferTexts::kPortNotOpenEn, "No permission to open "},
  };
  for (const Row& r : rows) {
    q7test::TempFolder folder;
    std::string device = folder.file("ttyUSB0");
    q7test::writeBytes(device, {});
    ComPortMap ports = ComPortMap::empty();
    ports.set(5, device);
    q7test::FormFixture f(q7test::Bytes{0, r.savedPort, static_cast<std::uint8_t>(r.language)}, ports);
    f.load();
    Form1& w = f.form.operator*();
    w.MSComm1->setPermissionCheck([&](const std::string& d) { return d == device; });
    w.Form1_mnureadFre_Click();
    ASSERT_EQ(f.msgBox.shown.size(), 1u);
    const std::string& prompt = f.msgBox.shown[0].prompt;
    EXPECT_EQ(prompt.rfind(r.portNotOpen, 0), 0u) << prompt;
    EXPECT_NE(prompt.find(std::string(r.says) + device), std::string::npos) << prompt;
    EXPECT_NE(prompt.find("sudo usermod -aG dialout $USER"), std::string::npos) << prompt;
    w.Form1_mnucom_Click();
    EXPECT_TRUE(w.formCOM->LabelPermission->isVisible()) << r.language;
    EXPECT_EQ(w.formCOM->LabelPermission->text().toStdString(), permissionText(r.language, device));
    w.MSComm1->setPermissionCheck([](const std::string&) { return false; });
    w.formCOM->hide();
    w.Form1_mnucom_Click();
    EXPECT_FALSE(w.formCOM->LabelPermission->isVisible()) << "only when permissions are why";
  }
}

}  // namespace
}  // namespace q7
