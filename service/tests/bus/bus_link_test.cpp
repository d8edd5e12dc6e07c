// The bus link on the fake port and clock: timing values, request coding, reply decoding,
// every status with its condition, the tries, and the time limits at their edges.
#include <gtest/gtest.h>

#include "service/bus/bus.h"
#include "service/pc/platform.h"
#include "service/state/config.h"
#include "service/tests/support/fakeradio.h"

namespace zd418 {
namespace {

using test::badChecksumReply;
using test::BusFixture;
using test::FakeRadio;
using test::replyChars;

// Drives the bus code against a fake port and a fake clock, so waits cost no real time and limits
// can be tested to the microsecond. The first tests call the timing and coding functions directly.
// The rest use the BusLink fixture, where busxfer sends through the fake port, FakeRadio echoes
// and answers, and the outcome is read from the status, the reply buffer and the list of
// characters written. The limits are counted in ticks of about half a bit, roughly 525
// microseconds at 952 baud.
TEST(BusTiming, ValuesFollowTheRate) {
  struct Row {
    int baud;
    std::uint16_t halfBit, perSecond;
    std::uint32_t busy;
  };
  // The busy limit is five seconds of ticks: 5 * 1906 = 9530 and 5 * 15495 = 77475.
  for (Row r : {Row{952, 626, 1906, 9530}, Row{7680, 77, 15495, 77475}}) {
    BusTiming t = busTiming(r.baud);
    EXPECT_EQ(t.halfBit, r.halfBit) << r.baud;
    EXPECT_EQ(t.ticksPerSecond, r.perSecond) << r.baud;
    EXPECT_EQ(t.busyLimit, r.busy) << r.baud;
  }
  // The fraction is dropped. This value is the echo limit that the edge tests below use.
  EXPECT_EQ(busTiming(952).ticksToMicros(128), 67154);
}

TEST(BusCoding, RequestVectors) {
  struct Row {
    const char* name;
    std::uint16_t header;
    std::uint8_t length;
    std::uint16_t address;
    std::vector<std::uint8_t> data;
    std::string chars;
  };
  // Each byte goes out as two characters of 0x30 plus four bits, so 10 is ':' and 15 is '?'. The
  // last byte brings the sum to zero: for "open", 0x21 + 0xDF = 0x100, sent as "=?". The lead
  // stands in a literal of its own because a hex escape would swallow the digits after it.
  const Row rows[] = {
      {"open", 0x0021, 0, 0, {}, "\x04" "0021000000=?"},
      {"fast rate", 0x002E, 2, 0, {0x00, 0x04}, "\x04" "002>0200000004<<"},
      {"read serial", 0x0079, 11, 0xB600, {}, "\x04" "00790;;600<6"},
      {"header byte", 0x1259, 2, 0x0014, {0x00, 0xFF}, "\x04" "125902001400??80"},
  };
  for (const Row& r : rows) {
    auto got = codeRequest(r.header, r.length, r.address, r.data, 0x04);
    EXPECT_EQ(std::string(got.begin(), got.end()), r.chars) << r.name;
    // Six bytes besides the data: two of header, the length, two of address and the checksum.
    // Without data that is 2 * 6 + 1 = 13 characters. The length byte is passed separately, so a
    // read can ask for 11 bytes and send none.
    EXPECT_EQ(got.size(), 2 * (r.data.size() + 6) + 1) << r.name;
  }
}

TEST(BusCoding, ReplyDecodingChecksAndFlagsNak) {
  std::vector<std::uint8_t> frame;
  // decodeReply takes the characters after the start character, so the first one is dropped.
  auto chars = [](const std::string& s) { return std::vector<std::uint8_t>(s.begin() + 1, s.end()); };
  EXPECT_EQ(decodeReply(chars(replyChars(0x79, 0xB60D, {0x00, 0x03})), frame), kBusOk);
  // The decoded frame keeps its checksum: the bytes before it add up to 0x141, and 0x41 + 0xBF =
  // 0x100.
  EXPECT_EQ(frame, (std::vector<std::uint8_t>{0x00, 0x79, 0x02, 0xB6, 0x0D, 0x00, 0x03, 0xBF}));
  EXPECT_EQ(decodeReply(chars(badChecksumReply(0x79, 0, {1})), frame), kBusChecksum);
  EXPECT_EQ(decodeReply(chars(replyChars(0x25, 0, {})), frame), kBusNak);
  // The checksum is tested before the opcode, so a damaged NAK counts as a checksum error.
  EXPECT_EQ(decodeReply(chars(badChecksumReply(0x25, 0, {})), frame), kBusChecksum);
}

// Length characters "0" "B" are read as 2 data bytes but decode to a length byte of 0x12;
// with a matching checksum such a frame must still not pass for an 18-byte reply.
TEST(BusCoding, LengthByteMustMatchTheDataReceived) {
  const std::vector<std::uint8_t> bytes = {0x00, 0x79, 0x12, 0xB6, 0x00, 0xAA, 0xBB};
  std::uint8_t sum = 0;
  for (auto b : bytes) sum = static_cast<std::uint8_t>(sum + b);
  std::vector<std::uint8_t> chars;
  for (std::size_t i = 0; i < bytes.size(); i++) {
    chars.push_back(static_cast<std::uint8_t>(0x30 + (bytes[i] >> 4)));
    chars.push_back(static_cast<std::uint8_t>(0x30 + (bytes[i] & 15)));
  }
  // The two header bytes take four characters, so the length is at 4 and 5. 'B' is 0x42, and 0x42
  // - 0x30 = 0x12 spills over four bits: the decoded byte, and with it the checksum, stays the
  // same as for "12".
  chars[4] = '0';
  chars[5] = 'B';  // 0x30 + 0x12
  chars.push_back(static_cast<std::uint8_t>(0x30 + (static_cast<std::uint8_t>(-sum) >> 4)));
  chars.push_back(static_cast<std::uint8_t>(0x30 + (static_cast<std::uint8_t>(-sum) & 15)));
  std::vector<std::uint8_t> frame;
  EXPECT_EQ(decodeReply(chars, frame), kBusChecksum);
  chars[5] = '2';
  chars[4] = '1';  // the honest spelling of 0x12 announces 18 bytes that are not there
  EXPECT_EQ(decodeReply(chars, frame), kBusChecksum);
}

// The radio holds on to the port, so uartinit has to make the port before the radio is built, and
// radio is declared after fx so that it is destroyed first. A test that calls uartset gets a new
// port and needs a new FakeRadio if it wants answers.
class BusLink : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(uartinit(kSlowBaud, kBusLineControl));
    radio = std::make_unique<FakeRadio>(*fx.port, fx.clock);
  }
  // Here n is the number of data bytes sent from busbuf, while length is just the value of the
  // length byte. The reply lands in the same busbuf, over the request data.
  std::uint16_t xfer(std::uint8_t opcode, std::size_t n = 0, std::uint8_t length = 0) {
    return busxfer(busstate().busstatus, busstate().busbuf, 0x1234, length, opcode, kRequestLead, n);
  }
  BusFixture fx;
  std::unique_ptr<FakeRadio> radio;
};

