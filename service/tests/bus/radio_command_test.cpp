// The radio command layer on the fake port: requests as sent, chunking, codeplug mapping,
// link flags and rates, what is routed to the screen, keying and its clean-up at exit.
#include <gtest/gtest.h>

#include <cerrno>

#include "service/bus/bus.h"
#include "service/bus/radio.h"
#include "service/texts/message.h"
#include "service/tests/support/recording_port.h"
#include "service/state/shared.h"
#include "service/modelfile/model.h"
#include "service/tests/support/fakeradio.h"
#include "service/tests/support/mdf_fixture.h"
#include "service/tests/support/temp_drive.h"

namespace zd418 {
namespace {

using test::Request;

// Drives the radio command functions against a simulated radio whose address space is a plain 64
// KB byte vector. A test pokes bytes into that vector, calls a command, then checks three things:
// the requests that went out, the shared bus, radio and model state, and the log of what reached
// the screen. SetUp must write the model file and open the link before the simulated radio is
// attached. Faults are injected by replacing the radio's answer function, which turns each request
// into reply characters; an empty reply stands for silence.
class RadioCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    test::standardModels().write(tmp.path("ZD418.MDF"));
    ASSERT_FALSE(uartinit(kSlowBaud, kBusLineControl));
    radio = std::make_unique<test::FakeRadio>(*fx.port, fx.clock);
    radio->answer = test::memoryAnswer(memory);
    // The answer function works on this same vector, so bytes a test stores later are what the
    // radio returns, and writes sent to the radio can be checked here.
    memory.resize(65536);
    port.bind();
    // Pop-ups are answered at once with popupKey, so no command waits for a key.
    port.answer = [this](const test::RecordingPort::Popup&) { return popupKey; };
    // Builds a recognisable text from the arguments: channel 3 with the id flag gives "F3id",
    // which the keying test looks for.
    port.frequency = [](int ch, bool id) { return "F" + std::to_string(ch) + (id ? "id" : ""); };
  }
  // Returns the live list, one entry per request sent, so a retried request appears once for each
  // try.
  const std::vector<Request>& sent() { return radio->requests; }
  bool shownHas(const std::string& s) { return std::find(shown.begin(), shown.end(), s) != shown.end(); }

  test::TempDrive tmp;
  test::BusFixture fx{false};
  // Declared after fx, so it is destroyed before the port and clock it was built on.
  std::unique_ptr<test::FakeRadio> radio;
  std::vector<std::uint8_t> memory;
  test::RecordingPort port;
  // An alias of the port's log, not a copy; it must stay below port, because members are
  // initialised in order of declaration.
  std::vector<std::string>& shown = port.log;
  int popupKey = kKeyF2;
};

TEST_F(RadioCommands, ChunkedAndWholeBlockReads) {
  for (int i = 0; i < 9; i++) memory[0x7900 + i] = static_cast<std::uint8_t>(0x10 + i);
  std::array<std::uint8_t, kBlockArraySize> dest{};
  rdblock(dest, 9, 0x7900);
  ASSERT_EQ(busstate().busstatus, 0);
  ASSERT_EQ(sent().size(), 2u);
  // The length field is one more than the data count: 9 bytes go as chunks of 8 and 1, giving
  // lengths 9 and 2, the second at 0x7900 + 8.
  EXPECT_EQ(sent()[0].length(), 9);
  EXPECT_EQ(sent()[1].length(), 2);
  EXPECT_EQ(sent()[1].address(), 0x7908);
  EXPECT_EQ(dest[0], 0x10);
  EXPECT_EQ(dest[8], 0x18);
  // With blockmode set the same 9 bytes are asked for in one request, of length 9 + 1 = 10.
  modelstate().blockmode = 1;
  dest.fill(0);
  rdblock(dest, 9, 0x7900);
  ASSERT_EQ(sent().size(), 3u);
  EXPECT_EQ(sent()[2].length(), 10);
  EXPECT_EQ(dest[8], 0x18);
}

