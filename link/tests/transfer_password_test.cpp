// The password-change exchange against a radio played by the test: the radio's block at
// 0x01C0 is read and compared with the old password; only a match writes the new block.
#include "link/passwordchange.h"
#include "link/tests/support/fakehost.h"
#include "link/transfer.h"

#include <gtest/gtest.h>

namespace q7 {
namespace {

using q7test::Bytes;
using q7test::FakeHost;

// The opening message of a transfer; the test's radio answers it with 0x06.
const Bytes kProg = {'P', 'D', '-', 'P', 'R', 'O', 'G'};
const Bytes kIdent = {0x00, 'T', 'W', '7', '3', '1', 0x00, 0x00};
const Bytes kEnd = {0x45};

// Fills up to 16 bytes with 0xFF, the value of an unset byte. At most 16 lead bytes may be given,
// since the copy doesn't check the room.
Bytes blockOf(std::initializer_list<std::uint8_t> lead) {
  Bytes b(16, 0xFF);
  std::copy(lead.begin(), lead.end(), b.begin());
  return b;
}

Bytes textBlock(const std::string& text) {
  Bytes b(16, 0xFF);
  std::copy(text.begin(), text.end(), b.begin());
  return b;
}

// Plays the radio in the same thread: each answer goes straight into the engine, which may send
// its next message before receive returns. Host comes before engine because the engine is built on
// it.
struct PasswordExchange : ::testing::Test {
  FakeHost host;
  TransferEngine engine{host};
  Bytes radioPassword = Bytes(16, 0xFF);  // what the radio holds at 0x01C0
  std::vector<Bytes> radioWrites;

