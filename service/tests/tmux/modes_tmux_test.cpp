// MODE configuration end to end: the demo folder (model file, configuration, the simulator's
// codeplug of three VHF modes) with zd418 against the bus radio simulator in an 80 x 25 tmux
// pane. The codeplug is read, the first mode's receive frequency and tone and the second
// mode's digital code are edited with their refusals, the changed codeplug is warned about at
// exit, programmed into the simulated radio (whose transcript holds the written mode entry)
// and read back with the edits; the RADIO WIDE
// screen shows the model information of the radio read. The scan model's scan lists carry
// their marks, and the second-priority mode set on RADIO WIDE shows in a mode's list; on the
// accessory model the pins reset to the package's defaults are what programming writes.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "service/tests/support/host_files.h"
#include "service/tests/tmux/support/demo_run.h"

namespace zd418::test {
namespace {

using namespace std::chrono_literals;

constexpr auto kWait = 15000ms;

class ModesRun : public DemoTest {
 protected:
  ModesRun() : DemoTest("modes", kWait) {}

  // The demo with the simulator holding the fixture codeplug of a model (plain, scan,
  // accessory), at the main menu.
  void start(const std::string& model) { DemoTest::start({"ZD418_DEMO_MODEL=" + model}); }

  void keys(const std::vector<std::string>& k) { ASSERT_TRUE(m_tmux.sendKeys(k)); }
  bool has(const std::vector<std::string>& rows, const std::string& text) {
    for (const std::string& r : rows)
      if (r.find(text) != std::string::npos) return true;
    return false;
  }
  // Waits until text is shown and gone is not (a key read discards what was typed ahead, so
  // each key waits for the screen it leads to).
  void seeWithout(const std::string& text, const std::string& gone) {
    ASSERT_TRUE(m_tmux.waitFor([&](const auto& rows) { return has(rows, text) && !has(rows, gone); }, kWait))
        << text << " without " << gone << "\n" << m_tmux.lastCapture();
  }
  // READ through GET/SAVE, back at the main menu.
  void readRadio(const std::string& model = "ZD418-SMALL") {
    key("F3", "GET/SAVE CODEPLUG MENU");
    key("F2", "Decoding Codeplug Data.");
    seeWithout("Select Function Key", "Decoding Codeplug Data.");
    see(model);
    key("F10", "MAIN MENU");
  }
  // PROGRAM through GET/SAVE, back at the main menu.
  void programRadio() {
    key("F3", "GET/SAVE CODEPLUG MENU");
    key("F8", "Press F8 AGAIN To Program Radio.");
    key("F8", "Press F2 to Complete Radio");
    keys({"F2"});
    seeWithout("Select Function Key", "Press F2 to Complete Radio");
    key("F10", "MAIN MENU");
  }
  void toModes() {
    key("F4", "CHANGE/VIEW CODEPLUG MENU");
    key("F5", "MODE CONFIGURATION");
    see("Mode 001");
  }
};

TEST_F(ModesRun, EditsAreProgrammedAndReadBack) {
  start("plain");
  readRadio();
  toModes();
  see("154.4350");
  see("67.0");
  key("Tab", "Ex:  159.4200");  // Rx Frequency
  type("154.4380 ");
  key("Enter", "Invalid Channel Frequency");
  type("451.6500 ");
  key("Enter", "Value Outside Range For This Model.");
  type("154.43750");
  key("Enter", "Use UP / DOWN Arrows To Select Type.");  // on to Rx Squelch Type
  see("154.4375");
  key("Tab", "Enter XQ Frequency In Hz.");  // Rx Squelch Code
  type("7A   ");
  key("Enter", "192.8");
  key("F4", "Mode 002");
  key("Tab", "Ex:  159.4200");
  key("Tab", "Use UP / DOWN Arrows To Select Type.");
  key("Tab", "Enter DXQ Code.");
  type("036  ");
  key("Enter", "Not A Valid Code.");
  type("023  ");
  keys({"Enter"});
  seeWithout("Ex:  159.4200", "Not A Valid Code.");  // taken: on to the transmit frequency
  key("F10", "CHANGE/VIEW CODEPLUG MENU");
  key("F10", "MAIN MENU");
  key("F10", "Codeplug Modifications Have NOT Been");
  keys({"F2"});
  seeWithout("MAIN MENU", "Codeplug Modifications");

  programRadio();
  // The written mode 1 entry: its number, 154.4375 MHz received (0x8B86), the transmit
  // frequency as read and the 192.8 Hz receive tone (486000 / 192.8 = 2521, 0x09D9).
  EXPECT_NE(readFile(demo() / "bussim.log").find("018B868B8609D9"), std::string::npos);
  key("F10", "Press F10 to Exit to DOS or");  // programmed: no warning any more
  keys({"F2"});
  seeWithout("MAIN MENU", "Press F10 to Exit");

  readRadio();
  toModes();
  see("154.4375");
  see("192.8");
  key("F10", "CHANGE/VIEW CODEPLUG MENU");
  // RADIO WIDE: the model information of the radio read.
  key("F2", "RADIO WIDE CONFIGURATION");
  see("MODEL INFORMATION");
  see("4810572931");
  see("HIGH BAND");
  see("3/16");
  key("F10", "CHANGE/VIEW CODEPLUG MENU");
  key("F10", "MAIN MENU");
  quit();
}

// The scan model: mode 1 scans modes 1-3 (itself the first priority), mode 2 modes 2 and 3,
// no second-priority mode until RADIO WIDE sets mode 3, which every list then marks.
TEST_F(ModesRun, ScanListsCarryTheirMarksAndTheSecondPriorityMode) {
  start("scan");
  readRadio("ZD418-SCAN");
  toModes();
  key("F6", "MODE SLAVED SCAN LIST");
  see("MODE 001");
  see("01  01    Pri 1");
  see("02  02    N Pri");
  see("03  03    N Pri");
  key("F4", "MODE 002");
  see("02  02    Pri 1");
  see("03  03    N Pri");
  key("F10", "MODE CONFIGURATION");
  key("F10", "CHANGE/VIEW CODEPLUG MENU");
  key("F2", "RADIO WIDE CONFIGURATION");
  key("F7", "RADIO-WIDE SCAN OPTIONS");
  see("Priority 2 Mode...................00");
  type("03");
  keys({"Enter"});
  see("Priority 2 Mode...................03");
  key("F10", "RADIO WIDE CONFIGURATION");
  key("F10", "CHANGE/VIEW CODEPLUG MENU");
  key("F5", "MODE CONFIGURATION");
  key("F6", "MODE SLAVED SCAN LIST");
  see("MODE 001");
  see("03  03    Pri 2");
  see("02  02    N Pri");
  key("F10", "MODE CONFIGURATION");
  key("F10", "CHANGE/VIEW CODEPLUG MENU");
  key("F10", "MAIN MENU");
  quit("Codeplug Modifications Have NOT Been");  // the changed mode is warned about
}

// The accessory model: pins that match no package are reset to the first package's defaults
// and programmed.
TEST_F(ModesRun, AccessoryPinsResetToThePackageDefaultsAreProgrammed) {
  start("accessory");
  readRadio("ZD418-ACC");
  key("F4", "CHANGE/VIEW CODEPLUG MENU");
  key("F2", "RADIO WIDE CONFIGURATION");
  key("F9", "ACCESSORY CONNECTOR CONFIGURATION");
  see("Custom: ");
  see("Tx Audio Mute");
  key("F9", "Custom (non-default) programming");
  keys({"F2"});
  seeWithout("EXT Accessory: ", "Custom");
  see("Emergency Switch");
  key("F10", "RADIO WIDE CONFIGURATION");
  key("F10", "CHANGE/VIEW CODEPLUG MENU");
  key("F10", "MAIN MENU");
  programRadio();
  // The written pin pairs (flag byte, function number) of the first package's defaults: pin 1
  // 00/0, pin 2 60/1 (debounce, high), pins 3 and 4 00/0, pin 5 20/2 (debounce), pin 6 C0/1
  // (output, high); in front of them the block's header as read and the checksum byte 0xC3
  // that makes the block sum to 0 with them.
  EXPECT_NE(readFile(demo() / "bussim.log").find("A2A3A4A5060708C300006001000000002002C001"),
            std::string::npos);
  quit();
}

}  // namespace
}  // namespace zd418::test
