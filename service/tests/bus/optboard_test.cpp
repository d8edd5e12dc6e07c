// The option-board link against a scripted board on the fake port: command lines as sent,
// reply frames and their checks, the tries, the result codes and the raw block transfers.
#include "service/bus/optboard.h"

#include <gtest/gtest.h>

#include "service/bus/bus.h"
#include "service/tests/support/fakeradio.h"

namespace zd418 {
namespace {

std::string hex2(unsigned b) {
  static const char* d = "0123456789ABCDEF";
  return {d[(b >> 4) & 15], d[b & 15]};
}

// "<" + length + code + data digits + check + CR, the length counted as the board does.
std::string frame(const std::string& code, const std::vector<std::uint8_t>& data) {
  // The length digits count every character after "<": two of length, two of code, two per data
  // byte, two of check and the CR. That makes 7 with no data and 0B with two bytes.
  std::string s = "<" + hex2(static_cast<unsigned>(7 + 2 * data.size())) + code;
  for (auto b : data) s += hex2(b);
  // The check is the low byte of the sum of the character codes from "<" through the last data
  // digit: "<070B" adds up to 115 hex, so the digits are 15.
  unsigned sum = 0;
  for (char c : s) sum += static_cast<std::uint8_t>(c);
  return s + hex2(sum & 255) + "\r";
}

// Each test scripts the board through `trigger` and `reply`: once the characters received end in
// `trigger`, the whole reply is delivered and `commands` goes up, so it counts the tries. An empty
// trigger never answers. A test may also replace the peer outright, which drops this scripting.
class OptBoard : public ::testing::Test {
 protected:
  void SetUp() override {
    // uartinit returns false on success; a failure here keeps the test body from running.
    ASSERT_FALSE(uartinit(kSlowBaud, 0x03));
    port = fx.port;
    port->peer = [this](std::uint8_t c, std::int64_t at) {
      // The echo lands before the reply at +500, so the last command character is confirmed first.
      if (echo) port->deliver(static_cast<std::uint8_t>(c == badEchoOf ? c ^ 1 : c), at + 100);
      if (c == '\r' && line.empty()) return;  // the leading CR of a command line
      line.push_back(static_cast<char>(c));
      if (!trigger.empty() && line.size() >= trigger.size() &&
          line.compare(line.size() - trigger.size(), trigger.size(), trigger) == 0) {
        commands++;
        port->deliver(reply, at + 500, 0);  // all waiting when the program looks
        // Starting empty again lets the next try's leading CR be dropped too; otherwise a trigger
        // of "\r" would fire on it.
        line.clear();
      }
    };
  }
  test::BusFixture fx;
  FakePort* port = nullptr;
  bool echo = true;
  int badEchoOf = -1;
  std::string line, trigger, reply;
  int commands = 0;
};

TEST_F(OptBoard, UserRecordLineAndReply) {
  std::vector<std::uint8_t> data(26);
  for (int i = 0; i < 26; i++) data[i] = static_cast<std::uint8_t>(i * 9);
  reply = "\x06" + frame("07", data);  // 26 bytes: announced as 3B
  trigger = "85\r";  // answer the whole line, not its leading CR
  std::array<std::uint8_t, 26> out{};
  EXPECT_EQ(optuser(0x1F, out), kOptOk);
  EXPECT_EQ(port->writtenText(), "\r>09071F85\r");
  EXPECT_TRUE(std::equal(data.begin(), data.end(), out.begin()));
}

TEST_F(OptBoard, RegisterReadFrames) {
  struct Row {
    const char* name;
    std::string reply;
    std::uint16_t result;
    int count;  // bytes stored, -1 when refused
  };
  // The buffer below holds a count byte and five data bytes, so eight are refused. The 06 row
  // carries the right check, 14, and fails on form alone; the wrong-check row should end in 78.
  const Row rows[] = {
      {"empty", "\x06<070B15\r", kOptOk, 0},
      {"empty with short length", "\x06<060B14\r", kOptForm, -1},
      {"length below six", "\x06<040B13\r", kOptForm, -1},
      {"two bytes", "\x06" + frame("0B", {0xAB, 0x01}), kOptOk, 2},
      {"too many for the buffer", "\x06" + frame("0B", std::vector<std::uint8_t>(8, 1)), kOptForm, -1},
      {"wrong check", "\x06<090B01FF\r", kOptCheck, -1},
      {"no acknowledgement", "\x15<070B15\r", kOptForm, -1},
      {"no final CR", "\x06<070B15X", kOptForm, -1},
  };
  for (const Row& r : rows) {
    trigger = ">070B17\r";
    reply = r.reply;
    commands = 0;
    std::array<std::uint8_t, 6> out{};
    // The largest accepted row fills only out[0] to out[2], so the last slot must keep this mark
    // in every row.
    out.fill(0xEE);
    EXPECT_EQ(optread0b(out), r.result) << r.name;
    // A refused reply is asked for again, three tries in all; a good one ends the exchange at
    // once.
    EXPECT_EQ(commands, r.result == kOptOk ? 1 : 3) << r.name;
    if (r.count >= 0) {
      EXPECT_EQ(out[0], r.count) << r.name;
    }
    if (r.count == 2) {
      EXPECT_EQ(out[1], 0xAB);
    }
    EXPECT_EQ(out[5], 0xEE) << r.name;  // nothing past the buffer's end
    fx.clock.advance(5000000);  // let leftovers of the last try go by
    port->discardInput();
  }
}

TEST_F(OptBoard, ShortCommandsAndTheirFailures) {
  trigger = "\r";
  reply = "\x06";
  EXPECT_EQ(opt0703(), kOptOk);
  EXPECT_EQ(port->writtenText(), "\r>070308\r");
  reply = "\x15";
  commands = 0;
  EXPECT_EQ(opt0700(), kOptForm);
  reply = "";
  trigger = "";
  EXPECT_EQ(optbye(), kOptForm);  // silence
  echo = false;
  EXPECT_EQ(optsrec(), kOptForm);
}

TEST_F(OptBoard, SilentBoardTimesOutAReadAfterThreeTries) {
  echo = false;
  const std::int64_t start = fx.clock.nowMicros();
  std::array<std::uint8_t, 102> out{};
  EXPECT_EQ(optread102(out), kOptTimeout);
  // Without an echo each try stops at its leading CR, so the rest of the line is never sent.
  EXPECT_EQ(port->writtenText(), "\r\r\r");
  // Three waits of 19 x 54925 us, 3130725 us in all; the fake clock makes the exact comparison
  // possible.
  EXPECT_EQ(fx.clock.nowMicros() - start, 3 * 19 * 54925);
}

TEST_F(OptBoard, LineErrorsAndEcho) {
  // The fault sits on the echo itself, and this peer sends no reply.
  port->peer = [this](std::uint8_t c, std::int64_t at) { port->deliver(c, at + 10, kLineOverrun); };
  EXPECT_EQ(opt0701(), kOptForm);  // short commands turn every failure into 8
  std::string text;
  EXPECT_EQ(optident(text), kOptOverrun);
  port->peer = [this](std::uint8_t c, std::int64_t at) { port->deliver(c, at + 10, kLineParity); };
  EXPECT_EQ(optident(text), kOptLineError);
  port->peer = [this](std::uint8_t c, std::int64_t at) { port->deliver(c ^ 2, at + 10); };
  EXPECT_EQ(optident(text), kOptEcho);
}

TEST_F(OptBoard, IdentificationLineStopsAt63) {
  trigger = "?\r";
  reply = std::string(70, 'Q');
  std::string text;
  // Reaching 63 characters without a CR still counts as success.
  EXPECT_EQ(optident(text), kOptOk);
  EXPECT_EQ(text, std::string(63, 'Q'));
  reply = "BOARD 7\rXYZ";
  fx.clock.advance(5000000);
  port->discardInput();
  EXPECT_EQ(optident(text), kOptOk);
  EXPECT_EQ(text, "BOARD 7");
}

TEST_F(OptBoard, WriteLinesCarryBothSums) {
  trigger = "\r";
  std::vector<std::uint8_t> data(100, 0x01);
  data[0] = 0xFF;
  reply = "\x06";
  EXPECT_EQ(optwrite100(data), kOptOk);
  std::string sent = port->writtenText();
  // Leading CR, ">D304", 200 data digits, four digits of data sum, two of check, final CR.
  ASSERT_EQ(sent.size(), 1 + 5 + 200 + 4 + 2 + 1u);
  EXPECT_EQ(sent.substr(0, 8), "\r>D304FF");
  EXPECT_EQ(sent.substr(206, 4), "0162");  // 0xFF + 99
  unsigned sum = 0;
  // The check starts at ">" and takes in the data sum's digits, but not the leading CR.
  for (std::size_t i = 1; i < 210; i++) sum += static_cast<std::uint8_t>(sent[i]);
  EXPECT_EQ(sent.substr(210, 2), hex2(sum & 255));
  port->written.clear();
  std::vector<std::uint8_t> rec(24, 0x02);
  rec[0] = 0x99;  // not sent
  EXPECT_EQ(optwrite23(0x05, rec), kOptOk);
  sent = port->writtenText();
  EXPECT_EQ(sent.substr(0, 8), "\r>3B0605");
  // The record number 05 stays out of this sum, as does the unsent first byte.
  EXPECT_EQ(sent.substr(8 + 46, 4), "002E");  // 23 x 2
}

TEST_F(OptBoard, BlockDownloadAndUpload) {
  std::string block(512, '\0');
  for (int i = 0; i < 512; i++) block[i] = static_cast<char>(i & 0xFF);
  trigger = "<";
  reply = "\x06" + block + "\x15";
  std::array<std::uint8_t, 512> in{};
  EXPECT_EQ(optblk1(in), kOptOk);
  EXPECT_EQ(in[511], 0xFF);
  // The download ends with the program acknowledging the block.
  EXPECT_EQ(port->written.back().value, 0x06);
  // Upload: the board acknowledges every byte; the first bad echo stops it.
  trigger = "";
  port->written.clear();
  port->peer = [this](std::uint8_t c, std::int64_t at) {
    // `written` already includes the character in hand, so the final count of 4 shows that nothing
    // follows the spoiled echo.
    const bool spoil = port->written.size() == 4;  // the fourth byte after ">"
    port->deliver(spoil ? c ^ 1 : c, at + 10);
    port->deliver(0x06, at + 20);
  };
  std::array<std::uint8_t, 512> out{};
  EXPECT_EQ(optblk2(out), kOptTimeout);
  EXPECT_EQ(port->written.size(), 4u);
}

}  // namespace
}  // namespace zd418