  void receive(const Bytes& b) { engine.Form1_MSComm1_OnComm(kCommEventReceive, b); }
  // Gives the radio's answer to one message, or nothing for a message it doesn't answer, such as
  // the closing 0x45. A write is recorded and acknowledged but leaves radioPassword as it was.
  Bytes reply(const Bytes& sent) {
    if (sent == kProg || sent == Bytes{0x06}) return {0x06};
    if (sent == Bytes{0x02}) return kIdent;
    if (sent == Bytes{0x52, 0x01, 0xC0, 0x10}) {
      Bytes r = {0x57, 0x01, 0xC0, 0x10};
      r.insert(r.end(), radioPassword.begin(), radioPassword.end());
      return r;
    }
    // A block write is 20 bytes long: 0x57, two address bytes, the length 0x10 and 16 bytes of
    // data.
    if (sent.size() == 20 && sent[0] == 0x57) {
      radioWrites.push_back(sent);
      return {0x06};
    }
    return {};
  }
  // Answers the messages in order until the engine sends no more. It goes by index because receive
  // makes the engine append to host.sent during the loop, which could invalidate an iterator. It
  // starts at the first message on every call, so it suits one whole exchange: opening message,
  // 0x02, 0x06, block read, 0x06, block write, 0x45.
  void runRadio() {
    for (std::size_t answered = 0; answered < host.sent.size(); ++answered) {
      Bytes r = reply(host.sent[answered]);
      if (!r.empty()) receive(r);
    }
  }
};

TEST(PasswordBlock, CharactersThenUnsetBytes) {
  auto bytes = [](std::string_view text) {
    PasswordBlock b = passwordBlock(text);
    return Bytes(b.begin(), b.end());
  };
  EXPECT_EQ(bytes("ab.9"), textBlock("ab.9"));
  EXPECT_EQ(bytes(""), Bytes(16, 0xFF));
  // Nineteen characters go in and only the first 16 are kept; the rest is dropped without an
  // error.
  EXPECT_EQ(bytes("0123456789abcdefXYZ"), textBlock("0123456789abcdef"));
}

TEST(PasswordMatches, Table) {
  struct Row {
    const char* name;
    Bytes radio;
    const char* old;
    bool matches;
  };
  // The old password must cover all the set bytes, so "Abc" fails against "Abc1" just as "Abc12"
  // does. Bytes of 0xFF are left out of the comparison wherever they stand: 'A', 0xFF, 'b' equals
  // "Ab". A block with nothing set therefore accepts any text.
  const Row rows[] = {
      {"same", textBlock("Abc1"), "Abc1", true},
      {"case differs", textBlock("Abc1"), "abc1", false},
      {"prefix only", textBlock("Abc1"), "Abc", false},
      {"longer", textBlock("Abc1"), "Abc12", false},
      {"unset bytes skipped", blockOf({'A', 0xFF, 'b'}), "Ab", true},
      {"no password, any old", Bytes(16, 0xFF), "whatever", true},
      {"full 16", textBlock("0123456789ABCDEF"), "0123456789ABCDEF", true},
  };
  for (const Row& r : rows) EXPECT_EQ(passwordMatches(r.radio, r.old), r.matches) << r.name;
}

TEST_F(PasswordExchange, MatchWritesTheNewBlockAndEndsWithTheSuccessText) {
  radioPassword = textBlock("old1");
  ASSERT_TRUE(engine.startPasswordTransfer("old1", "New.2"));
  runRadio();
  ASSERT_EQ(radioWrites.size(), 1u);
  Bytes expected = {0x57, 0x01, 0xC0, 0x10};
  Bytes block = textBlock("New.2");
  expected.insert(expected.end(), block.begin(), block.end());
  EXPECT_EQ(radioWrites[0], expected);
  EXPECT_EQ(host.sent.back(), kEnd);
  // The new password is reported to the host once, after the radio has acknowledged the write.
  EXPECT_EQ(host.passwordsChanged, std::vector<std::string>{"New.2"});
  EXPECT_EQ(host.statusText, TransferTexts::kPasswordChangedEn);
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_FALSE(host.timer1);
  // Twenty ticks are offered but only ten are taken, as the blinking of the status text stops by
  // itself.
  EXPECT_EQ(host.tickBlink(engine, 20), 10);
  EXPECT_FALSE(engine.transferRunning());
}

TEST_F(PasswordExchange, MismatchWritesNothingAndSaysSo) {
  struct Row {
    int language;
    const char* text;
  };
  for (Row r : {Row{0, TransferTexts::kPasswordWrongZh}, Row{1, TransferTexts::kPasswordWrongEn},
                Row{2, TransferTexts::kPasswordWrongEn}}) {
    // Each row gets its own host and engine, so boxes and timers from one language can't leak into
    // the next. Of the fixture, only reply, radioPassword and radioWrites play a part here.
    FakeHost h;
    h.lang = r.language;
    TransferEngine e(h);
    radioPassword = textBlock("Secret");
    host.sent.clear();
    // Runs at the moment the message box would be open, which is the only point where the order
    // can be seen: the end byte is out and the link idle before the user has to answer.
    h.answerBox = [&](const q7test::ShownBox&) {
      EXPECT_TRUE(e.state().LinkIdle);  // idle before the box opens
      EXPECT_EQ(h.sent.back(), kEnd);
      return 1;
    };
    // Differs from the radio's "Secret" only in the case of the first letter.
    ASSERT_TRUE(e.startPasswordTransfer("secret", "x"));
    // The same loop as runRadio, but on this row's host and engine.
    for (std::size_t answered = 0; answered < h.sent.size(); ++answered) {
      Bytes rep = reply(h.sent[answered]);
      if (!rep.empty()) e.Form1_MSComm1_OnComm(kCommEventReceive, rep);
    }
    EXPECT_TRUE(radioWrites.empty());
    ASSERT_EQ(h.boxes.size(), 1u) << r.language;
    EXPECT_EQ(h.boxes[0].prompt, r.text);
    EXPECT_EQ(h.boxes[0].style, 0);
    EXPECT_TRUE(h.passwordsChanged.empty());
    EXPECT_FALSE(e.transferRunning());
    EXPECT_FALSE(h.timer1 || h.timer2);
    EXPECT_EQ(h.sentWith(0x57).size(), 0u);
  }
}

// The radio's block keeps its default of sixteen 0xFF bytes here, and the write still takes place.
TEST_F(PasswordExchange, RadioWithoutPasswordAcceptsAnyOldOne) {
  ASSERT_TRUE(engine.startPasswordTransfer("anything", "abc"));
  runRadio();
  ASSERT_EQ(radioWrites.size(), 1u);
  EXPECT_EQ(host.passwordsChanged, std::vector<std::string>{"abc"});
}

TEST_F(PasswordExchange, ReadsOnlyThePasswordBlockAndSendsNoImage) {
  radioPassword = textBlock("a");
  ASSERT_TRUE(engine.startPasswordTransfer("a", "b"));
  runRadio();
  std::vector<Bytes> reads = host.sentWith(0x52);
  ASSERT_EQ(reads.size(), 1u);
  EXPECT_EQ(reads[0], (Bytes{0x52, 0x01, 0xC0, 0x10}));
  EXPECT_EQ(host.sentWith(0x57).size(), 1u);
}

TEST_F(PasswordExchange, AForeignReplyIsIgnoredAndTheWatchdogEndsTheTransfer) {
  ASSERT_TRUE(engine.startPasswordTransfer("a", "b"));
  receive({0x06});
  receive(kIdent);
  receive({0x06});
  ASSERT_EQ(host.sent.back(), (Bytes{0x52, 0x01, 0xC0, 0x10}));
  // The right kind and length of reply, but for 0x01D0 instead of 0x01C0, so only the address can
  // make the engine refuse it.
  Bytes wrongAddress = {0x57, 0x01, 0xD0, 0x10};
  wrongAddress.resize(20, 0xFF);
  receive(wrongAddress);
  EXPECT_EQ(host.sent.back(), (Bytes{0x52, 0x01, 0xC0, 0x10}));
  // Ten ticks are more than the watchdog needs, so the test doesn't depend on the exact limit.
  host.tickWatchdog(engine, 10);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].prompt, TransferTexts::kCommErrorEn);
  EXPECT_TRUE(host.passwordsChanged.empty());
  EXPECT_EQ(host.sent.back(), kEnd);
}

TEST_F(PasswordExchange, ARadioSilentAfterTheWriteChangesNoPassword) {
  // An empty old password matches because the radio's block is unset.
  ASSERT_TRUE(engine.startPasswordTransfer("", "b"));
  receive({0x06});
  receive(kIdent);
  receive({0x06});
  receive(reply(host.sent.back()));
  // The radio's acknowledgement after the block has been read; the engine sends the write only
  // once it has this.
  receive({0x06});
  ASSERT_EQ(host.sent.back().size(), 20u);  // the write went out, its 0x06 never comes
  host.tickWatchdog(engine, 10);
  EXPECT_TRUE(host.passwordsChanged.empty());
  EXPECT_EQ(host.boxes.size(), 1u);
}

}  // namespace
}  // namespace q7