TEST_F(BusLink, ProgramsTheSelectedPort) {
  struct Row {
    int cfg;
    const char* device;
  };
  platform().settings.set("COM1", "/dev/one");
  platform().settings.set("COM2", "/dev/two");
  // Port 2 selects COM2, and the other values tried, 0 and 3 included, fall back to COM1.
  for (Row r : {Row{2, "/dev/two"}, Row{1, "/dev/one"}, Row{0, "/dev/one"}, Row{3, "/dev/one"}}) {
    config().cfgport = static_cast<std::uint16_t>(r.cfg);
    ASSERT_FALSE(uartset(kFastBaud, kBusLineControl));
    EXPECT_EQ(fx.port->opened.back(), r.device) << r.cfg;
    EXPECT_EQ(fx.port->configs.back().baud, kFastBaud);
    EXPECT_EQ(fx.port->configs.back().lineControl, kBusLineControl);
  }
  EXPECT_EQ(busstate().timing.halfBit, 77);
}

TEST_F(BusLink, OpenFailureIsReportedAndLeavesNoPort) {
  // Set while the port is being made, before uartset tries to open it.
  fx.onMake = [](FakePort& p) { p.openError = Error::make(ErrorKind::System, "no such device"); };
  config().cfgport = 2;
  EXPECT_TRUE(uartset(kSlowBaud, kBusLineControl));
  EXPECT_TRUE(busstate().portError);
  // Without a usable port a transfer ends as if no echo came back.
  EXPECT_EQ(xfer(0x21), kBusNoEcho);
}