TEST_F(RadioCommands, WholeBlockReadPastTheReplyLimitFails) {
  modelstate().blockmode = 1;
  std::array<std::uint8_t, kBlockArraySize> dest{};
  // 173 bytes is the largest whole-block read that succeeds; one more fails instead of being split
  // into chunks.
  rdblock(dest, 173, 0x7800);
  EXPECT_EQ(busstate().busstatus, 0);
  rdblock(dest, 174, 0x7800);
  EXPECT_EQ(busstate().busstatus, kBusNoAck);
}

TEST_F(RadioCommands, ReadStopsAtTheFailingChunkKeepingWhatCame) {
  memory[0x7800] = 0xAA;
  int n = 0;
  auto mem = test::memoryAnswer(memory);
  // Only the first request is answered; each later one meets silence, so the second chunk uses up
  // its tries.
  radio->answer = [&](const Request& r) { return ++n == 1 ? mem(r) : std::string(); };
  std::array<std::uint8_t, kBlockArraySize> dest{};
  rdblock(dest, 16, 0x7800);
  EXPECT_EQ(busstate().busstatus, kBusNoAck);
  // Data from the good chunk stays in the destination although the read as a whole failed, so
  // callers must check the status and not the contents.
  EXPECT_EQ(dest[0], 0xAA);
  EXPECT_EQ(sent().size(), 4u);  // one good chunk, then three tries of the second
}

TEST_F(RadioCommands, ShortReadReplyIsAFailure) {
  // The first data byte of a read reply is not part of the value, so reading n bytes takes n + 1.
  // These three bytes are too few for a read of 3 but enough for a read of 1, which yields the
  // second byte, 1.
  radio->answer = [](const Request& r) { return test::replyChars(0x79, r.address(), {0, 1, 2}); };
  std::uint8_t before = 0x55;
  rdcp(0, 3);
  EXPECT_EQ(busstate().busstatus, kBusNoAck);
  rdbyte(before, 0x10);  // a one-byte read gets enough
  EXPECT_EQ(busstate().busstatus, 0);
  EXPECT_EQ(before, 1);
}

// Length characters "0" "B" carry 2 data bytes but decode to 0x12: a read of 17 bytes must
// not take the stale rest of the buffer for the radio's bytes.
TEST_F(RadioCommands, ReplyWithAMisspelledLengthIsNoRead) {
  // The checksum is computed over the misread length 0x12, so it agrees with what a decoder makes
  // of the characters: "0" gives 0 and "B" gives 0x42 - 0x30 = 0x12. That is 17 + 1, exactly the
  // length a 17-byte read expects, so only a check of the length's spelling can refuse the reply.
  radio->answer = [](const Request& r) {
    std::string s = test::replyChars(0x79, r.address(), {0xAA, 0xBB});
    const int sum = 0x79 + 0x12 + (r.address() >> 8) + (r.address() & 0xFF) + 0xAA + 0xBB;
    s[5] = '0';
    s[6] = 'B';
    // The checksum is the negated sum modulo 256, sent as two characters of 0x30 plus a nibble.
    // For address 0xB600 the sum is 678, its low byte 166, and 256 - 166 = 0x5A gives "5" and ":".
    // The outer mask turns 256 into 0 when the low byte is 0.
    s[s.size() - 2] = static_cast<char>(0x30 + (((256 - (sum & 255)) & 255) >> 4));
    s[s.size() - 1] = static_cast<char>(0x30 + ((256 - (sum & 255)) & 15));
    return s;
  };
  rdcp(0, 17);
  EXPECT_EQ(busstate().busstatus, kBusChecksum);
  EXPECT_EQ(sent().size(), 3u);
}

