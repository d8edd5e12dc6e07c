// The scripted terminal and the simulator fixture of the screen tests on the bus.
#include "service/tests/support/bussim_screen.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>

#include "service/bus/bus.h"
#include "service/bus/radio.h"
#include "service/codeplug/codeplug.h"
#include "service/codeplug/cpencode.h"
#include "service/codeplug/workmodel.h"
#include "service/overlays/ovl02_getsave/getsave.h"
#include "service/overlays/ovl02_getsave/screens.h"
#include "service/pc/platform.h"
#include "service/pc/settings.h"
#include "service/program/wiring.h"
#include "service/state/config.h"
#include "service/state/userport.h"
#include "service/tests/support/codeplug_fixture.h"
#include "service/tests/support/mdf_fixture.h"
#include "service/tests/support/screen_support.h"

namespace zd418::test {

// Runs the program's screens against a simulated radio with nobody at the keyboard. A test starts
// the simulator, queues its keys in the terminal script and then calls a screen, which takes those
// keys through readKey and leaves each picture in frames. Afterwards the test can search the
// frames, count transcript lines or read the radio back over the bus. SetUp points the shared
// platform state at the fixture's own objects, and start opens the port that the bus calls need.
std::vector<std::uint8_t> smallCodeplug(const std::string& serial) {
  CodeplugPlan plan = smallPlan();
  plan.serial = serial;
  return buildCodeplug(plan);
}

std::vector<std::uint8_t> receiverCodeplug(const std::string& serial) {
  CodeplugPlan plan = smallPlan();
  plan.serial = serial;
  // The whole entry is replaced: rx goes from 0x0E67 to 0x0E70, and fields not named here fall
  // back to ModePlan's defaults.
  plan.blocks[0].entries[0] = modeEntry({.number = 1, .rx = 0x0E70, .tx = 0x8B86});
  return buildCodeplug(plan);
}

void ScriptTerminal::show(const Video& v) {
  frames.push_back(v);
  if (onShow) onShow();
}

std::optional<KeyWord> ScriptTerminal::readKey(std::int64_t) {
  // The wait time is ignored: an empty script ends the input at once, so keys must be queued
  // before the screen asks for them.
  if (keys.empty()) return m_ended = true, std::nullopt;
  KeyWord k = keys.front();
  keys.pop_front();
  return k;
}

void BusScreenTest::SetUp() {
  colordefs();
  cfgdefaults();
  standardModels().write(tmp.path("ZD418.MDF"));
  platform().clock = &realClock;
  platform().terminal = &term;
  platform().settings.set(kSettingLatency, "200");
  bindscreens();  // the domain's pop-ups and messages on the screen, as in the program
}

void BusScreenTest::TearDown() {
  // sim is a member and outlives TearDown, so the port closes while its other end still exists.
  uartrest();
  binduserport(nullptr);
  if (HasFailure() && !term.frames.empty())
    for (int r = 1; r <= 25; ++r) std::printf("%s\n", rowBytes(term.frames.back(), r).c_str());
}

void BusScreenTest::start(const std::vector<std::string>& args) {
  sim = std::make_unique<BusSim>(TEST_BIN_DIR, args);
  ASSERT_FALSE(sim->path().empty());
  platform().settings.set("COM1", sim->path());
  ASSERT_FALSE(uartinit(kSlowBaud, kBusLineControl));
}

void BusScreenTest::startRadio(const std::string& file, const std::string& serial,
                               const std::vector<std::string>& more) {
  std::vector<std::string> args{"--codeplug", tmp.path(file), "--serial", serial};
  args.insert(args.end(), more.begin(), more.end());
  start(args);
}

void BusScreenTest::useFixtureModels() {
  codeplugModels().write(tmp.path("ZD418.MDF"));
  ASSERT_TRUE(memalloc());
}

void BusScreenTest::writeImage(const std::string& file, std::span<const std::uint8_t> image) {
  std::ofstream(tmp.path(file), std::ios::binary)
      .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
}

void BusScreenTest::press(std::initializer_list<int> fkeys) {
  for (int f : fkeys) term.keys.push_back(functionKey(f));
}

void BusScreenTest::type(const std::string& text) {
  for (char c : text) term.keys.push_back(charKey(static_cast<std::uint8_t>(c)));
  term.keys.push_back(kKeyEnter);
}

bool BusScreenTest::shown(const std::string& text) const {
  for (const Video& v : term.frames)
    for (int r = 1; r <= 25; ++r)
      if (rowBytes(v, r).find(text) != std::string::npos) return true;
  return false;
}

bool BusScreenTest::lastShows(const std::string& text) const {
  if (term.frames.empty()) return false;
  for (int r = 1; r <= 25; ++r)
    if (rowBytes(term.frames.back(), r).find(text) != std::string::npos) return true;
  return false;
}

std::size_t BusScreenTest::count(const std::string& part) const {
  std::size_t n = 0;
  // Asks for no minimum and so does not wait: a request just answered may not be logged yet.
  for (const auto& l : sim->transcript()) n += l.find(part) != std::string::npos;
  return n;
}

std::vector<std::uint8_t> BusScreenTest::readBack(std::size_t n) {
  std::vector<std::uint8_t> image(n);
  busopen();
  // Reads go in whole blocks of 128, so n must be a multiple of that: with n = 200 the second copy
  // would run to byte 256 of the image.
  for (std::size_t at = 0; at < n; at += 128) {
    rdcp(static_cast<std::uint16_t>(at), 128);
    EXPECT_EQ(busstate().busstatus, 0) << at;
    std::copy_n(busstate().busbuf.begin() + 7, 128, image.begin() + static_cast<long>(at));
  }
  busclose();
  return image;
}

void BusScreenTest::holdNewCodeplug(const std::string& serial, const std::string& file) {
  // cpencode takes no serial or model code as an argument, so they are set in the radio state
  // first.
  radiostate().code1 = 0x01, radiostate().code2 = 0x10, radiostate().keptSerial = serial;
  std::array<std::uint8_t, kCpSizeLarge> image{};
  // Starts nonzero so that an encoder that never sets it fails the check below.
  std::int16_t result = 7;
  cpencode(image, result, kEncodeNewBoard);
  ASSERT_EQ(result, 0);
  ASSERT_TRUE(ovl02::decodeheld(std::span<const std::uint8_t>(image.data(), kCpSizeSmall)));
  writeImage(file, std::span<const std::uint8_t>(image.data(), kCpSizeSmall));
}

}  // namespace zd418::test