TEST_F(BusLink, ReplyCopiedAfterTheRequestData) {
  radio->answer = [](const test::Request& r) { return replyChars(r.opcode(), r.address(), {0x00, 0xAB, 0xCD}); };
  auto& buf = busstate().busbuf;
  buf[0] = 0x00;
  buf[1] = 0x42;
  ASSERT_EQ(xfer(0x59, 2, 2), kBusOk);
  ASSERT_EQ(radio->requests.size(), 1u);
  EXPECT_EQ(radio->requests[0].data(), (std::vector<std::uint8_t>{0x00, 0x42}));
  EXPECT_EQ(radio->requests[0].address(), 0x1234);
  // The reply starts at index 1: two header bytes, length, two address bytes, then data from index
  // 6. Index 0 keeps the request's first byte, while the second, 0x42, is overwritten.
  EXPECT_EQ(std::vector<std::uint8_t>(buf.begin() + 1, buf.begin() + 9),
            (std::vector<std::uint8_t>{0x00, 0x59, 0x03, 0x12, 0x34, 0x00, 0xAB, 0xCD}));
  EXPECT_EQ(buf[0], 0x00);
}

TEST_F(BusLink, EmptyReplyCopiesOnlyTheHeader) {
  auto& buf = busstate().busbuf;
  buf[6] = 0x77;
  radio->answer = [](const test::Request& r) { return replyChars(r.opcode(), 0, {}, 0x5A); };
  ASSERT_EQ(xfer(0x21), kBusOk);
  EXPECT_EQ(buf[1], 0x5A);
  EXPECT_EQ(buf[3], 0x00);
  // The sixth byte of an empty reply would be its checksum. The old value here shows that it is
  // not copied.
  EXPECT_EQ(buf[6], 0x77);
}

// Each failure status from its condition, with the number of requests it cost.
TEST_F(BusLink, StatusesFromTheirConditions) {
  struct Row {
    const char* name;
    std::function<void(FakeRadio&)> setup;
    std::uint16_t status;
    std::size_t requests;
  };
  const std::string good = replyChars(0x21, 0, {1, 2});
  // A failure after the whole request went out costs three requests, one for each try. With a
  // missing or wrong echo the sender stops early, so no complete request reaches the radio. In
  // "too long" the length characters ":?" mean 10 * 16 + 15 = 175, one more than a reply can
  // carry.
  const Row rows[] = {
      {"parity", [this, good](FakeRadio& r) {
         // The first three characters arrive clean and the fourth carries the line error, so the
         // error falls inside a reply that has begun.
         r.answer = [this, good](const test::Request& q) {
           fx.port->deliver(static_cast<std::uint8_t>(good[3]), q.endMicros + 6000, kLineParity);
           return good.substr(0, 3);
         };
       }, kBusParity, 3},
      {"framing", [this, good](FakeRadio& r) {
         r.answer = [this, good](const test::Request& q) {
           fx.port->deliver(static_cast<std::uint8_t>(good[3]), q.endMicros + 6000, kLineFraming);
           return good.substr(0, 3);
         };
       }, kBusCollision, 3},
      {"no reply", [](FakeRadio& r) { r.answer = nullptr; }, kBusNoAck, 3},
      {"too long", [](FakeRadio& r) { r.answer = [](const test::Request&) { return std::string("\x1c" "0021:?0000"); }; },
       kBusNoAck, 3},
      {"gap", [good](FakeRadio& r) { r.answer = [good](const test::Request&) { return good.substr(0, 8); }; },
       kBusCharDelay, 3},
      {"checksum", [](FakeRadio& r) { r.answer = [](const test::Request&) { return badChecksumReply(0x21, 0, {}); }; },
       kBusChecksum, 3},
      {"no echo", [](FakeRadio& r) { r.echo = false; }, kBusNoEcho, 0},
      {"wrong echo", [](FakeRadio& r) { r.echoXor = 0x01; }, kBusCollision, 0},
      {"nak", [](FakeRadio& r) { r.answer = [](const test::Request&) { return replyChars(0x25, 0, {}); }; },
       kBusNak, 3},
  };
  for (const Row& row : rows) {
    // A fresh radio takes over the port for each row, so its request list starts empty.
    FakeRadio r(*fx.port, fx.clock);
    row.setup(r);
    EXPECT_EQ(xfer(0x21), row.status) << row.name;
    EXPECT_EQ(busstate().busstatus, row.status) << row.name;
    EXPECT_EQ(r.requests.size(), row.requests) << row.name;
  }
}

