// The transfer engine against a recording host and a radio played by the test: handshake,
// block reads and writes, the watchdog, the blink, breaks, and replies that must not count.
#include "link/transfer.h"
#include "link/tests/support/fakehost.h"
#include "link/tests/support/imagefixtures.h"

#include <gtest/gtest.h>

namespace q7 {
namespace {

using q7test::Bytes;
using q7test::FakeHost;
using q7::test::hexOf;

const Bytes kProg = {'P', 'D', '-', 'P', 'R', 'O', 'G'};
// The identifier takes bytes 1 to 5 of the eight; the tests below move, cut and pad it around this
// layout.
const Bytes kIdent = {0x00, 'T', 'W', '7', '3', '1', 0x00, 0x00};

// Mixing the high byte of the address into the value makes equal offsets in different 256-byte
// pages differ: 0x010 holds 0x10, 0x110 holds 0x11. A block read from the wrong page therefore
// shows up in the comparison.
Bytes radioMemory() {
  Bytes m(0x410);
  for (std::size_t i = 0; i < m.size(); ++i) m[i] = static_cast<std::uint8_t>(i ^ (i >> 8));
  return m;
}

// The radio's answers to the tool's messages, as the real one gives them.
Bytes radioReply(const Bytes& sent, const Bytes& memory) {
  // An acknowledgement is itself acknowledged. This second 0x06 is what lets the tool go on after
  // the identification and after a block it has read.
  if (sent == kProg || sent == Bytes{0x06}) return {0x06};
  if (sent == Bytes{0x02}) return kIdent;
  if (sent.size() == 4 && sent[0] == 0x52) {
    // The address travels high byte first: 0x52 0x03 0xD0 0x40 asks for 0x3D0. That block ends at
    // 0x410, exactly the size of the memory; a higher request would run past the vector, as there
    // is no check here.
    std::size_t addr = static_cast<std::size_t>(sent[1] << 8 | sent[2]);
    Bytes r = {0x57, sent[1], sent[2], 0x40};
    r.insert(r.end(), memory.begin() + static_cast<long>(addr),
             memory.begin() + static_cast<long>(addr + 0x40));
    return r;
  }
  // Four header bytes and 16 data bytes. Anything not matched above, such as the closing 0x45,
  // gets an empty reply, and that is what lets the reply loops come to an end.
  if (sent.size() == 20 && sent[0] == 0x57) return {0x06};
  return {};
}

struct Fixture : ::testing::Test {
  FakeHost host;
  TransferEngine engine{host};
  Bytes memory = radioMemory();

