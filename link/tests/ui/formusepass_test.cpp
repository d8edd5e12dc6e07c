// The password window: its key filter, the checks of Create New Password with their
// messages, the close box, and the whole change against the radio simulator (the radio's
// block at 0x01C0 changed on a match, untouched on a mismatch).
#include "link/ui/FormUsePass.h"
#include "link/tests/support/simprocess.h"
#include "link/ui/transferlink.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace q7 {
namespace {

QApplication& app() {
  // QApplication keeps a reference to argc and uses argv for as long as it lives, so these must be
  // static rather than locals of the first call.
  static int argc = 1;
  static char name[] = "test";
  static char* argv[] = {name, nullptr};
  // Never destroyed: a QApplication torn down among the exit handlers outlives Qt's own
  // globals and crashes.
  static QApplication* a = new QApplication(argc, argv);
  return *a;
}

using Bytes = std::vector<std::uint8_t>;

// The main window's part of the host, recorded.
class WindowStandIn : public TransferLink {
 public:
  using TransferLink::TransferLink;
  // 0 selects the Chinese texts and 1 the English ones; other values get English.
  int lang = 1;
  std::vector<Bytes> sent;
  std::vector<std::string> changed;
  std::string statusText;
  bool controlsEnabled = true;
  bool statusShown = false;

  // Records the message first and then passes it to the real link, so the simulator still receives
  // what the tests inspect.
  void writeToPort(std::span<const std::uint8_t> bytes) override {
    sent.emplace_back(bytes.begin(), bytes.end());
    TransferLink::writeToPort(bytes);
  }
  int language() override { return lang; }
  bool debugUnlocked() override { return false; }
  std::string encodeImage() override { return std::string(1696, 'F'); }
  void decodeImage(const std::string&) override {}
  void setTransferControlsEnabled(bool enabled) override { controlsEnabled = enabled; }
  void enableBandFrameAndFocus() override {}
  void setStatusText(const std::string& text) override { statusText = text; }
  void setStatusVisible(bool visible) override { statusShown = visible; }
  bool statusVisible() override { return statusShown; }
  void showProgress(int, int, int) override {}
  void setProgressValue(int) override {}
  void hideProgress() override {}
  void passwordChanged(const std::string& password) override { changed.push_back(password); }
  bool ended() const { return !sent.empty() && sent.back() == Bytes{0x45}; }
};

// The 16 bytes at 0x1C0 are all unset first. Otherwise the memory pattern would remain behind a
// shorter password and count as part of it. The password may have at most 16 characters, or it
// would run into the bytes that follow.
Bytes memoryWithPassword(const std::string& password) {
  Bytes m = q7test::patternMemory();
  std::fill(m.begin() + 0x1C0, m.begin() + 0x1D0, 0xFF);
  std::copy(password.begin(), password.end(), m.begin() + 0x1C0);
  return m;
}

// One complete setup of simulator, port, link and window. The order of the members follows their
// use: window is built on control and boxes, and form on window, so each is destroyed before what
// it depends on.
struct Rig {
  q7test::SimProcess sim;
  ComPortMap map = ComPortMap::empty();
  std::unique_ptr<SerialControl> control;
  ScriptedMsgBox boxes;
  std::unique_ptr<WindowStandIn> window;
  // Becomes null when the form deletes itself, so the destructor's delete then does nothing and a
  // test can see that the form is gone.
  QPointer<FormUsePass> form;
  QString passwordBox;
  explicit Rig(const std::string& radioPassword, bool openPort = true)
      : sim({}, memoryWithPassword(radioPassword)) {
    // Must come before the form, because Qt can't create a widget without a QApplication.
    app();
    map.set(1, sim.slavePath());
    control = std::make_unique<SerialControl>(map);
    control->setCommPort(1);
    // With the port left closed, a change that gets past the input checks ends at once in the port
    // message, without any exchange with the radio.
    if (openPort) {
      EXPECT_TRUE(control->open());
    }
    window = std::make_unique<WindowStandIn>(*control, boxes);
    form = new FormUsePass(window->engine(), *window);
    // Keeps the last text the form announced; it stays empty as long as the checks stop the
    // change.
    QObject::connect(form, &FormUsePass::passwordBoxChanged,
                     [this](const QString& text) { passwordBox = text; });
    form->show();
  }
  ~Rig() { delete form.data(); }
  // Types through key events rather than setText, so the boxes' key filter applies to what the
  // tests enter.
  void type(const QString& old, const QString& fresh, const QString& confirm) {
    QTest::keyClicks(form->Text1, old);
    QTest::keyClicks(form->Text2, fresh);
    QTest::keyClicks(form->Text3, confirm);
  }
  // Stops the simulator to get at its memory, so it has to be the last step of a test.
  Bytes radioBlock() {
    Bytes m = sim.stopAndReadMemory();
    return Bytes(m.begin() + 0x1C0, m.begin() + 0x1D0);
  }
};

Bytes block(const std::string& text) {
  Bytes b(16, 0xFF);
  std::copy(text.begin(), text.end(), b.begin());
  return b;
}

TEST(FormUsePass, KeyFilterLetsOnlyLettersDigitsPointAndBackspaceThrough) {
  Rig s("", false);
  struct Row {
    const char* name;
    QString typed;
    QString shown;
  };
  const Row rows[] = {
      {"letters digits point", "aZ09.", "aZ09."},
      {"space minus and others dropped", "a b-c_d!e", "abcde"},
      {"17th character refused", "0123456789abcdefG", "0123456789abcdef"},
  };
  for (PasswordBox* box : {s.form->Text1, s.form->Text2, s.form->Text3}) {
    for (const Row& r : rows) {
      box->clear();
      QTest::keyClicks(box, r.typed);
      EXPECT_EQ(box->text(), r.shown) << r.name << " " << box->objectName().toStdString();
    }
    // Relies on the last row having left 16 characters in the box; Backspace must pass the filter
    // and leave 15. The box is then emptied so that the next check starts from nothing.
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), "0123456789abcde");
    box->clear();
    // A character without an ASCII key, as an input method delivers it.
    QKeyEvent chinese(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("密"));
    QApplication::sendEvent(box, &chinese);
    EXPECT_TRUE(box->text().isEmpty());
    // The characters typed are kept in text() but shown masked in all three boxes.
    EXPECT_EQ(box->echoMode(), QLineEdit::Password);
  }
}

