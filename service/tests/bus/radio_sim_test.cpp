// The bus link and the command layer through the termios2 port against the bus radio
// simulator on a pseudo-terminal: connecting and the rate change, reads and writes in
// chunks and whole blocks, identification with its pop-ups, keying, and the fault switches.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>

#include "service/bus/bus.h"
#include "service/bus/radio.h"
#include "service/tests/support/recording_port.h"
#include "service/modelfile/model.h"
#include "service/pc/platform.h"
#include "service/pc/settings.h"
#include "service/tests/support/bussim_process.h"
#include "service/tests/support/mdf_fixture.h"
#include "service/tests/support/temp_drive.h"

namespace zd418 {
namespace {

class RadioSim : public ::testing::Test {
 protected:
  void start(std::vector<std::string> args) {
    test::standardModels().write(tmp.path("ZD418.MDF"));
    sim = std::make_unique<test::BusSim>(TEST_BIN_DIR, args);
    ASSERT_FALSE(sim->path().empty());
    platform().settings.set("COM1", sim->path());
    // A loaded machine may hold the simulator up for a while; the allowance stays well below
    // the 300 ms pause of the gaps fault, which must still fail a try at 952 baud.
    platform().settings.set(kSettingLatency, "100");
    Error e = uartinit(kSlowBaud, kBusLineControl);
    ASSERT_FALSE(e) << e.text();
    port.bind();
    port.answer = [this](const test::RecordingPort::Popup& p) {
      popups.push_back(p.n);
      return kKeyF10;
    };
  }
  void TearDown() override { uartrest(); }
  bool transcriptHas(const std::string& prefix) {
    for (const auto& l : sim->transcript())
      if (l.rfind(prefix, 0) == 0) return true;
    return false;
  }
  test::TempDrive tmp;
  test::RecordingPort port;
  std::unique_ptr<test::BusSim> sim;
  std::vector<int> popups;
};

TEST_F(RadioSim, ConnectChangesTheRateAndCloseReturnsToSlow) {
  start({});
  busopen();
  ASSERT_EQ(busstate().busstatus, 0);
  EXPECT_EQ(busstate().baud, kFastBaud);
  EXPECT_EQ(rdserial(), "4810572931");
  busclose();
  EXPECT_EQ(busstate().baud, kSlowBaud);
  EXPECT_EQ(rdserial(), "4810572931");
  auto t = sim->transcript(5);
  ASSERT_EQ(t.size(), 5u);
  EXPECT_EQ(t[0].substr(0, 7), "952 21 ");
  EXPECT_EQ(t[1], "952 2E 02 0000 0004 -> 2E ");
  EXPECT_EQ(t[2].substr(0, 16), "7680 79 0B B600 ");
  EXPECT_EQ(t[3].substr(0, 8), "7680 23 ");
  EXPECT_EQ(t[4].substr(0, 15), "952 79 0B B600 ");
}

TEST_F(RadioSim, CodeplugReadsAndWritesInBothWindows) {
  std::vector<std::uint8_t> image(2560);
  for (std::size_t i = 0; i < image.size(); i++) image[i] = static_cast<std::uint8_t>(i * 7 + 3);
  std::ofstream(tmp.path("cp.bin"), std::ios::binary).write(reinterpret_cast<char*>(image.data()), image.size());
  start({"--codeplug", tmp.path("cp.bin")});
  busopen();
  rdcp(0x1F0, 16);
  ASSERT_EQ(busstate().busstatus, 0);
  EXPECT_TRUE(std::equal(image.begin() + 0x1F0, image.begin() + 0x200, busstate().busbuf.begin() + 7));
  rdcp(0x200, 173);
  ASSERT_EQ(busstate().busstatus, 0);
  EXPECT_TRUE(std::equal(image.begin() + 0x200, image.begin() + 0x200 + 173, busstate().busbuf.begin() + 7));
  std::array<std::uint8_t, kBlockArraySize> block{};
  rdblock(block, 20, cpaddress(0x300));
  ASSERT_EQ(busstate().busstatus, 0);
  EXPECT_TRUE(std::equal(image.begin() + 0x300, image.begin() + 0x314, block.begin()));
  for (std::size_t i = 0; i < 20; i++) block[i] = static_cast<std::uint8_t>(0xE0 + i);
  modelstate().blockmode = 1;
  wrblock(block, 20, cpaddress(0x400));
  std::array<std::uint8_t, kBlockArraySize> back{};
  rdblock(back, 20, cpaddress(0x400));
  ASSERT_EQ(busstate().busstatus, 0);
  EXPECT_TRUE(std::equal(block.begin(), block.begin() + 20, back.begin()));
  EXPECT_TRUE(transcriptHas("7680 59 15 7A00 00E0E1"));  // one whole-block write
  busclose();
}

TEST_F(RadioSim, IdentifyPaths) {
  struct Row {
    const char* personality;
    bool blankFlag;
    bool result;
    std::vector<int> popups;
    std::string header;
  };
  const Row rows[] = {
      {"normal", false, false, {}, "ZD418-SMALL"},
      {"blank", false, true, {}, ""},
      {"blank", true, false, {48}, ""},
      {"unknown", false, false, {50}, ""},
      {"wrongversion", false, false, {51}, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.personality);
    uartrest();
    popups.clear();
    port.models.clear();
    start({"--personality", r.personality});
    EXPECT_EQ(identify(3, r.blankFlag), r.result);
    EXPECT_EQ(popups, r.popups);
    std::string header = port.models.empty() ? std::string() : port.models.back();
    EXPECT_EQ(header.substr(0, r.header.size()), r.header);
    EXPECT_EQ(header.empty(), r.header.empty());
  }
}

TEST_F(RadioSim, IdentifyWithoutARadioAsksAndStopsOnF10) {
  start({"--fault", "no-echo"});
  EXPECT_FALSE(identify(0, false));
  EXPECT_EQ(popups, (std::vector<int>{7}));
}

TEST_F(RadioSim, TransmitterKeyedAndKeyedOffAtExit) {
  start({});
  busopen();
  txkey(true, 5, 1);
  ASSERT_EQ(busstate().busstatus, 0);
  EXPECT_TRUE(radiostate().keyedByUs);
  std::uint8_t status = 0;
  rdbyte(status, 0x0014);
  EXPECT_EQ(status & 0x80, 0x80);
  txkeyOffAtExit();
  rdbyte(status, 0x0014);
  EXPECT_EQ(status & 0x80, 0);
  int toggles = 0;
  for (const auto& l : sim->transcript()) toggles += l.find(" 4C 02 ") != std::string::npos;
  EXPECT_EQ(toggles, 2);
}

TEST_F(RadioSim, FaultSwitches) {
  struct Row {
    const char* fault;
    std::uint16_t status;
  };
  const Row rows[] = {
      {"nak=2", kBusOk},          {"noise", kBusOk},           {"drop-reply", kBusNoAck},
      {"bad-checksum", kBusChecksum}, {"wrong-echo", kBusCollision}, {"oversize", kBusNoAck},
      {"short-reply", kBusNoAck},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.fault);
    uartrest();
    start({"--fault", r.fault});
    rdserial();
    EXPECT_EQ(busstate().busstatus, r.status);
  }
}

// An echo fault with a count spoils that many tries: the transaction that meets fewer gets
// through on a later try; one that meets three fails with the fault's status, and the next
// transaction finds the fault spent.
TEST_F(RadioSim, EchoFaultsRunOutAfterTheirCount) {
  struct Row {
    const char* fault;
    std::uint16_t first, second;
    std::size_t spoiled;
  };
  const Row rows[] = {
      {"no-echo=2", kBusOk, kBusOk, 2},           {"no-echo=3", kBusNoEcho, kBusOk, 3},
      {"wrong-echo=1", kBusOk, kBusOk, 1},        {"wrong-echo=3", kBusCollision, kBusOk, 3},
      {"no-echo=4", kBusNoEcho, kBusOk, 4},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.fault);
    uartrest();
    start({"--fault", r.fault});
    EXPECT_EQ(rdserial() == "4810572931", r.first == kBusOk);
    EXPECT_EQ(busstate().busstatus, r.first);
    EXPECT_EQ(rdserial(), "4810572931");
    EXPECT_EQ(busstate().busstatus, r.second);
    const std::size_t answered = r.first == kBusOk ? 2 : 1;  // requests that got a reply
    std::size_t spoiled = 0, served = 0;
    for (const auto& l : sim->transcript(r.spoiled + answered)) (l.rfind("spoiled", 0) == 0 ? spoiled : served)++;
    EXPECT_EQ(spoiled, r.spoiled);
    EXPECT_EQ(served, answered);
  }
}