TEST_F(RadioCommands, CodeplugOffsetsMapToBothWindows) {
  struct Row {
    std::uint16_t offset, address;
  };
  // The rows are the first and last offsets of each window: offsets below 0x200 are added to
  // 0xB600, the rest continue from 0x7800, so 0x9FF becomes 0x7800 + 0x7FF = 0x7FFF.
  for (Row r : {Row{0, 0xB600}, Row{0x1FF, 0xB7FF}, Row{0x200, 0x7800}, Row{0x9FF, 0x7FFF}})
    EXPECT_EQ(cpaddress(r.offset), r.address) << r.offset;
  memory[0xB7FF] = 0x5C;
  rdcp(0x1FF, 1);
  // Data from rdcp begins at index 7 of the shared buffer, whereas wrcp takes its data from index
  // 1. Bytes just read are therefore not in place to be written back.
  EXPECT_EQ(busstate().busbuf[7], 0x5C);
  auto& buf = busstate().busbuf;
  buf[1] = 0xC1;
  buf[2] = 0xC2;
  wrcp(0x200, 2);
  EXPECT_EQ(memory[0x7800], 0xC1);
  EXPECT_EQ(memory[0x7801], 0xC2);
  EXPECT_EQ(sent().back().length(), 3);
}

TEST_F(RadioCommands, OversizeWritesAreRefusedUnsent) {
  std::array<std::uint8_t, kBlockArraySize> src{};
  modelstate().blockmode = 1;
  // 254 bytes would need length field 255 and are refused, while 253 bytes, with length 254, still
  // go out. The empty request list shows that the refusal comes before anything is sent.
  wrblock(src, 254, 0x7800);  // length field 255
  EXPECT_EQ(busstate().busstatus, kBusNoAck);
  wrcp(0x200, 301);
  EXPECT_EQ(busstate().busstatus, kBusNoAck);
  EXPECT_TRUE(sent().empty());
  EXPECT_TRUE(shownHas("popup 58 0 0"));
  wrblock(src, 253, 0x7800);
  EXPECT_EQ(busstate().busstatus, 0);
  EXPECT_EQ(sent().size(), 1u);
}

TEST_F(RadioCommands, AlignmentValueCarriesTheSelector) {
  struct Row {
    int selector;
    std::uint8_t value, sent;
  };
  // Selector 0 passes the value unchanged, selector 1 turns 0xC0 into 0x00, and selector 2 sets
  // the top bit, so 0x05 goes out as 0x85. A zero byte precedes the value in each request.
  for (Row r : {Row{0, 0x12, 0x12}, Row{1, 0xC0, 0x00}, Row{2, 0x05, 0x85}}) {
    cmd31(r.selector, r.value);
    ASSERT_EQ(sent().back().opcode(), 0x31);
    EXPECT_EQ(sent().back().data(), (std::vector<std::uint8_t>{0x00, r.sent})) << r.selector;
  }
  EXPECT_EQ(radiostate().selector2Flag, 1);
}

TEST_F(RadioCommands, AlignmentZeroOnThe800BandWritesTwoBytes) {
  // The special case depends on the decoded model, so this has to come before cmd31. With it, a
  // zero value goes out as memory writes at 0x86 and 0x87 instead of command 0x31.
  ASSERT_EQ(modeldec(0x0A, 0x10), 1);  // 800 MHz, feature 6
  cmd31(0, 0);
  ASSERT_EQ(sent().size(), 2u);
  EXPECT_EQ(sent()[0].opcode(), 0x58);
  EXPECT_EQ(memory[0x86], 0x00);
  EXPECT_EQ(memory[0x87], 0x5B);
}

TEST_F(RadioCommands, ConnectAtTheFastRateAndCloseBackToSlow) {
  busopen();
  ASSERT_EQ(busstate().busstatus, 0);
  EXPECT_EQ(busstate().baud, kFastBaud);
  EXPECT_EQ(radiostate().linkOpen, 1);
  EXPECT_EQ(radiostate().fastGranted, 1);
  // The second request of the connect sequence asks for the fast rate; the baud rate is raised
  // only if the radio grants it.
  EXPECT_EQ(sent()[1].data(), (std::vector<std::uint8_t>{0x00, 0x04}));
  // Without an answer function the radio is silent. The close must still reset the rate, the link
  // flags and the status, or a radio that was unplugged would leave the link state stuck at open.
  radio->answer = nullptr;  // the close fails ...
  busclose();
  EXPECT_EQ(busstate().busstatus, 0);  // ... and still leaves no failure
  EXPECT_EQ(busstate().baud, kSlowBaud);
  EXPECT_EQ(radiostate().linkOpen, 0);
  EXPECT_EQ(radiostate().fastGranted, 0);
}

