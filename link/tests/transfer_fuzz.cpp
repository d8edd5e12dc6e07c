// Fuzz target of everything a radio can send the tool: a byte stream through the break-mark
// decoder, and notifications, breaks and timer ticks into the transfer engine during a read,
// a write or a password transfer. Invariants: the progress value stays within its maximum,
// the address on a block boundary, the blocks read whole and at most sixteen, and a decode
// only ever sees the complete 1024-byte image.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "link/serialport.h"
#include "link/transfer.h"
#include "tools/fuzz/fuzzdriver.h"

namespace {

class QuietHost : public q7::TransferHost {
 public:
  int lang = 0;
  bool unlocked = false;
  bool timer1 = false, timer2 = false, shown = false;
  bool portIsOpen() override { return true; }
  void writeToPort(std::span<const std::uint8_t>) override {}
  int language() override { return lang; }
  bool debugUnlocked() override { return unlocked; }
  std::string encodeImage() override { return std::string(1696, 'F'); }
  void decodeImage(const std::string& hex) override {
    if (hex.size() != 2048) std::abort();
  }
  void setTransferControlsEnabled(bool) override {}
  void enableBandFrameAndFocus() override {}
  void setStatusText(const std::string&) override {}
  void setStatusVisible(bool v) override { shown = v; }
  bool statusVisible() override { return shown; }
  void showProgress(int, int, int) override {}
  void setProgressValue(int v) override {
    if (v < 0 || v > q7::kProgressMax) std::abort();
  }
  void hideProgress() override {}
  void setTimer1Enabled(bool e) override { timer1 = e; }
  void setTimer2Enabled(bool e) override { timer2 = e; }
  int messageBox(const std::string&, int) override { return 1; }
};

void check(const q7::TransferState& s) {
  if (s.Addr % 0x10 != 0 || s.ProgressValue > q7::kProgressMax) std::abort();
  if (s.ReadHex.size() % 128 != 0 || s.ReadHex.size() > 2048) std::abort();
  if (s.RxHex.size() % 2 != 0) std::abort();
}

}  // namespace

// A whole read fits in this; longer inputs add nothing but time.
constexpr std::size_t kMaxInput = 1400;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  size = std::min(size, kMaxInput);
  std::vector<q7::LineEvent> events;
  q7::LineMarkDecoder marks;
  std::size_t markInput = std::min<std::size_t>(size, 512);
  marks.feed(std::span(data, markInput / 2), events);
  marks.feed(std::span(data + markInput / 2, markInput - markInput / 2), events);
  std::size_t dataBytes = 0;
  for (const auto& e : events) dataBytes += e.bytes.size();
  if (dataBytes > markInput) std::abort();

  QuietHost host;
  host.lang = data[0] & 3;
  host.unlocked = (data[0] & 4) != 0;
  q7::TransferEngine engine(host);
  switch ((data[0] >> 3) % 3) {
    case 0: engine.Form1_mnureadFre_Click(); break;
    case 1: engine.Form1_mnuwriteFre_Click(); break;
    default: engine.startPasswordTransfer(); break;
  }
  // After the mode byte: control byte c, then (c >> 2) + 1 received bytes when c % 4 is 3.
  // Once the transfer has ended only a little more is fed: the idle path is short.
  int idleSteps = 0;
  for (std::size_t i = 1; i < size && idleSteps < 64;) {
    if (!engine.transferRunning()) ++idleSteps;
    std::uint8_t c = data[i++];
    switch (c % 4) {
      case 0: engine.Form1_MSComm1_OnComm(q7::kCommEventBreak); break;
      case 1: if (host.timer1) engine.Form1_Timer1_Timer(); break;
      case 2: if (host.timer2) engine.Form1_Timer2_Timer(); break;
      default: {
        std::size_t n = std::min<std::size_t>((c >> 2) + 1, size - i);
        engine.Form1_MSComm1_OnComm(q7::kCommEventReceive, std::span(data + i, n));
        i += n;
      }
    }
    check(engine.state());
  }
  return 0;
}

// A whole read as the radio answers it, and the start of a write.
std::vector<std::string> fuzzSeeds() {
  auto chunk = [](std::string bytes) {
    return std::string(1, static_cast<char>(((bytes.size() - 1) << 2) | 3)) + bytes;
  };
  std::string read(1, '\0');
  read += chunk("\x06") + chunk(std::string("\x00TW731\x00\x00", 8)) + chunk("\x06");
  for (int a = 0x10; a < 0x410; a += 0x40) {
    std::string block = {'W', static_cast<char>(a >> 8), static_cast<char>(a & 0xFF), '@'};
    block += std::string(32, '\x5A');
    read += chunk(block) + chunk(std::string(32, '\xFF')) + chunk("\x06");
  }
  std::string write(1, '\x08');
  write += chunk("\x06") + chunk(std::string("\x00TW731\x00\x00", 8));
  for (int k = 0; k < 31; ++k) write += chunk("\x06");
  return {read, write, read + std::string(12, '\x01')};
}