TEST(BusSimOptions, HelpListsTheOptionsAndAWrongOptionIsRefused) {
  const std::string bussim = std::string(TEST_BIN_DIR) + "/bussim";
  auto run = [&](const std::string& args, int& status) {
    std::string out;
    FILE* p = popen((bussim + " " + args + " 2>&1").c_str(), "r");
    char buf[256];
    while (p && std::fgets(buf, sizeof buf, p)) out += buf;
    status = p ? pclose(p) : -1;
    return out;
  };
  int status = -1;
  const std::string help = run("--help", status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  for (const char* option :
       {"--personality", "--memory", "--load", "--codeplug", "--serial", "--model", "--version", "--variant",
        "--pace", "--transcript", "--fault ", "--fault-after", "--next-codeplug", "--next-serial", "--next-model",
        "--next-version", "--help", "no-echo", "wrong-echo", "drop-reply", "nak", "bad-checksum", "gaps", "noise",
        "oversize", "short-reply", "busy"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
  const std::string wrong = run("--no-such-option", status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
  EXPECT_NE(wrong.find("unknown option --no-such-option"), std::string::npos) << wrong;
}

// A second radio on the same port: after the swap the serial number and model of the next
// radio answer, on a link that starts closed at 952 baud; the next swap brings the first back.
TEST_F(RadioSim, SwapBringsTheNextRadioOnTheSamePort) {
  start({"--next-serial", "4810572999", "--next-model", "2,16", "--next-version", "3"});
  busopen();
  EXPECT_EQ(rdserial(), "4810572931");
  ASSERT_TRUE(sim->swap());
  std::uint8_t version = 0;
  portslow();  // the new radio talks at the normal rate
  EXPECT_EQ(rdserial(), "4810572999");
  rdbyte(version, 0xB60D);
  EXPECT_EQ(version, 3);
  EXPECT_EQ(rdmodel().substr(0, 11), "ZD418-LARGE");
  EXPECT_TRUE(transcriptHas("swap 4810572999 021003"));
  ASSERT_TRUE(sim->swap());
  portslow();
  EXPECT_EQ(rdserial(), "4810572931");
  EXPECT_EQ(rdmodel().substr(0, 11), "ZD418-SMALL");
  busclose();
}

// A reply that stops partway fails the try; the rest of it, arriving late, may then spoil
// the echo of the next try, so the last status is a delay or a collision.
TEST_F(RadioSim, GapInTheReplyFailsEveryTry) {
  start({"--fault", "gaps"});
  rdserial();
  const std::uint16_t s = busstate().busstatus;
  EXPECT_TRUE(s == kBusCharDelay || s == kBusCollision || s == kBusNoEcho) << s;
  EXPECT_FALSE(sim->transcript().empty());
}

}  // namespace
}  // namespace zd418