TEST_F(BusLink, EchoLineErrorIsACollision) {
  fx.port->peer = [this](std::uint8_t c, std::int64_t at) { fx.port->deliver(c, at + 100, kLineOverrun); };
  EXPECT_EQ(xfer(0x21), kBusCollision);
  EXPECT_EQ(fx.port->written.size(), 3u);  // one character per try
}

TEST_F(BusLink, NakThenGoodReplySucceedsOnALaterTry) {
  int n = 0;
  radio->answer = [&](const test::Request& r) {
    // Two NAKs use up the first two tries, and the good reply meets the third and last.
    return ++n < 3 ? replyChars(0x25, 0, {}) : replyChars(r.opcode(), 0, {9});
  };
  EXPECT_EQ(xfer(0x21), kBusOk);
  EXPECT_EQ(radio->requests.size(), 3u);
  EXPECT_EQ(busstate().busbuf[6], 9);
}

// A line that never leaves a 35-tick gap: status 7 after five seconds in all, one try.
TEST_F(BusLink, BusyLineEndsAfterOneDeadlineWithoutRetry) {
  // Characters 15 ms apart leave less than the 18.4 ms of silence a sender needs, and 20 seconds
  // of them outlast the limit.
  for (std::int64_t t = 0; t < 20000000; t += 15000) fx.port->deliver('x', t);
  EXPECT_EQ(xfer(0x21), kBusBusy);
  EXPECT_TRUE(fx.port->written.empty());
  // 9530 ticks at 952 baud, the busy limit from the timing test.
  EXPECT_EQ(fx.clock.nowMicros(), 4999899);
}

TEST_F(BusLink, IdleGapIsThirtyFiveTicks) {
  radio->answer = [](const test::Request& r) { return replyChars(r.opcode(), 0, {}); };
  fx.port->deliver('x', 1000);
  EXPECT_EQ(xfer(0x21), kBusOk);
  ASSERT_FALSE(fx.port->written.empty());
  // The 35 ticks, 18362 microseconds, run from the last character heard and not from the start of
  // the transfer.
  EXPECT_EQ(fx.port->written[0].atMicros, 1000 + 18362);
}

TEST_F(BusLink, EchoWaitEdge) {
  radio->answer = [](const test::Request& r) { return replyChars(r.opcode(), 0, {}); };
  // 128 ticks, as ticksToMicros(128) gives. An echo at the limit still counts, and one microsecond
  // later it is missing.
  radio->echoDelay = 67154;
  EXPECT_EQ(xfer(0x21), kBusOk);
  radio->echoDelay = 67155;
  EXPECT_EQ(xfer(0x21), kBusNoEcho);
}