TEST(FormUsePass, ChecksStopWithTheirMessages) {
  struct Row {
    const char* name;
    int language;
    QString old, fresh, confirm;
    std::string prompt;
    bool confirmEmptied;
  };
  // The checks run in order: old password, new password, then an exact comparison of new and
  // confirmation. Only a failed comparison empties the confirm box. Language 2 has no texts of its
  // own and gets the English ones.
  const Row rows[] = {
      {"old empty", 0, "", "abc", "abc", "密码不能为空，请重输！", false},
      {"new empty", 1, "abc", "", "", "The password must not be empty, please enter it again!",
       false},
      {"confirm differs in case", 1, "abc", "New1", "new1",
       "Confirm password is incorrect, please rewrite!", true},
      {"confirm differs, Chinese", 0, "abc", "New1", "New", "确认密码不对，请重输！", true},
      {"other language falls back to English", 2, "abc", "New1", "x",
       "Confirm password is incorrect, please rewrite!", true},
  };
  for (const Row& r : rows) {
    // The port is open, so the message that appears can't be the one about a closed port.
    Rig s("", true);
    s.window->lang = r.language;
    s.type(r.old, r.fresh, r.confirm);
    s.form->Command3->click();
    ASSERT_EQ(s.boxes.shown.size(), 1u) << r.name;
    EXPECT_EQ(s.boxes.shown[0].prompt, r.prompt) << r.name;
    EXPECT_EQ(s.boxes.shown[0].buttons, std::vector<int>{kMsgOk}) << r.name;
    // In the "new empty" row nothing was typed into the confirm box, so it is empty without the
    // form having emptied it.
    EXPECT_EQ(s.form->Text3->text().isEmpty(), r.confirmEmptied || r.confirm.isEmpty()) << r.name;
    EXPECT_EQ(s.form->Text1->text(), r.old) << r.name;
    EXPECT_TRUE(s.form->isVisible()) << r.name;
    // A failed check stops before anything is sent and before the old password is handed on.
    EXPECT_TRUE(s.window->sent.empty()) << r.name;
    EXPECT_TRUE(s.passwordBox.isEmpty()) << r.name;
  }
}