TEST_F(RadioCommands, FailedFastRateClosesAndKeepsItsStatus) {
  auto mem = test::memoryAnswer(memory);
  // Only the rate request 0x2E is refused. The close that follows is answered normally, yet the
  // refusal's status must survive it, so that the caller learns why connecting failed.
  radio->answer = [&](const Request& r) { return r.opcode() == 0x2E ? test::replyChars(0x25, 0, {}) : mem(r); };
  busopen();
  EXPECT_EQ(busstate().busstatus, kBusNak);
  EXPECT_EQ(busstate().baud, kSlowBaud);
  EXPECT_EQ(sent().back().opcode(), 0x23);
}

TEST_F(RadioCommands, Close3SendsTheCloseAtTheSlowRate) {
  busopen();
  ASSERT_EQ(busstate().baud, kFastBaud);
  // Remembers how many port set-ups have happened, so that the entry at this index is the first
  // one busclose3 makes.
  const std::size_t configs = fx.port->configs.size();
  busclose3();
  ASSERT_GT(fx.port->configs.size(), configs);
  EXPECT_EQ(fx.port->configs[configs].baud, kSlowBaud);
  // The close went out after that first re-programming.
  EXPECT_EQ(sent().back().opcode(), 0x23);
}

TEST_F(RadioCommands, BusErrorShowsTheStatusText) {
  // Without the echo of its own characters the link reports kBusNoEcho, and cmdopen itself puts
  // the message on the screen.
  radio->echo = false;
  cmdopen();
  EXPECT_EQ(busstate().busstatus, kBusNoEcho);
  EXPECT_TRUE(shownHas("msg* 1"));
  EXPECT_TRUE(shownHas("text " + msgtext(122) + "|" + msgtext(4)));
  buserror(0);
  EXPECT_EQ(shown.back(), "msg 0");
}

TEST_F(RadioCommands, ModelSerialAndVersion) {
  // The two model codes sit at 0xB60B and 0xB60C, the version at 0xB60D, and the serial number is
  // ten ASCII digits from 0xB600. Each call reads the radio again, so changing memory between
  // calls is enough.
  memory[0xB60B] = 0x02;
  memory[0xB60C] = 0x10;
  memory[0xB60E] = 1;
  for (int i = 0; i < 10; i++) memory[0xB600 + i] = static_cast<std::uint8_t>('0' + i);
  EXPECT_EQ(rdmodel().substr(0, 11), "ZD418-LARGE");
  EXPECT_EQ(modelstate().bandflag, 1);
  EXPECT_EQ(modelstate().radioCode2, 0x10);  // kept for the family listing
  EXPECT_EQ(rdserial(), "0123456789");
  // A first model code of 0xFF means a blank radio, reported as blanks and kStatusBlankModel, in
  // contrast to an unlisted pair of codes, which gives "INVALID".
  memory[0xB60B] = 0xFF;
  EXPECT_EQ(rdmodel(), kBlanks10);
  EXPECT_EQ(cpsizeid(), 0);
  EXPECT_EQ(busstate().busstatus, kStatusBlankModel);
  memory[0xB60B] = 0x77;
  memory[0xB60C] = 0x29;
  EXPECT_EQ(rdmodel(), "INVALID");
  EXPECT_EQ(modelstate().radioCode2, 0x29);
  memory[0xB60C] = 0x10;
  struct Row {
    std::uint8_t version;
    bool refused;
  };
  // vercheck returns true when the version is refused; only 2 and 3 of these pass.
  for (Row r : {Row{0, true}, Row{1, true}, Row{2, false}, Row{3, false}, Row{4, true}}) {
    memory[0xB60D] = r.version;
    EXPECT_EQ(vercheck(), r.refused) << int(r.version);
  }
  memory[0xB60D] = 2;
  EXPECT_EQ(cpverstr(), "002");
}

