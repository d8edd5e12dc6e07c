// Shared ground for screen tests against the bus radio simulator: a terminal that plays keys
// from a script at once and keeps every frame, and a fixture with the standard model file on a
// temporary drive, the real clock the serial link needs, the domain's pop-ups and messages on
// the screen as in the program, and the simulator on COM1 at the slow rate.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "service/pc/clock.h"
#include "service/pc/terminal.h"
#include "service/tests/support/bussim_process.h"
#include "service/tests/support/temp_drive.h"

namespace zd418::test {

// Keys from a script; the input ends when it runs out. A hook runs whenever the screen is
// brought up to date (before every wait), where a test can swap the radio or pull the cable.
class ScriptTerminal final : public Terminal {
 public:
  std::deque<KeyWord> keys;
  std::vector<Video> frames;
  std::function<void()> onShow;
  void show(const Video& v) override;
  void beep() override {}
  std::optional<KeyWord> readKey(std::int64_t) override;
  bool keyWaiting() override { return false; }
  bool inputEnded() const override { return m_ended; }

 private:
  bool m_ended = false;
};

// A codeplug of the small model (three modes) under the serial number; the repeater's
// RECEIVER radio differs from it in its first mode's receive frequency.
std::vector<std::uint8_t> smallCodeplug(const std::string& serial);
std::vector<std::uint8_t> receiverCodeplug(const std::string& serial);

class BusScreenTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // Closes the port and unbinds the screens; after a failure prints the last frame.
  void TearDown() override;
  // Starts the simulator with its options and opens COM1 on it.
  void start(const std::vector<std::string>& args);
  // The same with the simulator holding the drive's codeplug file under the serial number,
  // the other options after them.
  void startRadio(const std::string& file, const std::string& serial, const std::vector<std::string>& more = {});
  // The codeplug fixtures' models in the drive's model file, and the working model's memory.
  void useFixtureModels();
  // Writes the image to the drive's file.
  void writeImage(const std::string& file, std::span<const std::uint8_t> image);
  // Function keys F1-F10 by number, and a typed line ended with Enter.
  void press(std::initializer_list<int> fkeys);
  void type(const std::string& text);
  // True when some frame shown holds the text; lastShows: the last frame shown.
  bool shown(const std::string& text) const;
  bool lastShows(const std::string& text) const;
  // Transcript lines of the simulator that hold the text.
  std::size_t count(const std::string& part) const;
  // The radio's codeplug of n bytes, read back over the bus.
  std::vector<std::uint8_t> readBack(std::size_t n);
  // A new codeplug of the small model under the serial number, held as a read gives it (the
  // master of a clone), its image also in the drive's file for a simulator's --codeplug.
  void holdNewCodeplug(const std::string& serial, const std::string& file);

  TempDrive tmp;
  SystemClock realClock;
  ScriptTerminal term;
  std::unique_ptr<BusSim> sim;
};

}  // namespace zd418::test
