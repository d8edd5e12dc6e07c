// Test host of the transfer engine: records what the engine sends and does to the user
// interface, answers message boxes from a script, and gives a fixed image to write. The
// timers are flags: a test ticks them by hand, and only while they are enabled.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "link/transfer.h"

namespace q7test {

using Bytes = std::vector<std::uint8_t>;

struct ShownBox {
  std::string prompt;
  int style = 0;
};

class FakeHost : public q7::TransferHost {
 public:
  bool portOpen = true;
  int lang = 1;
  bool unlocked = false;
  std::string image;                  // what encodeImage returns
  std::vector<std::string> decoded;   // every decodeImage argument
  std::vector<Bytes> sent;            // every message written, in order
  bool controlsEnabled = true;
  int frameEnables = 0;
  std::string statusText = "initial";
  bool statusShown = false;
  bool progressShown = false;
  int progressValue = -1;
  int progressMin = -1;
  int progressMax = -1;
  bool timer1 = false;
  bool timer2 = false;
  std::vector<ShownBox> boxes;
  std::function<int(const ShownBox&)> answerBox;  // runs while the box is "open"
  std::function<void(const std::string&)> onDecode;
  std::function<void(const Bytes&)> onWrite;       // e.g. a real port
  std::vector<std::string> passwordsChanged;       // every passwordChanged argument

  bool portIsOpen() override { return portOpen; }
  void writeToPort(std::span<const std::uint8_t> bytes) override;
  int language() override { return lang; }
  bool debugUnlocked() override { return unlocked; }
  std::string encodeImage() override { return image; }
  void decodeImage(const std::string& hex) override;
  void setTransferControlsEnabled(bool enabled) override { controlsEnabled = enabled; }
  void enableBandFrameAndFocus() override { ++frameEnables; }
  void setStatusText(const std::string& text) override { statusText = text; }
  void setStatusVisible(bool visible) override { statusShown = visible; }
  bool statusVisible() override { return statusShown; }
  void showProgress(int minimum, int maximum, int value) override;
  void setProgressValue(int value) override { progressValue = value; }
  void hideProgress() override { progressShown = false; }
  void setTimer1Enabled(bool enabled) override { timer1 = enabled; }
  void setTimer2Enabled(bool enabled) override { timer2 = enabled; }
  int messageBox(const std::string& prompt, int style) override;
  void passwordChanged(const std::string& password) override {
    passwordsChanged.push_back(password);
  }

  // Ticks Timer1 n times, each only while it is enabled; returns the ticks delivered.
  int tickWatchdog(q7::TransferEngine& engine, int n);
  int tickBlink(q7::TransferEngine& engine, int n);
  // The messages sent whose first byte is `lead`.
  std::vector<Bytes> sentWith(std::uint8_t lead) const;
};

// 1696 hexadecimal characters whose every byte tells its offset apart.
std::string patternImageHex();

}  // namespace q7test
