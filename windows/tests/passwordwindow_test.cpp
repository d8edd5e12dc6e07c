// The password window as the main window opens it: its key filter, the checks of Create New
// Password with their messages, the close box, and the whole change against the radio
// simulator through the main window's wiring (the radio's block at 0x01C0 changed on a
// match, untouched on a mismatch).
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include "link/transfer.h"
#include "link/ui/FormUsePass.h"
#include "link/ui/serialcontrol.h"
#include "windows/tests/support/radiohost.h"
#include "windows/optionwindows.h"

namespace q7 {
namespace {

using q7test::Bytes;

// Drives the password window by key events and button clicks, in a main window wired to a radio
// simulator whose memory was seeded with a known password. Rig joins the parts: it starts the host
// on that memory, closes the port if asked, and opens the form through the menu. The tests then
// compare the message boxes, the main window's Text2 and model, the simulator's message log and
// the radio's own block. Reading that block goes through stopAndReadMemory, so it comes last in a
// test.
Bytes memoryWithPassword(const std::string& password) {
  Bytes m = q7test::patternMemory();
  // The block is filled with 0xFF first, so a short password is padded to 16 bytes: "Old.1" takes
  // 0x1C0 to 0x1C4 and eleven bytes of 0xFF follow. The copy is not bounded, so the password may
  // have at most 16 characters.
  std::fill(m.begin() + 0x1C0, m.begin() + 0x1D0, 0xFF);
  std::copy(password.begin(), password.end(), m.begin() + 0x1C0);
  return m;
}

// Pads as memoryWithPassword does, so a comparison covers the padding too and would notice
// leftovers of a longer old password.
Bytes block(const std::string& text) {
  Bytes b(16, 0xFF);
  std::copy(text.begin(), text.end(), b.begin());
  return b;
}

// The main window on a radio holding `radioPassword`, the password window opened from its
// menu; without `openPort` the window's port is closed again.
struct Rig {
  q7test::RadioHost host;
  // Becomes null when Qt destroys the form, which the close box test relies on.
  QPointer<FormUsePass> form;
  explicit Rig(const std::string& radioPassword, bool openPort = true, int language = 1)
      : host({}, memoryWithPassword(radioPassword), language) {
    if (!openPort) host.w().MSComm1->close();
    host.w().mnuPass->trigger();
    form = &host.w().optionWindows().formUsePass();
  }
  Form1& w() { return host.w(); }
  std::vector<MsgBoxRequest>& boxes() { return host.f->msgBox.shown; }
  // Sends key events instead of calling setText, so the text passes through the boxes' key filter.
  // It adds to what a box already holds.
  void type(const QString& old, const QString& fresh, const QString& confirm) {
    QTest::keyClicks(form->Text1, old);
    QTest::keyClicks(form->Text2, fresh);
    QTest::keyClicks(form->Text3, confirm);
  }
  Bytes radioBlock() {
    Bytes m = host.sim.stopAndReadMemory();
    return Bytes(m.begin() + 0x1C0, m.begin() + 0x1D0);
  }
};

TEST(PasswordWindow, KeyFilterLetsOnlyLettersDigitsPointAndBackspaceThrough) {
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
    // The last row left 0123456789abcdef in the box, so Backspace removes the f. A row added after
    // it would change this expectation.
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), "0123456789abcde");
    box->clear();
    // A character without an ASCII key, as an input method delivers it.
    QKeyEvent chinese(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("密"));
    QApplication::sendEvent(box, &chinese);
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(box->echoMode(), QLineEdit::Password);
  }
}

// Each row gets its own Rig with the port open, so the empty message log shows that the check
// itself stopped the change, not a closed port.
TEST(PasswordWindow, ChecksStopWithTheirMessages) {
  struct Row {
    const char* name;
    int language;
    QString old, fresh, confirm;
    std::string prompt;
    bool confirmEmptied;
  };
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
    Rig s("", true, r.language);
    s.type(r.old, r.fresh, r.confirm);
    s.form->Command3->click();
    ASSERT_EQ(s.boxes().size(), 1u) << r.name;
    EXPECT_EQ(s.boxes()[0].prompt, r.prompt) << r.name;
    EXPECT_EQ(s.boxes()[0].buttons, std::vector<int>{kMsgOk}) << r.name;
    // In the "new empty" row the confirm box was empty from the start, so the flag alone (false)
    // would expect text there; the second condition covers that row.
    EXPECT_EQ(s.form->Text3->text().isEmpty(), r.confirmEmptied || r.confirm.isEmpty()) << r.name;
    EXPECT_EQ(s.form->Text1->text(), r.old) << r.name;
    EXPECT_TRUE(s.form->isVisible()) << r.name;
    EXPECT_TRUE(s.host.sim.messages().empty()) << r.name;
    // The main window's Text2 receives the old password only once the checks have passed, so it
    // must still be empty here.
    EXPECT_TRUE(s.w().Text2->text().isEmpty()) << r.name;
  }
}

