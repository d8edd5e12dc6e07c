// The radio simulator seen through the serial port: the handshake, block reads and writes,
// the end byte, and its fault switches, checked byte by byte.
#include "link/serialport.h"
#include "link/tests/support/simprocess.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <poll.h>

namespace q7 {
namespace {

using Bytes = std::vector<std::uint8_t>;
using q7test::SimProcess;

// Runs the radio simulator as a process of its own and talks to it through SerialPort on the
// terminal path it offers. A Session starts the simulator and opens the port; exchange() then
// sends one message and gathers the reply. The conversation has a fixed order: "PD-PROG", 0x02 for
// the identification, 0x06 to confirm it, then block reads and writes, and "E" to end. Results are
// judged by the reply bytes, the simulator's message log and the memory it hands back when
// stopped.
Bytes text(const char* s) { return Bytes(s, s + std::strlen(s)); }

// Sends a message and collects the reply: at least `want` bytes (within a deadline), then
// whatever else comes before the line has been quiet for a while.
Bytes exchange(SerialPort& port, const Bytes& msg, std::size_t want) {
  EXPECT_FALSE(port.write(msg));
  Bytes got;
  using Clock = std::chrono::steady_clock;
  auto deadline = Clock::now() + std::chrono::seconds(5);
  // Starts the quiet time at once, so with want at 0 the loop still listens for 150 ms before
  // silence is accepted.
  auto quietUntil = Clock::now() + std::chrono::milliseconds(150);
  // Goes on after enough bytes have come, so that surplus ones are seen: a 9-byte reply is
  // returned whole even if 8 were wanted. The 5 second deadline ends the wait for a reply that
  // stays short.
  while (Clock::now() < deadline && (got.size() < want || Clock::now() < quietUntil)) {
    pollfd p{port.descriptor(), POLLIN, 0};
    // The result is not needed; the call merely keeps the loop from spinning, and the read below
    // copes with having no data.
    poll(&p, 1, 10);
    std::vector<LineEvent> events;
    EXPECT_FALSE(port.readAvailable(events));
    for (const LineEvent& e : events) {
      got.insert(got.end(), e.bytes.begin(), e.bytes.end());
      quietUntil = Clock::now() + std::chrono::milliseconds(150);
    }
  }
  return got;
}

struct Session {
  SimProcess sim;
  SerialPort port;
  // The simulator is declared before the port, so it is started first and its path is known when
  // the port opens. On destruction the port is closed first.
  explicit Session(std::vector<std::string> args)
      : sim(std::move(args), q7test::patternMemory()) {
    EXPECT_TRUE(sim.running());
    EXPECT_FALSE(port.open(sim.slavePath()));
  }
};

TEST(RadioSimulator, ServesHandshakeReadsWritesAndEnd) {
  Session s({});
  Bytes mem = q7test::patternMemory();
  EXPECT_EQ(exchange(s.port, text("PD-PROG"), 1), Bytes{0x06});
  Bytes id = exchange(s.port, {0x02}, 8);
  ASSERT_EQ(id.size(), 8u);
  // Of the eight identification bytes, only the five after the first are compared.
  EXPECT_EQ(Bytes(id.begin() + 1, id.begin() + 6), text("TW731"));
  EXPECT_EQ(exchange(s.port, {0x06}, 1), Bytes{0x06});
  // A read request is 0x52, the address with its high byte first, and the length. Here 0x40 bytes
  // from 0x03D0 reach exactly to 0x410, the end of the memory; with the 4-byte header the reply
  // has 68 bytes.
  Bytes block = exchange(s.port, {0x52, 0x03, 0xD0, 0x40}, 68);
  Bytes expected = {0x57, 0x03, 0xD0, 0x40};
  expected.insert(expected.end(), mem.begin() + 0x3D0, mem.begin() + 0x410);
  EXPECT_EQ(block, expected);
  EXPECT_EQ(exchange(s.port, {0x06}, 1), Bytes{0x06});
  // A write uses the same header form with 0x57 in front, here for 16 bytes at 0x01B0, and is
  // answered by a single 0x06.
  Bytes write = {0x57, 0x01, 0xB0, 0x10};
  for (int i = 0; i < 16; ++i) write.push_back(static_cast<std::uint8_t>(0xF0 + i));
  EXPECT_EQ(exchange(s.port, write, 1), Bytes{0x06});
  // The end byte gets no reply, so this waits for silence.
  EXPECT_TRUE(exchange(s.port, text("E"), 0).empty());
  Bytes saved = s.sim.stopAndReadMemory();
  ASSERT_EQ(saved.size(), 0x410u);
  EXPECT_EQ(Bytes(saved.begin() + 0x1B0, saved.begin() + 0x1C0),
            Bytes(write.begin() + 4, write.end()));
  // The bytes below the written block must be untouched.
  EXPECT_EQ(Bytes(saved.begin(), saved.begin() + 0x1B0), Bytes(mem.begin(), mem.begin() + 0x1B0));
  std::vector<std::string> kinds;
  for (const auto& m : s.sim.messages()) kinds.push_back(m.kind);
  // The two ACK entries are the 0x06 after the identification and the one after the block read.
  EXPECT_EQ(kinds, (std::vector<std::string>{"PROG", "HANDSHAKE", "ACK", "READ", "ACK", "WRITE",
                                             "END"}));
}

TEST(RadioSimulator, FaultSwitchesChangeTheReplies) {
  struct Row {
    const char* name;
    std::vector<std::string> args;
    std::size_t identLength;
    std::size_t blockLength;
    std::uint8_t echoedLow;
  };
  // Each row states the full expected shape, so a switch must change its own reply and leave the
  // others at 8 bytes, 68 bytes and 0x10.
  const Row rows[] = {
      {"short ident", {"--ident-length", "7"}, 7, 68, 0x10},
      {"long ident", {"--ident-length", "9"}, 9, 68, 0x10},
      {"short block", {"--block-length", "67"}, 8, 67, 0x10},
      {"long block", {"--block-length", "69"}, 8, 69, 0x10},
      {"wrong address", {"--wrong-address"}, 8, 68, 0x20},
      {"split replies", {"--split", "3"}, 8, 68, 0x10},
  };
  for (const Row& r : rows) {
    Session s(r.args);
    EXPECT_EQ(exchange(s.port, text("PD-PROG"), 1), Bytes{0x06}) << r.name;
    EXPECT_EQ(exchange(s.port, {0x02}, r.identLength).size(), r.identLength) << r.name;
    EXPECT_EQ(exchange(s.port, {0x06}, 1), Bytes{0x06}) << r.name;
    Bytes block = exchange(s.port, {0x52, 0x00, 0x10, 0x40}, r.blockLength);
    // Must hold before block[2] is read, which is the low address byte sent back in the header.
    ASSERT_EQ(block.size(), r.blockLength) << r.name;
    EXPECT_EQ(block[2], r.echoedLow) << r.name;
  }
}

TEST(RadioSimulator, SilenceStraysAndRestart) {
  {
    Session s({"--silent-after", "1"});
    EXPECT_EQ(exchange(s.port, text("PD-PROG"), 1), Bytes{0x06});
    // The first message was answered, so the silence starts with the second.
    EXPECT_TRUE(exchange(s.port, {0x02}, 0).empty());
    EXPECT_EQ(s.sim.messages().size(), 2u);  // recorded although not answered
  }
  {
    Session s({"--stray-after-ack"});
    // Two bytes are wanted because the stray 0x00 follows the acknowledgement.
    EXPECT_EQ(exchange(s.port, text("PD-PROG"), 2), (Bytes{0x06, 0x00}));
  }
  {
    Session s({});
    EXPECT_EQ(exchange(s.port, text("PD-PROG"), 1), Bytes{0x06});
    EXPECT_EQ(exchange(s.port, {0x02}, 8).size(), 8u);
    // Sent in the middle of a handshake, which must begin again and not treat it as an error.
    EXPECT_EQ(exchange(s.port, text("PD-PROG"), 1), Bytes{0x06});  // a fresh start
    EXPECT_EQ(exchange(s.port, {0x02}, 8).size(), 8u);
  }
}

TEST(RadioSimulator, AnswersAfterTheToolClosedAndReopenedThePort) {
  Session s({});
  for (int round = 0; round < 3; ++round) {  // as the port window's probe does
    s.port.close();
    ASSERT_FALSE(s.port.open(s.sim.slavePath())) << round;
  }
  EXPECT_EQ(exchange(s.port, text("PD-PROG"), 1), Bytes{0x06});
}

// The simulator's help says what each switch does, what the memory file holds and what
// pacing means.
TEST(Simulator, HelpNamesEverySwitchTheMemoryFormAndThePacing) {
  FILE* p = popen(TEST_BIN_DIR "/q7sim --help", "r");
  ASSERT_NE(p, nullptr);
  std::string help;
  char buf[256];
  while (std::fgets(buf, sizeof buf, p) != nullptr) help += buf;
  // pclose waits for the process and returns its status, so the help must also exit with 0.
  EXPECT_EQ(pclose(p), 0);
  for (const char* want : {"--memory", "--save", "--log", "--silent-after", "--ident-offset",
                           "--ident-length", "--ident-wrong", "--wrong-address", "--block-length",
                           "--stray-after-ack", "--split", "--split-gap", "--delay", "--pace",
                           "1040 bytes", "9600 baud", "raw bytes from radio address 0x0000"}) {
    EXPECT_NE(help.find(want), std::string::npos) << want;
  }
  // Each switch is explained on a line of its own, not only listed in the usage.
  EXPECT_NE(help.find("  --pace  "), std::string::npos);
}

}  // namespace
}  // namespace q7