TEST_F(RadioCommands, KeyingAnAlreadyKeyedRadioSendsNothingButShowsTheLine) {
  // Bit 0x80 of the byte at 0x14 is the keyed bit. Since the transmitter command toggles, sending
  // it to a radio that is already keyed would switch it off.
  memory[0x14] = 0x80;
  const std::string identity = "RAD301000";
  std::copy(identity.begin(), identity.end(), memory.begin() + 0xFFB6);
  txkey(true, 5, 3);
  EXPECT_EQ(sent().size(), 2u);  // status byte and identity, no transmitter command
  EXPECT_TRUE(shownHas("at 5,20 TRANSMITTER ON  "));
  EXPECT_TRUE(shownHas("at 5,36 Test Frequency F3id"));
  EXPECT_EQ(shared().keyedTimeout, 18000);
  EXPECT_EQ(shared().keyed, 1);
  // The radio was keyed before the program touched it, so the program does not claim the keying as
  // its own.
  EXPECT_FALSE(radiostate().keyedByUs);
}

TEST_F(RadioCommands, KeyOnThenOffAgainAtExit) {
  txkey(true, 5, 1);
  EXPECT_EQ(memory[0x14] & 0x80, 0x80);
  EXPECT_TRUE(radiostate().keyedByUs);
  // Cleared so that the later check covers the exit path alone, which must write nothing to the
  // screen.
  shown.clear();
  txkeyOffAtExit();
  EXPECT_EQ(memory[0x14] & 0x80, 0);
  EXPECT_FALSE(radiostate().keyedByUs);
  EXPECT_TRUE(shown.empty());
  const std::size_t n = sent().size();
  txkeyOffAtExit();  // nothing more to do
  EXPECT_EQ(sent().size(), n);
}

TEST_F(RadioCommands, KeyOffWritesTheOffLine) {
  txkey(true, 5, 1);
  txkey(false, 5, 1);
  EXPECT_EQ(memory[0x14] & 0x80, 0);
  // The text starts at column 20 and is padded with blanks, so it also wipes the test frequency
  // that keying on wrote at column 36.
  EXPECT_EQ(shown.back(), "at 5,20              TRANSMITTER OFF               ");
  EXPECT_EQ(shared().keyed, 0);
  EXPECT_FALSE(radiostate().keyedByUs);
}

// The transmitter over a line that loses replies or requests, or answers a status read one
// byte short. The toggle command turns the transmitter over each time it is obeyed, so it is
// never sent again without reading the keyed bit back first; the exit path reads it as often
// as it must, and asks again at once for a reply it refused. Wherever the line works at all
// the radio ends de-keyed; where it does not, the exit says what it could not do.
struct TxFault {
  const char* name;
  bool keyOffFirst;   // the screen keys off before the program ends
  // For the n-th toggle and the n-th status read (from 1, over the whole run): true when the
  // radio obeys, true when its reply arrives, and true when that reply is one byte short.
  std::function<bool(int toggle)> toggleObeyed, toggleAnswered;
  std::function<bool(int read)> readAnswered, readShort;
  // The expected result: 0 for de-keyed, 1 for still keyed after key-off commands, -1 when the
  // keyed state could not be read, and kTxKeyedNoKeyOff when it was read as keyed but no command
  // went out.
  int txAtExit;
  const char* warning;  // part of the line the program prints at its end; "" for none
};