  void receive(const Bytes& b) { engine.Form1_MSComm1_OnComm(kCommEventReceive, b); }
  // Answers each new message as the radio would, until the tool sends nothing new.
  void runRadio() {
    // The engine answers inside receive() by adding to host.sent, so the size is read again on
    // each pass and an index is used, because growth may move the elements. Counting starts at 0,
    // so a second call on the same host would answer the old messages again.
    for (std::size_t answered = 0; answered < host.sent.size(); ++answered) {
      Bytes reply = radioReply(host.sent[answered], memory);
      if (!reply.empty()) receive(reply);
    }
  }
  // Expects the programming-mode command to be out already. It stops before the radio's answer to
  // the tool's last 0x06, so the caller decides when the block phase begins.
  void handshakeTo(const Bytes& ident) {
    receive({0x06});
    receive(ident);
  }
  std::vector<std::uint16_t> addressesSent(std::uint8_t lead) const {
    std::vector<std::uint16_t> out;
    // Messages shorter than four bytes carry no address and are left out.
    for (const Bytes& b : host.sentWith(lead)) {
      if (b.size() >= 4) out.push_back(static_cast<std::uint16_t>(b[1] << 8 | b[2]));
    }
    return out;
  }
};

// Both starts must be refused without side effects: one box each, nothing sent, controls and
// timers as they were, and no mode recorded. Language 2 shows that any code tested other than 0
// falls back to English.
TEST_F(Fixture, StartWithoutOpenPortOnlyShowsTheMessage) {
  struct Row { int language; const char* text; };
  const Row rows[] = {{0, TransferTexts::kPortNotOpenZh}, {1, TransferTexts::kPortNotOpenEn},
                      {2, TransferTexts::kPortNotOpenEn}};
  for (const Row& r : rows) {
    FakeHost h;
    h.portOpen = false;
    h.lang = r.language;
    TransferEngine e(h);
    e.Form1_mnureadFre_Click();
    e.Form1_mnuwriteFre_Click();
    ASSERT_EQ(h.boxes.size(), 2u);
    EXPECT_EQ(h.boxes[0].prompt, r.text);
    EXPECT_EQ(h.boxes[0].style, 64);
    EXPECT_TRUE(h.sent.empty());
    EXPECT_TRUE(h.controlsEnabled);
    EXPECT_FALSE(h.timer1 || h.timer2);
    EXPECT_EQ(e.state().CommMode, "");
    EXPECT_FALSE(e.transferRunning());
  }
}

TEST_F(Fixture, ReadRequestsSixteenBlocksDecodesThemAndBlinksToTheEnd) {
  host.lang = 0;
  engine.Form1_mnureadFre_Click();
  EXPECT_EQ(host.sent.front(), kProg);
  EXPECT_FALSE(host.controlsEnabled);
  EXPECT_EQ(host.frameEnables, 1);
  EXPECT_EQ(host.statusText, TransferTexts::kCommunicatingZh);
  EXPECT_TRUE(host.timer1 && host.timer2);
  runRadio();
  std::vector<std::uint16_t> expected;
  // From 0x10 to 0x3D0 in steps of 0x40 is 16 requests, together 1024 bytes.
  for (std::uint16_t a = 0x10; a <= 0x3D0; a += 0x40) expected.push_back(a);
  EXPECT_EQ(addressesSent(0x52), expected);
  for (const Bytes& r : host.sentWith(0x52)) EXPECT_EQ(r.size(), 4u);
  EXPECT_EQ(host.sent.back(), Bytes{0x45});
  ASSERT_EQ(host.decoded.size(), 1u);
  // The first 16 bytes of memory are not part of the image, so the decoder gets 2048 hex digits
  // that begin with the byte at 0x10.
  EXPECT_EQ(host.decoded[0], hexOf(Bytes(memory.begin() + 0x10, memory.end())));
  // A complete read leaves the bar short of its maximum, so progress reaching the maximum cannot
  // serve as the sign of success.
  EXPECT_EQ(host.progressValue, 425);
  EXPECT_EQ(host.progressMax, 460);
  EXPECT_FALSE(host.progressShown);
  EXPECT_EQ(host.statusText, TransferTexts::kReadSuccessZh);
  EXPECT_FALSE(host.timer1);
  EXPECT_TRUE(engine.state().LinkIdle);
  EXPECT_TRUE(engine.state().TransferDone);
  // The transfer counts as finished for the link, but the controls stay locked until the blink is
  // over. Nine ticks leave them locked; of the next five asked for, one is delivered, because the
  // tenth stops the timer.
  EXPECT_EQ(host.tickBlink(engine, 9), 9);
  EXPECT_FALSE(host.controlsEnabled);
  EXPECT_EQ(host.tickBlink(engine, 5), 1);  // the tenth tick ends the blink
  EXPECT_TRUE(host.controlsEnabled);
  EXPECT_FALSE(host.statusShown);
  EXPECT_FALSE(engine.transferRunning());
}

TEST_F(Fixture, WriteSendsTheBlocksOfTheImageOutsideTheSkippedRanges) {
  struct Row { bool unlocked; std::size_t blocks; int progress; };
  // The extra block of an unlocked write also moves the bar on by 10, from 300 to 310.
  for (const Row& r : {Row{false, 29, 300}, Row{true, 30, 310}}) {
    FakeHost h;
    h.unlocked = r.unlocked;
    h.image = q7test::patternImageHex();
    TransferEngine e(h);
    e.Form1_mnuwriteFre_Click();
    // The same loop as runRadio, for the host of this row: h.sent grows while the replies are
    // delivered.
    for (std::size_t i = 0; i < h.sent.size(); ++i) {
      Bytes reply = radioReply(h.sent[i], memory);
      if (!reply.empty()) e.Form1_MSComm1_OnComm(kCommEventReceive, reply);
    }
    std::vector<Bytes> writes = h.sentWith(0x57);
    ASSERT_EQ(writes.size(), r.blocks);
    std::vector<std::uint16_t> addrs;
    for (const Bytes& w : writes) {
      ASSERT_EQ(w.size(), 20u);
      EXPECT_EQ(w[3], 0x10);
      std::uint16_t a = static_cast<std::uint16_t>(w[1] << 8 | w[2]);
      addrs.push_back(a);
      // Each image byte is two hex digits and the image starts at 0x10, so the block at 0x0020
      // must equal the 32 digits from offset 32.
      EXPECT_EQ(hexOf(Bytes(w.begin() + 4, w.end())), h.image.substr((a - 0x10) * 2, 32)) << a;
    }
    EXPECT_EQ(addrs.front(), 0x0010);
    EXPECT_EQ(addrs.back(), 0x0340);
    // These are addresses at the edges of the gaps, where a wrong bound would first let a block
    // through. 0x0180 is checked apart, since it depends on the lock.
    for (std::uint16_t never : {0x0190, 0x01A0, 0x01C0, 0x01D0, 0x0350}) {
      EXPECT_EQ(std::count(addrs.begin(), addrs.end(), never), 0) << never;
    }
    EXPECT_EQ(std::count(addrs.begin(), addrs.end(), 0x0180), r.unlocked ? 1 : 0);
    EXPECT_EQ(h.progressValue, r.progress);
    EXPECT_EQ(h.sent.back(), Bytes{0x45});
    EXPECT_EQ(h.statusText, TransferTexts::kWriteSuccessEn);
    EXPECT_TRUE(h.decoded.empty());
  }
}

TEST_F(Fixture, IdentifierIsFoundAtAnyBytePosition) {
  // Five characters in an eight-byte reply can start at 0 to 3; at 3 they fill the reply to its
  // last byte.
  for (int at = 0; at <= 3; ++at) {
    FakeHost h;
    TransferEngine e(h);
    e.Form1_mnureadFre_Click();
    e.Form1_MSComm1_OnComm(kCommEventReceive, Bytes{0x06});
    EXPECT_EQ(h.sent.back(), Bytes{0x02});
    // The filler differs from the zeros in kIdent, so the bytes around the identifier are shown
    // not to matter.
    Bytes ident(8, 0x20);
    std::copy(kIdent.begin() + 1, kIdent.begin() + 6, ident.begin() + at);
    e.Form1_MSComm1_OnComm(kCommEventReceive, ident);
    EXPECT_EQ(h.sent.back(), Bytes{0x06}) << at;
    // The phase drops to 0 as soon as the identification is accepted, but the first block request
    // waits for one more 0x06 from the radio.
    EXPECT_EQ(e.state().HandshakePhase, 0) << at;
    e.Form1_MSComm1_OnComm(kCommEventReceive, Bytes{0x06});
    EXPECT_EQ(h.sent.back(), (Bytes{0x52, 0x00, 0x10, 0x40})) << at;
  }
}

TEST_F(Fixture, RepliesThatDoNotMatchEndInTheWatchdog) {
  struct Row {
    const char* name;
    std::vector<Bytes> handshake;  // notifications after the programming-mode command
  };
  // The length is checked as well as the content: seven or nine bytes fail even with the
  // identifier inside, and so does a 06 that arrives in one piece with the identification. In the
  // last row the hex text 05 45 73 73 33 10 contains 5457373331, the digits of TW731, but from the
  // second digit on. A plain text search would find it there, so a match has to begin on a whole
  // byte.
  const Row rows[] = {
      {"7-byte ident", {{0x06}, {'T', 'W', '7', '3', '1', 0, 0}}},
      {"9-byte ident", {{0x06}, {0, 'T', 'W', '7', '3', '1', 0, 0, 0}}},
      {"ident together with the 06", {{0x06, 0, 'T', 'W', '7', '3', '1', 0, 0}}},
      {"06 with more bytes", {{0x06, 0x00}}},
      // 0x?5 0x45 0x73 0x73 0x33 0x1? holds the identifier's digits between bytes only
      {"identifier across bytes", {{0x06}, {0x05, 0x45, 0x73, 0x73, 0x33, 0x10, 0x00, 0x00}}},
  };
  for (const Row& r : rows) {
    FakeHost h;
    TransferEngine e(h);
    e.Form1_mnureadFre_Click();
    for (const Bytes& b : r.handshake) e.Form1_MSComm1_OnComm(kCommEventReceive, b);
    // The handshake just stays where it is: no retry and no block request, until the sixth tick
    // reports the error.
    EXPECT_EQ(e.state().HandshakePhase, 1) << r.name;
    EXPECT_TRUE(h.sentWith(0x52).empty()) << r.name;
    EXPECT_EQ(h.tickWatchdog(e, 6), 6) << r.name;
    ASSERT_EQ(h.boxes.size(), 1u) << r.name;
    EXPECT_EQ(h.boxes[0].style, 16);
  }
}

// Three bytes and then five are gathered into the eight that are needed, so the length that counts
// is that of the collected text, not of one notification.
TEST_F(Fixture, SplitIdentificationIsAccepted) {
  engine.Form1_mnureadFre_Click();
  receive({0x06});
  receive(Bytes(kIdent.begin(), kIdent.begin() + 3));
  receive(Bytes(kIdent.begin() + 3, kIdent.end()));
  EXPECT_EQ(engine.state().HandshakePhase, 0);
}

TEST_F(Fixture, BlockRepliesCountOnLengthLeadByteAndAddressOnly) {
  struct Row { const char* name; std::size_t length; std::uint8_t lead; std::uint8_t low;
               std::uint8_t lengthByte; bool accepted; };
  const Row rows[] = {{"good", 68, 0x57, 0x10, 0x40, true},
                      {"wrong length byte", 68, 0x57, 0x10, 0x13, true},
                      {"67 bytes", 67, 0x57, 0x10, 0x40, false},
                      {"69 bytes", 69, 0x57, 0x10, 0x40, false},
                      {"wrong address", 68, 0x57, 0x20, 0x40, false},
                      {"wrong lead", 68, 0x52, 0x10, 0x40, false}};
  for (const Row& r : rows) {
    FakeHost h;
    TransferEngine e(h);
    e.Form1_mnureadFre_Click();
    // These three replies bring the engine to its first request, for 0x0010. That is why a low
    // address byte of 0x10 is the right one in the rows.
    for (const Bytes& b : {Bytes{0x06}, kIdent, Bytes{0x06}}) {
      e.Form1_MSComm1_OnComm(kCommEventReceive, b);
    }
    Bytes reply(r.length, 0x5A);
    reply[0] = r.lead;
    reply[1] = 0x00;
    reply[2] = r.low;
    reply[3] = r.lengthByte;
    std::size_t before = h.sent.size();
    e.Form1_MSComm1_OnComm(kCommEventReceive, reply);
    EXPECT_EQ(h.sent.size() > before, r.accepted) << r.name;
    // An accepted block adds its 64 data bytes as 128 hex digits, without the four header bytes; a
    // refused one adds nothing.
    EXPECT_EQ(e.state().ReadHex.size(), r.accepted ? 128u : 0u) << r.name;
  }
}

TEST_F(Fixture, SkippedOrRepeatedBlocksDoNotShiftTheImage) {
  engine.Form1_mnureadFre_Click();
  for (const Bytes& b : {Bytes{0x06}, kIdent, Bytes{0x06}}) receive(b);
  receive({0x06});  // in place of the block reply: no next request
  EXPECT_EQ(host.sentWith(0x52).size(), 1u);

  // The first engine is still stuck on the stray byte, so the second half starts with a fresh one.
  FakeHost h;
  TransferEngine e(h);
  e.Form1_mnureadFre_Click();
  for (const Bytes& b : {Bytes{0x06}, kIdent, Bytes{0x06}}) {
    e.Form1_MSComm1_OnComm(kCommEventReceive, b);
  }
  Bytes block = radioReply(h.sent.back(), memory);
  e.Form1_MSComm1_OnComm(kCommEventReceive, block);
  std::size_t sent = h.sent.size();
  // The tool now waits for a 0x06. If the copy were added too, every later block would land 64
  // bytes too far on in the image.
  e.Form1_MSComm1_OnComm(kCommEventReceive, block);  // the same block after our ack
  EXPECT_EQ(h.sent.size(), sent);
  EXPECT_EQ(e.state().ReadHex.size(), 128u);
}

TEST_F(Fixture, WatchdogFiresOnTheSixthTickAfterTheLastSend) {
  struct Row { int language; const char* text; };
  for (const Row& r : {Row{0, TransferTexts::kCommErrorZh}, Row{1, TransferTexts::kCommErrorEn},
                       Row{2, TransferTexts::kCommErrorEn}}) {
    FakeHost h;
    h.lang = r.language;
    TransferEngine e(h);
    e.Form1_mnuwriteFre_Click();
    h.tickWatchdog(e, 4);
    e.Form1_MSComm1_OnComm(kCommEventReceive, Bytes{0x06});  // answered: a send
    // Four ticks have passed before the answer. Without a fresh count after the send, the box
    // would come on the second of these five.
    h.tickWatchdog(e, 5);
    EXPECT_TRUE(h.boxes.empty());
    // Bytes that arrive while the box is open are only collected.
    h.answerBox = [&](const q7test::ShownBox&) {
      // This runs inside the watchdog's own handler, so the engine is entered again while it is
      // still dealing with the error. The 0x06 would otherwise move the handshake on.
      e.Form1_MSComm1_OnComm(kCommEventReceive, Bytes{0x06});
      return 1;
    };
    std::size_t sentBefore = h.sent.size();
    // Three ticks are asked for and one is delivered: it is the sixth since the send, and the
    // watchdog stops its timer.
    EXPECT_EQ(h.tickWatchdog(e, 3), 1);
    ASSERT_EQ(h.boxes.size(), 1u);
    EXPECT_EQ(h.boxes[0].prompt, r.text);
    EXPECT_EQ(h.boxes[0].style, 16);
    // The one new message is the closing byte; the 0x06 received during the box caused no send.
    EXPECT_EQ(h.sent.size(), sentBefore + 1);
    EXPECT_EQ(h.sent.back(), Bytes{0x45});
    EXPECT_TRUE(h.controlsEnabled);
    EXPECT_FALSE(h.timer1 || h.timer2 || h.statusShown || h.progressShown);
    EXPECT_TRUE(e.state().LinkIdle);
    EXPECT_FALSE(e.transferRunning());
  }
}

// After a break, the next data loses its first byte: 0x41 goes and 0x06 stays. The mark is used up
// by that, so it costs one byte and not one per notification.
TEST_F(Fixture, BreakDropsTheOldestHeldByte) {
  engine.Form1_MSComm1_OnComm(kCommEventBreak);
  receive({0x41, 0x06});
  EXPECT_EQ(engine.state().RxHex, "06");
  EXPECT_FALSE(engine.state().BreakSeen);
  engine.Form1_MSComm1_OnComm(kCommEventReceive - 1, Bytes{0x07});  // other kinds: ignored
  EXPECT_EQ(engine.state().RxHex, "06");

  // The "06" from the idle part is still held at this point. The tool goes on to 0x02 only when it
  // holds a single 0x06, so the start must have thrown the old text away.
  engine.Form1_mnureadFre_Click();
  engine.Form1_MSComm1_OnComm(kCommEventBreak);
  receive({0x41, 0x06});
  EXPECT_EQ(host.sent.back(), Bytes{0x02});
}

TEST_F(Fixture, StartsWhileATransferRunsAreIgnored) {
  engine.Form1_mnureadFre_Click();
  engine.Form1_mnuwriteFre_Click();
  engine.Form1_mnureadFre_Click();
  EXPECT_FALSE(engine.startPasswordTransfer());
  EXPECT_EQ(host.sent.size(), 1u);
  EXPECT_EQ(engine.state().CommMode, "R");
  runRadio();
  ASSERT_TRUE(engine.state().TransferDone);
  std::size_t sent = host.sent.size();
  // The link is already idle here, yet a start is still refused: the transfer counts as running
  // until the tenth blink tick.
  engine.Form1_mnuwriteFre_Click();  // during the success blink
  EXPECT_FALSE(engine.startPasswordTransfer());
  EXPECT_EQ(host.sent.size(), sent);
  host.tickBlink(engine, 10);
  engine.Form1_mnuwriteFre_Click();
  EXPECT_EQ(host.sent.back(), kProg);
  EXPECT_EQ(engine.state().CommMode, "W");
}

TEST_F(Fixture, EveryStartResetsTheBlinkState) {
  // Stands for a blink left at its ninth tick. If the start kept these values, the next tick would
  // end the blink and unlock the controls in the middle of the new read.
  engine.state().TransferDone = true;
  engine.state().BlinkTicks = 9;
  engine.Form1_mnureadFre_Click();
  EXPECT_FALSE(engine.state().TransferDone);
  EXPECT_EQ(engine.state().BlinkTicks, 0);
  host.tickBlink(engine, 3);
  EXPECT_FALSE(host.controlsEnabled);
  EXPECT_TRUE(host.timer2);
}

TEST_F(Fixture, DecoderRunsWithTheWatchdogStoppedAndTheLinkIdle) {
  // The decoder may open a message box, during which events still reach the engine. So the
  // watchdog must be off before the call, or it would report an error on a finished read, and a
  // late byte must not cause a send.
  host.onDecode = [&](const std::string&) {
    EXPECT_FALSE(host.timer1);
    EXPECT_TRUE(engine.state().LinkIdle);
    std::size_t sent = host.sent.size();
    receive({0x06});  // a late byte while the decoder's message box is open
    EXPECT_EQ(host.sent.size(), sent);
    EXPECT_EQ(host.tickWatchdog(engine, 10), 0);
  };
  engine.Form1_mnureadFre_Click();
  runRadio();
  ASSERT_EQ(host.decoded.size(), 1u);
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_EQ(host.sent.back(), Bytes{0x45});
}

TEST_F(Fixture, OtherLanguagesKeepTheEnglishCommunicatingText) {
  host.lang = 2;
  engine.Form1_mnureadFre_Click();
  EXPECT_EQ(host.statusText, TransferTexts::kCommunicatingEn);
  runRadio();
  // TransferDone shows that the read did succeed; for language 2 the text simply stays as it was
  // set at the start.
  EXPECT_EQ(host.statusText, TransferTexts::kCommunicatingEn);
  EXPECT_TRUE(engine.state().TransferDone);
}

TEST_F(Fixture, IdleReceiveTextIsCapped) {
  Bytes chatter(10000, 0x55);
  receive(chatter);
  receive(chatter);
  // The 20000 bytes would be 40000 hex digits. The limit of 4096 digits, or 2048 bytes, keeps a
  // talking radio from filling memory while no transfer runs.
  EXPECT_LE(engine.state().RxHex.size(), 4096u);
  EXPECT_TRUE(host.sent.empty());
}

TEST_F(Fixture, PasswordTransferRunsTheHandshakeWithTheInterfaceUnlocked) {
  // Set beforehand to show that a mode left by an earlier write neither turns the password
  // transfer into an ordinary write nor is changed by it.
  engine.state().CommMode = "W";
  EXPECT_TRUE(engine.startPasswordTransfer());
  EXPECT_EQ(host.sent.back(), kProg);
  EXPECT_TRUE(host.controlsEnabled);
  EXPECT_TRUE(host.timer1 && host.timer2);
  handshakeTo(kIdent);
  EXPECT_EQ(engine.state().HandshakePhase, 0);
  EXPECT_TRUE(engine.state().PasswordChangeRequested);
  // In an ordinary write this 0x06 would bring out the first block.
  receive({0x06});
  EXPECT_TRUE(host.sentWith(0x57).empty());  // no ordinary write follows
  EXPECT_EQ(engine.state().CommMode, "W");
}

}  // namespace
}  // namespace q7
