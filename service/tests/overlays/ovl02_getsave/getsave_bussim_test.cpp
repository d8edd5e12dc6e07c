// GET/SAVE against the bus radio simulator on a pseudo-terminal: READ and PROGRAM through
// the group's menu, with a silent radio, blank, unknown-model and wrong-version radios, a
// reply dropped in the middle of a read, a cable pulled in the middle of programming, a
// refused completion and a held codeplug that belongs to another radio.
#include "service/overlays/ovl02_getsave/entry.h"
#include "service/overlays/ovl02_getsave/screens.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "service/bus/bus.h"
#include "service/bus/radio.h"
#include "service/codeplug/workmodel.h"
#include "service/keyboard/keycode.h"
#include "service/overlays/ovl11_common/frame.h"
#include "service/pc/clock.h"
#include "service/pc/platform.h"
#include "service/pc/settings.h"
#include "service/program/wiring.h"
#include "service/state/shared.h"
#include "service/tests/support/bussim_process.h"
#include "service/tests/support/codeplug_fixture.h"
#include "service/tests/support/temp_drive.h"
#include "service/tests/support/ui_support.h"
#include "service/ui/uistate.h"

namespace zd418 {
namespace {

using test::UiTest;

const KeyWord F2 = functionKey(2), F8 = functionKey(8), F10 = functionKey(10);

// One request the simulator logged: rate, opcode, length field, address, data.
struct Request {
  int rate = 0;
  unsigned opcode = 0, length = 0, address = 0;
  std::string data;
  bool spoiled = false;
};

Request parse(const std::string& line) {
  Request r;
  if (line.rfind("spoiled", 0) == 0) {
    r.spoiled = true;
    return r;
  }
  std::istringstream in(line);
  in >> r.rate >> std::hex >> r.opcode >> r.length >> r.address;
  std::string data;
  if (in >> data && data != "->") r.data = data;
  return r;
}

class GetSaveSim : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    prepare();
  }
  void TearDown() override {
    stop();
    UiTest::TearDown();
  }
  // A fresh program on the test's drive, with the screens bound.
  void prepare() {
    ASSERT_NO_FATAL_FAILURE(test::screensOnDrive(m_drive));
    m_codeplug = test::buildCodeplug(test::smallPlan());
  }
  void stop() {
    uartrest();
    m_sim.reset();
  }
  // The next case of a table: the simulator of the last one stopped, a fresh program.
  void newCase() {
    stop();
    freshCase();
    prepare();
  }
  // Starts the simulator with the codeplug loaded, then the options, and opens COM1 on it.
  void startSim(const std::vector<std::string>& options) {
    const std::string image = m_drive.path("radio.bin");
    std::ofstream(image, std::ios::binary)
        .write(reinterpret_cast<const char*>(m_codeplug.data()), static_cast<std::streamsize>(m_codeplug.size()));
    std::vector<std::string> args{"--codeplug", image};
    args.insert(args.end(), options.begin(), options.end());
    m_sim = std::make_unique<test::BusSim>(TEST_BIN_DIR, args);
    ASSERT_FALSE(m_sim->path().empty());
    // The serial link runs on real time, as against a radio; the keys stay scripted.
    platform().clock = &m_real;
    platform().settings.set("COM1", m_sim->path());
    platform().settings.set(kSettingLatency, "200");
    ASSERT_FALSE(uartinit(kSlowBaud, kBusLineControl));
  }
  // The requests the simulator logged (it logs each after its reply has gone, so the last
  // ones are given a moment).
  std::vector<Request> requests() const {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::vector<Request> out;
    for (const std::string& line : m_sim->transcript()) out.push_back(parse(line));
    return out;
  }
  void run(std::initializer_list<KeyWord> ks) { runKeys(ks, [] { ovl02::getsaveentry(3); }); }

  test::TempDrive m_drive;
  SystemClock m_real;
  std::unique_ptr<test::BusSim> m_sim;
  std::vector<std::uint8_t> m_codeplug;
};

TEST_F(GetSaveSim, ReadIdentifiesReadsInChunksAndDecodes) {
  startSim({});
  shared().cpimage.fill(0xAB);
  run({F2, F10});
  EXPECT_EQ(shared().cpstate, kCpHeld);
  EXPECT_NE(uistate().headerModel.find("ZD418-SMALL"), std::string::npos);
  EXPECT_TRUE(shown("Model: ZD418-SMALL"));
  EXPECT_TRUE(std::equal(m_codeplug.begin(), m_codeplug.end(), shared().cpimage.begin()));
  const std::vector<Request> rq = requests();
  ASSERT_FALSE(rq.empty());
  EXPECT_EQ(rq.front().opcode, 0x21u);
  EXPECT_EQ(rq.back().opcode, 0x23u);
  std::vector<unsigned> reads;
  for (const Request& r : rq)
    if (r.opcode == 0x79 && r.length > 11) reads.push_back(r.address);
  EXPECT_EQ(reads, (std::vector<unsigned>{0xB600, 0xB680, 0xB700, 0xB780}));
  for (const Request& r : rq) {
    if (r.opcode == 0x79 && r.length > 11) {
      EXPECT_EQ(r.rate, 7680);
    }
  }
}