TEST_F(RadioCommands, TheTransmitterEndsDeKeyedWhereverTheLineWorks) {
  auto always = [](int) { return true; };
  // These helpers capture by value because the function they return outlives the call's parameter.
  // except(2) is false for 2 alone; notBetween(3, 4) is false for 3 and 4.
  auto except = [](int bad) { return [bad](int n) { return n != bad; }; };
  auto upTo = [](int last) { return [last](int n) { return n <= last; }; };
  auto notBetween = [](int from, int to) { return [from, to](int n) { return n < from || n > to; }; };
  auto never = [](int) { return false; };
  auto between = [](int from, int to) { return [from, to](int n) { return n >= from && n <= to; }; };
  auto from = [](int first) { return [first](int n) { return n >= first; }; };
  // The numbers count single tries, not whole transactions, so losing reads 3 to 5 uses up one
  // status read and the exit path must start another. With "key-off command lost", toggle 2 has no
  // effect, the keyed bit reads back as set, and toggle 3 switches off.
  const TxFault cases[] = {
      {"clean line", true, always, always, always, never, 0, ""},
      {"key-on reply lost", true, always, except(1), always, never, 0, ""},
      {"key-off reply lost", true, always, except(2), always, never, 0, ""},
      {"key-off command lost", true, except(2), except(2), always, never, 0, ""},
      {"exit status read fails twice", false, always, always, notBetween(3, 4), never, 0, ""},
      {"exit status read fails on all tries", false, always, always, notBetween(3, 5), never, 0, ""},
      {"exit key-off reply lost", false, always, except(2), always, never, 0, ""},
      {"line dead after keying", false, always, upTo(1), upTo(2), never, -1, "unknown"},
      // Reads 1 and 2 are the keying's; the exit's start at 3.
      {"exit status reply short once", false, always, always, always, between(3, 3), 0, ""},
      {"exit status reply short three times", false, always, always, always, between(3, 5), 0, ""},
      {"key-off status reply short", true, always, always, always, between(3, 4), 0, ""},
      {"every exit status reply short", false, always, always, always, from(3), -1, "unknown"},
      {"only the last round's status read answered", false, always, always, always, between(3, 11),
       kTxKeyedNoKeyOff, "no key-off command could be sent"},
      {"a radio that ignores the key-off", false, upTo(1), always, always, never, 1,
       "did not follow the key-off command"},
  };
  for (const TxFault& c : cases) {
    // Refilled in place, which clears the keyed bit left by the case before; keyedByUs is reset
    // too, since a case can end with the radio still keyed.
    memory.assign(65536, 0);
    radio->requests.clear();
    shown.clear();
    radiostate().keyedByUs = false;
    auto plain = test::memoryAnswer(memory);
    int toggles = 0, reads = 0;
    radio->answer = [&](const Request& r) -> std::string {
      if (r.opcode() == 0x4C) {
        ++toggles;
        // A command that is not obeyed returns before plain(r) and leaves memory alone. A lost
        // reply is dropped only after plain(r) has flipped the bit, so the radio has acted
        // although the program hears nothing.
        if (!c.toggleObeyed(toggles)) return {};
        std::string reply = plain(r);
        return c.toggleAnswered(toggles) ? reply : std::string();
      }
      if (r.opcode() == 0x79 && r.address() == 0x0014) {
        ++reads;
        if (!c.readAnswered(reads)) return {};
        // One data byte where a status read needs two, so the reply is well formed but carries no
        // status value.
        if (c.readShort(reads)) return test::replyChars(0x79, r.address(), {0});
      }
      return plain(r);
    };
    txkey(true, 5, 1);
    EXPECT_EQ(memory[0x14] & 0x80, 0x80) << c.name;
    EXPECT_EQ(shared().keyed, 1) << c.name;
    EXPECT_TRUE(shownHas("at 5,20 TRANSMITTER ON  ")) << c.name << ": the line follows the radio";
    if (c.keyOffFirst) {
      txkey(false, 5, 1);
      EXPECT_EQ(shown.back(), "at 5,20              TRANSMITTER OFF               ") << c.name;
    }
    txkeyOffAtExit();
    EXPECT_EQ(radiostate().txAtExit, c.txAtExit) << c.name;
    if (c.txAtExit == 0) {
      EXPECT_EQ(memory[0x14] & 0x80, 0) << c.name << ": left keyed";
    }
    const std::string warning = txExitWarning(radiostate().txAtExit);
    if (*c.warning == '\0') {
      EXPECT_EQ(warning, "") << c.name;
    } else {
      EXPECT_NE(warning.find(c.warning), std::string::npos) << c.name << ": " << warning;
    }
    // No toggle follows another without a read of the keyed bit between them.
    bool readSince = true;
    // Walks the requests in the order sent. A toggle repeated by the link's own retries would also
    // appear here as two 0x4C entries with no read between them.
    for (const Request& r : sent()) {
      if (r.opcode() == 0x4C) {
        EXPECT_TRUE(readSince) << c.name << ": toggle repeated blindly";
        readSince = false;
      } else if (r.opcode() == 0x79 && r.address() == 0x0014) {
        readSince = true;
      }
    }
  }
}