TEST(PasswordWindow, ClosedPortSendsNothingAndKeepsThePassword) {
  Rig s("", false);
  s.type("old", "new", "new");
  s.form->Command3->click();
  ASSERT_EQ(s.boxes().size(), 1u);
  EXPECT_EQ(s.boxes()[0].prompt, TransferTexts::kPortNotOpenEn);
  EXPECT_EQ(s.boxes()[0].icon, MsgBoxIcon::Information);
  // The checks passed, so the old password was handed over before the closed port ended the
  // change; the model's password stays as it was.
  EXPECT_EQ(s.w().Text2->text(), "old");
  EXPECT_TRUE(s.host.sim.messages().empty());
  EXPECT_TRUE(s.w().model().CommPassword.empty());
  EXPECT_TRUE(s.form->isVisible());
}

TEST(PasswordWindow, EnterRunsCreateOnlyInTheConfirmBox) {
  // With the port closed, a run of Create shows up at once as one message box, which makes it easy
  // to tell which Enter started it.
  Rig s("", false);
  s.type("old", "new", "new");
  QTest::keyClick(s.form->Text1, Qt::Key_Return);
  QTest::keyClick(s.form->Text2, Qt::Key_Return);
  EXPECT_TRUE(s.boxes().empty());
  QTest::keyClick(s.form->Text3, Qt::Key_Return);
  ASSERT_EQ(s.boxes().size(), 1u);
  EXPECT_EQ(s.boxes()[0].prompt, TransferTexts::kPortNotOpenEn);
  EXPECT_EQ(s.form->Text3->text(), "new");
}

TEST(PasswordWindow, CancelEmptiesAndHidesTheCloseBoxDestroys) {
  Rig s("", false);
  s.type("a", "b", "c");
  s.form->Command2->click();
  EXPECT_FALSE(s.form->isVisible());
  EXPECT_TRUE(s.form->Text1->text().isEmpty() && s.form->Text2->text().isEmpty() &&
              s.form->Text3->text().isEmpty());
  // Cancel only hid the form, so it can be shown again and closed by the other route.
  s.form->show();
  s.form->close();
  // Qt carries out a deferred delete from the event loop, which does not run inside this test.
  // Without this call the guarded pointer would still be set.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(s.form.isNull());
  EXPECT_FALSE(s.w().optionWindows().passwordWindowExists());
}

TEST(PasswordWindow, MatchingOldPasswordChangesTheRadio) {
  Rig s("Old.1");
  s.type("Old.1", "New9", "New9");
  s.form->Command3->click();
  // Checked before any waiting: the click itself hides the form and fills Text2, while the
  // exchange with the radio finishes later.
  EXPECT_FALSE(s.form->isVisible());
  EXPECT_EQ(s.w().Text2->text(), "Old.1");
  EXPECT_TRUE(s.w().Toolbar1->isEnabled());  // a password change leaves the interface unlocked
  ASSERT_TRUE(q7test::waitFor([&] { return s.host.idle() && s.host.ended(); }, 15000));
  EXPECT_EQ(s.w().model().CommPassword, "New9");
  EXPECT_EQ(s.w().Label->text().toStdString(), TransferTexts::kPasswordChangedEn);
  EXPECT_TRUE(s.boxes().empty());
  EXPECT_EQ(s.radioBlock(), block("New9"));
}

TEST(PasswordWindow, WrongOldPasswordLeavesTheRadioAlone) {
  Rig s("Old.1", true, 0);
  // Differs from the radio's password only in the case of its first letter, so the comparison must
  // be case-sensitive.
  s.type("old.1", "New9", "New9");
  s.form->Command3->click();
  ASSERT_TRUE(q7test::waitFor([&] { return !s.boxes().empty(); }, 15000));
  EXPECT_EQ(s.boxes()[0].prompt, "密码不正确");
  EXPECT_EQ(s.boxes()[0].buttons, std::vector<int>{kMsgOk});
  EXPECT_TRUE(q7test::waitFor([&] { return s.host.ended(); }, 5000));
  // The model takes the new password only after a successful change, as the matching case shows
  // with "New9".
  EXPECT_TRUE(s.w().model().CommPassword.empty());
  EXPECT_EQ(s.radioBlock(), block("Old.1"));
}

}  // namespace
}  // namespace q7
