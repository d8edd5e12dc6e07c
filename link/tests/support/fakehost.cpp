// Recording host of the transfer engine.
#include "link/tests/support/fakehost.h"

#include "link/tests/support/imagefixtures.h"

namespace q7test {

// Stores each write, image text and box before running the test's optional callback, so a callback
// already sees its own event recorded. The tick helpers drive the engine's timer handlers by hand.
void FakeHost::writeToPort(std::span<const std::uint8_t> bytes) {
  sent.emplace_back(bytes.begin(), bytes.end());
  if (onWrite) onWrite(sent.back());
}

void FakeHost::decodeImage(const std::string& hex) {
  decoded.push_back(hex);
  if (onDecode) onDecode(hex);
}

void FakeHost::showProgress(int minimum, int maximum, int value) {
  progressShown = true;
  progressMin = minimum;
  progressMax = maximum;
  progressValue = value;
}

int FakeHost::messageBox(const std::string& prompt, int style) {
  boxes.push_back({prompt, style});
  // Without a script the answer is 1.
  return answerBox ? answerBox(boxes.back()) : 1;
}

int FakeHost::tickWatchdog(q7::TransferEngine& engine, int n) {
  int done = 0;
  // The flag is read again before each tick, because the handler may switch its own timer off.
  for (; done < n && timer1; ++done) engine.Form1_Timer1_Timer();
  return done;
}

int FakeHost::tickBlink(q7::TransferEngine& engine, int n) {
  int done = 0;
  for (; done < n && timer2; ++done) engine.Form1_Timer2_Timer();
  return done;
}

std::vector<Bytes> FakeHost::sentWith(std::uint8_t lead) const {
  std::vector<Bytes> out;
  for (const Bytes& b : sent) {
    if (!b.empty() && b[0] == lead) out.push_back(b);
  }
  return out;
}

std::string patternImageHex() {
  Bytes b(848);
  // 13 is odd, so no value repeats within 256 bytes; i / 256 shifts the next block, giving 1 at
  // offset 0 and 2 at offset 256.
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 13 + i / 256 + 1);
  b[0x1B0] = 0xFF;  // marks and line-control bytes travel like any other
  b[0x1B1] = 0x11;
  b[0x1B2] = 0x13;
  b[0x1B3] = 0x0A;
  return q7::test::hexOf(b);
}

}  // namespace q7test