TEST_F(BusLink, LatencyAllowanceLengthensOnlyReceiveWaits) {
  platform().settings.set("LATENCY_MS", "5");
  // Called after the setting so that the port made here works with it.
  ASSERT_FALSE(uartset(kSlowBaud, kBusLineControl));
  FakeRadio r(*fx.port, fx.clock);
  r.answer = [](const test::Request& q) { return replyChars(q.opcode(), 0, {}); };
  // The allowance of 5 ms moves the echo limit from 67154 to 72154 microseconds.
  r.echoDelay = 67154 + 5000;
  fx.port->deliver('x', fx.clock.nowMicros() + 10);
  const std::int64_t start = fx.clock.nowMicros();
  EXPECT_EQ(xfer(0x21), kBusOk);
  // The idle gap decides when to send and is not a wait for an answer, so the allowance must not
  // lengthen it.
  EXPECT_EQ(fx.port->written.front().atMicros, start + 10 + 18362);  // idle gap unchanged
  r.echoDelay = 67154 + 5001;
  EXPECT_EQ(xfer(0x21), kBusNoEcho);
}

TEST_F(BusLink, ReplyCharacterGapEdge) {
  radio->answer = [](const test::Request& r) { return replyChars(r.opcode(), 0, {}); };
  // 255 ticks at 952 baud is the longest pause allowed between two characters of a reply.
  radio->replyGap = 133785;
  EXPECT_EQ(xfer(0x21), kBusOk);
  radio->replyGap = 133786;
  EXPECT_EQ(xfer(0x21), kBusCharDelay);
}

TEST_F(BusLink, ReplyWaitSwitchesAtTwentyFourDataBytes) {
  struct Row {
    std::size_t n;
    std::int64_t delay;
    std::uint16_t status;
  };
  // The wait for the first reply character depends on the data bytes sent: up to 23 it is half a
  // second, 953 ticks, and from 24 on three seconds, 5718 ticks. Each pair tests the last
  // microsecond that succeeds and the first that fails.
  const Row rows[] = {{23, 499989, kBusOk}, {23, 499990, kBusNoAck}, {24, 2999939, kBusOk}, {24, 2999940, kBusNoAck}};
  for (const Row& r : rows) {
    FakeRadio radio2(*fx.port, fx.clock);
    radio2.answer = [](const test::Request& q) { return replyChars(q.opcode(), 0, {}); };
    radio2.replyDelay = r.delay;
    EXPECT_EQ(xfer(0x59, r.n, static_cast<std::uint8_t>(r.n)), r.status) << r.n << " " << r.delay;
  }
}

TEST_F(BusLink, NoiseBeforeStartIsIgnored) {
  // Characters ahead of the reply's start character are skipped and must not count as a damaged
  // reply.
  radio->answer = [](const test::Request& r) { return "ab\x7f" + replyChars(r.opcode(), 0, {5}); };
  EXPECT_EQ(xfer(0x21), kBusOk);
  EXPECT_EQ(busstate().busbuf[6], 5);
}

TEST_F(BusLink, OversizeRequestIsRefusedWithoutSending) {
  // Larger than the 303 bytes asked for, so the refusal comes from the request size and not from
  // the array.
  std::array<std::uint8_t, 400> big{};
  EXPECT_EQ(busxfer(busstate().busstatus, big, 0, 0, 0x59, kRequestLead, 303), kBusNoAck);
  EXPECT_TRUE(fx.port->written.empty());
  EXPECT_EQ(busstate().busstatus, kBusNoAck);
}

TEST_F(BusLink, DelayLastsOneTickMoreThanAsked) {
  busdelay(0);
  EXPECT_EQ(fx.clock.nowMicros(), 1000);
  busdelay(500);
  // The argument is in milliseconds and the ticks here are slightly over 1 ms: 501 of them make
  // 501344 microseconds. The 1000 before it is the single tick that busdelay(0) waited.
  EXPECT_EQ(fx.clock.nowMicros(), 1000 + 501344);
}

TEST_F(BusLink, UartrestClosesThePort) {
  FakePort* p = fx.port;
  // The radio refers to the port, so the two are parted before uartrest lets the port go.
  p->peer = nullptr;
  radio.reset();
  uartrest();
  EXPECT_EQ(busstate().port, nullptr);
  // A transfer after closing must still return a status, with no port left to send on.
  EXPECT_EQ(xfer(0x21), kBusNoEcho);
}

}  // namespace
}  // namespace zd418