struct FaultCase {
  const char* name;
  std::vector<std::string> options;
  std::vector<KeyWord> answers;  // for the pop-ups after F2 READ
  const char* shown;
};

TEST_F(GetSaveSim, FailedReadsShowWhyAndHoldNoCodeplug) {
  const FaultCase cases[] = {
      {"silent radio", {"--fault", "no-echo"}, {F10}, "Radio MUST Be Connected"},
      {"blank radio", {"--personality", "blank"}, {F2}, "A Replacement Logic Board Must Be"},
      {"unknown model", {"--personality", "unknown"}, {F2}, "Model NOT Supported."},
      {"wrong version", {"--version", "4"}, {F2}, "The Version Of Software In Your Radio"},
      {"reply dropped mid-read", {"--fault-after", "10", "--fault", "drop-reply"}, {F10},
       "Error Number 2 Has Occurred:"},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    newCase();
    startSim(c.options);
    shared().cpimage.fill(0xAB);
    keys({F2});
    for (KeyWord k : c.answers) keys({k});
    run({F10});
    EXPECT_TRUE(shown(c.shown));
    EXPECT_EQ(shared().cpstate, kCpNone);
    EXPECT_EQ(shared().cpimage[0], 0xAB);  // the image held before is not touched
  }
}

// The write requests of the transcript, in order.
std::vector<Request> writes(const std::vector<Request>& rq) {
  std::vector<Request> out;
  for (const Request& r : rq)
    if (r.opcode == 0x59 || r.spoiled) out.push_back(r);
  return out;
}

TEST_F(GetSaveSim, ProgramWritesTheHeaderBlockLastAfterF2) {
  startSim({});
  run({F2, F8, F8, F2, F10});
  EXPECT_EQ(shared().cpstate, kCpHeld);
  EXPECT_TRUE(shown("Press F2 to Complete Radio"));
  EXPECT_TRUE(shown("Radio Programmed OK."));
  const std::vector<Request> w = writes(requests());
  ASSERT_GE(w.size(), 2u);
  EXPECT_EQ(w.front().address, 0xB612u);
  EXPECT_EQ(w.back().address, 0xB600u);
  EXPECT_EQ(w.back().length, 0x12u + 1);
  std::size_t covered = 0;
  for (const Request& r : w) {
    EXPECT_LE(r.length, 129u);
    covered += r.length - 1;
  }
  EXPECT_EQ(covered, 512u);
}

struct ProgramCase {
  const char* name;
  std::vector<std::string> options;
  std::vector<KeyWord> keys;  // after the read
  std::function<void()> change;  // applied to the held codeplug after the read
  const char* shown;
  bool header;  // the header block was written
};

TEST_F(GetSaveSim, ARefusedOrInterruptedProgrammingKeepsTheRadiosHeader) {
  const ProgramCase cases[] = {
      {"F10 at completion", {}, {F8, F8, F10, F2}, nullptr, "Radio Not Programmed", false},
      {"another key than F8 again", {}, {F8, functionKey(7), F2}, nullptr, "Operation Aborted", false},
      {"cable pulled mid-program", {"--fault-after", "24", "--fault", "no-echo"}, {F8, F8, F2}, nullptr,
       "Radio Not Programmed", false},
      {"another radio's serial", {}, {F8, F8, F10}, [] { radiostate().keptSerial = "9999999999"; },
       "Serial Number Does Not Match Radio", false},
      {"another model", {}, {F8, F8, F10}, [] { shared().cpimage[0x0B] = 0x02; }, "Model Numbers Do Not Match",
       false},
      {"another version", {}, {F8, F8, F2}, [] { cpmodel().versionText = "002"; }, "Codeplug Version MISMATCH!",
       false},
  };
  for (const ProgramCase& c : cases) {
    SCOPED_TRACE(c.name);
    newCase();
    startSim(c.options);
    run({F2, F10});
    ASSERT_EQ(shared().cpstate, kCpHeld);
    if (c.change) c.change();
    for (KeyWord k : c.keys) keys({k});
    run({F10});
    EXPECT_TRUE(shown(c.shown));
    EXPECT_FALSE(shown("Radio Programmed OK."));
    bool header = false;
    for (const Request& r : writes(requests())) header |= !r.spoiled && r.address == 0xB600;
    EXPECT_EQ(header, c.header);
  }
}

}  // namespace
}  // namespace zd418