TEST(FormUsePass, ClosedPortSendsNothingAndKeepsThePassword) {
  Rig s("", false);
  s.type("old", "new", "new");
  s.form->Command3->click();
  ASSERT_EQ(s.boxes.shown.size(), 1u);
  EXPECT_EQ(s.boxes.shown[0].prompt, TransferTexts::kPortNotOpenEn);
  EXPECT_EQ(s.boxes.shown[0].icon, MsgBoxIcon::Information);
  // The old password is announced before the port turns out to be closed, so it reaches the
  // listener even though no transfer starts.
  EXPECT_EQ(s.passwordBox, "old");
  EXPECT_TRUE(s.window->sent.empty());
  EXPECT_TRUE(s.window->changed.empty());
  EXPECT_TRUE(s.form->isVisible());
}

TEST(FormUsePass, EnterRunsCreateOnlyInTheConfirmBox) {
  Rig s("", false);
  s.type("old", "new", "new");
  // With all fields valid and the port closed, running the change would show a box at once. No box
  // after Return in the first two fields therefore means that it didn't run.
  QTest::keyClick(s.form->Text1, Qt::Key_Return);
  QTest::keyClick(s.form->Text2, Qt::Key_Return);
  EXPECT_TRUE(s.boxes.shown.empty());
  QTest::keyClick(s.form->Text3, Qt::Key_Return);
  ASSERT_EQ(s.boxes.shown.size(), 1u);
  EXPECT_EQ(s.boxes.shown[0].prompt, TransferTexts::kPortNotOpenEn);
  // The confirmation stays, since it matched and only the port was at fault.
  EXPECT_EQ(s.form->Text3->text(), "new");
}

TEST(FormUsePass, CancelEmptiesAndHidesTheCloseBoxDestroys) {
  Rig s("", false);
  s.type("a", "b", "c");
  s.form->Command2->click();
  // Cancel only hides the form: the same object is shown again below.
  EXPECT_FALSE(s.form->isVisible());
  EXPECT_TRUE(s.form->Text1->text().isEmpty() && s.form->Text2->text().isEmpty() &&
              s.form->Text3->text().isEmpty());
  s.form->show();
  s.form->close();
  // Closing the form only queues its deletion. No event loop is running here to carry that out, so
  // the queued deletion is delivered by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(s.form.isNull());
}

TEST(FormUsePass, MatchingOldPasswordChangesTheRadio) {
  Rig s("Old.1");
  s.type("Old.1", "New9", "New9");
  s.form->Command3->click();
  // The form hides as soon as the transfer has started; the exchange with the radio goes on
  // without it.
  EXPECT_FALSE(s.form->isVisible());
  EXPECT_EQ(s.passwordBox, "Old.1");
  EXPECT_TRUE(s.window->controlsEnabled);  // a password change leaves the interface unlocked
  // This wait also runs the event loop, which the port and the timers need for the exchange to
  // move on at all.
  QTRY_VERIFY_WITH_TIMEOUT(s.window->ended(), 15000);
  EXPECT_EQ(s.window->changed, std::vector<std::string>{"New9"});
  EXPECT_EQ(s.window->statusText, TransferTexts::kPasswordChangedEn);
  EXPECT_TRUE(s.boxes.shown.empty());
  // Shows that the new password was really stored in the radio: the four new characters followed
  // by 0xFF, with nothing left of the longer "Old.1".
  EXPECT_EQ(s.radioBlock(), block("New9"));
}

TEST(FormUsePass, WrongOldPasswordLeavesTheRadioAlone) {
  Rig s("Old.1");
  s.window->lang = 0;
  // Differs from the radio's password only in the case of its first letter.
  s.type("old.1", "New9", "New9");
  s.form->Command3->click();
  // Waits for the box rather than for 0x45, because the end byte goes out before the box and
  // ended() could be true while the box is still to come.
  QTRY_VERIFY_WITH_TIMEOUT(!s.boxes.shown.empty(), 15000);
  EXPECT_EQ(s.boxes.shown[0].prompt, "密码不正确");
  EXPECT_EQ(s.boxes.shown[0].buttons, std::vector<int>{kMsgOk});
  EXPECT_TRUE(s.window->ended());
  EXPECT_TRUE(s.window->changed.empty());
  // The radio keeps its old block, which proves more than the empty list of changes: no write
  // reached its memory.
  EXPECT_EQ(s.radioBlock(), block("Old.1"));
}

}  // namespace
}  // namespace q7
