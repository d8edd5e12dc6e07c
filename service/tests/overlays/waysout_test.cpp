// The transmitter on every way out of the SERVICE group's board replacement and of CLONE
// CODEPLUG against the bus radio simulator: F10, Esc, a refused step and a cable pulled in the
// middle of programming all leave the radio de-keyed. The simulator logs every request it
// receives, answered or not, so its transcript tells whether the transmitter command ever
// reached it; where the radio still answers it is also asked for its keyed bit.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "service/bus/bus.h"
#include "service/bus/radio.h"
#include "service/overlays/ovl01_service/entry.h"
#include "service/overlays/ovl01_service/screens.h"
#include "service/overlays/ovl02_getsave/getsave.h"
#include "service/overlays/ovl02_getsave/screens.h"
#include "service/pc/terminal.h"
#include "service/state/config.h"
#include "service/state/shared.h"
#include "service/tests/support/bussim_screen.h"

namespace zd418 {
namespace {

constexpr const char* kSerial = "4810572931";
constexpr std::uint16_t kStatusAt = 0x0014;  // the radio's status byte; bit 7: keyed
constexpr std::uint8_t kKeyedBit = 0x80;

enum class Group { Service, Clone };

struct Way {
  const char* name;
  Group group;
  std::vector<std::string> sim;   // the simulator's options
  std::vector<std::string> keys;  // "F1" to "F10", "Esc", or a line typed with Enter
  const char* seen;               // what the way out shows
  bool answers;                   // the radio still answers at the end
};
// Named by its case in test listings (a printed object would show addresses).
void PrintTo(const Way& w, std::ostream* os) { *os << w.name; }

// SERVICE F6 BOARD REPLACEMENT, F2 LOGIC OR RF BD, the serial number, the model number.
const std::vector<std::string> kToModel = {"F6", "F2", kSerial};
const std::vector<std::string> kToProgram = {"F6", "F2", kSerial, "ZD418-SMALL"};

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const Way kWays[] = {
    {"board programmed, F10 out of every level", Group::Service, {"--personality", "blank"},
     kToProgram + std::vector<std::string>{"F8", "F8", "F2", "F10", "F10"}, "Press F2 to Complete Radio", true},
    {"F10 at the model entry after the board check", Group::Service, {"--personality", "blank"},
     kToModel + std::vector<std::string>{"F10", "F10", "F10"}, "S/N Not In Archive.", true},
    {"Esc at the programming screen", Group::Service, {"--personality", "blank"},
     kToProgram + std::vector<std::string>{"Esc"}, "Press F8 To Program The Replacement Board.", true},
    {"initialised board refused", Group::Service, {"--personality", "normal"},
     kToModel + std::vector<std::string>{"F2", "F10", "F10"}, "!!!! INITIALIZED BOARD !!!!!!.", true},
    {"completion refused", Group::Service, {"--personality", "blank"},
     kToProgram + std::vector<std::string>{"F8", "F8", "F10", "F2", "F10", "F10"}, "Radio Not Programmed", true},
    {"cable pulled while programming the board", Group::Service,
     {"--personality", "blank", "--fault-after", "13", "--fault", "drop-reply"},
     kToProgram + std::vector<std::string>{"F8", "F8", "F2", "F10", "F10"}, "Serial Bus Error", false},
    {"target cloned, F10 back", Group::Clone, {}, {"F8", "F2", "F10"}, "Press F2 to Complete Radio", true},
    {"Esc at the target prompt after a clone", Group::Clone, {}, {"F8", "F2", "Esc"}, "Press F2 to Complete Radio",
     true},
    {"target of another model refused", Group::Clone, {"--model", "2,16"}, {"F8", "F2", "F10"},
     "Model Number MISMATCH!", true},
    {"clone completion refused", Group::Clone, {}, {"F8", "F10", "F2", "F10"}, "Radio Not Programmed", true},
    {"cable pulled while cloning", Group::Clone, {"--fault-after", "17", "--fault", "drop-reply"},
     {"F8", "F2", "F10"}, "Serial Bus Error", false},
};

class WaysOut : public test::BusScreenTest, public ::testing::WithParamInterface<Way> {
 protected:
  void SetUp() override {
    test::BusScreenTest::SetUp();
    std::filesystem::create_directory(tmp.path("RADIO"));
    config().setPath(kPathRadio, "C:\\RADIO");
  }
  void keys(const std::vector<std::string>& script) {
    for (const std::string& k : script) {
      if (k == "Esc") term.keys.push_back(kKeyEsc);
      else if (k.size() <= 3 && k[0] == 'F') press({std::stoi(k.substr(1))});
      else type(k);
    }
  }
  // Requests of the transmitter command (opcode 0x4C) the radio received.
  std::size_t toggles() const {
    std::size_t n = 0;
    for (const std::string& line : sim->transcript()) {
      std::istringstream words(line);
      std::string rate, opcode;
      words >> rate >> opcode;
      n += opcode == "4C";
    }
    return n;
  }
  // The keyed bit as the radio reports it: 1 keyed, 0 not, -1 no answer.
  int keyedBit() {
    std::uint8_t status = 0;
    busopen();
    rdbyte(status, kStatusAt);
    const bool answered = busstate().busstatus == 0;
    busclose();
    return answered ? (status & kKeyedBit) != 0 : -1;
  }
};

TEST_P(WaysOut, LeaveTheRadioDekeyed) {
  const Way& way = GetParam();
  if (way.group == Group::Clone) {
    holdNewCodeplug(kSerial, "target.bin");
    ASSERT_FALSE(HasFatalFailure());
    std::vector<std::string> args = {"--codeplug", tmp.path("target.bin"), "--serial", "4810570002"};
    start(args + way.sim);
  } else {
    start(way.sim);
  }
  ASSERT_FALSE(HasFatalFailure());
  keys(way.keys);
  if (way.group == Group::Clone) ovl02::clonecodeplug();
  else ovl01::serviceentry(3);
  EXPECT_TRUE(term.keys.empty());
  EXPECT_TRUE(shown(way.seen));
  EXPECT_EQ(toggles(), 0u);  // the radio's transmitter was never turned over
  EXPECT_FALSE(radiostate().keyedByUs);
  EXPECT_EQ(shared().keyed, 0);
  if (way.answers) {
    EXPECT_EQ(keyedBit(), 0);
  }
  const std::size_t requests = sim->transcript().size();
  txkeyOffAtExit();  // the program's exit finds nothing to key off
  EXPECT_EQ(radiostate().txAtExit, 0);
  EXPECT_EQ(sim->transcript().size(), requests);
}

INSTANTIATE_TEST_SUITE_P(Table, WaysOut, ::testing::ValuesIn(kWays), [](const auto& info) {
  std::string name;
  for (const char* c = info.param.name; *c; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  return name;
});

}  // namespace
}  // namespace zd418