TEST_F(RadioCommands, ARadioThatIgnoresTheKeyOffIsReportedAsStillKeyed) {
  txkey(true, 5, 1);
  auto plain = test::memoryAnswer(memory);
  // Acknowledges the toggle without carrying it out, so a good reply alone must not be taken as
  // proof that the transmitter is off.
  radio->answer = [&](const Request& r) { return r.opcode() == 0x4C ? test::replyChars(0x4C, 0, {}) : plain(r); };
  txkeyOffAtExit();
  EXPECT_EQ(radiostate().txAtExit, 1);
  EXPECT_NE(txExitWarning(1).find("still keyed"), std::string::npos);
  int toggles = 0;
  for (const Request& r : sent()) toggles += r.opcode() == 0x4C;
  // One toggle from keying on, then three attempts at exit.
  EXPECT_EQ(toggles, 1 + 3) << "a bounded number of tries";
}

TEST_F(RadioCommands, RomInformation) {
  // The two bytes at 0xFF9E hold the address of the information block, high byte first: 0xFF10
  // here, with values taken from offsets 0, 4 and 5.
  memory[0xFF9E] = 0xFF;
  memory[0xFF9F] = 0x10;
  memory[0xFF10] = 7;
  memory[0xFF14] = 42;
  memory[0xFF15] = 3;
  rominfo();
  EXPECT_EQ(radiostate().romValue0, 7);
  EXPECT_EQ(radiostate().romValue4, 42);
  EXPECT_EQ(radiostate().romValue5, 3);
  // romver answers whether the value at offset 0 reaches the given number: 7 fails for 8 and
  // passes for 7.
  EXPECT_EQ(romver(8), 0);
  EXPECT_EQ(romver(7), 1);
  // A block address of 0xFFFF counts as absent: romValue0 becomes 18 and romver then accepts even
  // 100.
  memory[0xFF9E] = memory[0xFF9F] = 0xFF;
  rominfo();
  EXPECT_EQ(radiostate().romValue0, 18);
  EXPECT_EQ(romver(100), 1);
  std::vector<std::uint8_t> image(20, 0);
  image[13] = 3;
  rominfoimg(image);
  EXPECT_EQ(radiostate().romValue4, 40);
}

TEST_F(RadioCommands, APortThatMayNotBeOpenedSaysSoWithTheRemedy) {
  struct Case {
    int err;
    bool denied;
  };
  for (Case c : {Case{EACCES, true}, Case{EPERM, true}, Case{ENOENT, false}}) {
    SCOPED_TRACE(c.err);
    fx.onMake = [&](FakePort& p) { p.openError = Error::fromErrno(c.err, "opening /dev/ttyUSB0"); };
    // The port must be dropped first, so that uartset makes a new one and onMake can plant the
    // open error in it.
    uartrest();
    EXPECT_TRUE(uartset(kSlowBaud, kBusLineControl));
    shown.clear();
    cmdopen();
    EXPECT_EQ(portaccessdenied(), c.denied);
    std::string advice = portaccessadvice();
    if (c.denied) {
      EXPECT_TRUE(shownHas("text Serial Port: Permission Denied.|Join Group dialout, Then Log In."));
      EXPECT_NE(advice.find("/dev/ttyUSB0"), std::string::npos);
      EXPECT_NE(advice.find("sudo usermod -aG dialout $USER"), std::string::npos);
    } else {
      // An error other than the two permission ones gets the general bus text and no advice.
      EXPECT_TRUE(shownHas("text " + msgtext(122) + "|" + msgtext(4)));
      EXPECT_EQ(advice, "");
    }
  }
}

TEST_F(RadioCommands, BusyMessageOnlyWhileKeyed) {
  EXPECT_TRUE(busmsg(false));
  EXPECT_FALSE(busmsg(true));
  // A single beep after both calls shows that the first, with nothing keyed, was silent.
  EXPECT_EQ(port.beeps, 1);
  EXPECT_EQ(shown.back(), "timed " + msgtext(63) + "|");
}

}  // namespace
}  // namespace zd418
