// The MODE and RADIO WIDE screens over a decoded codeplug, reached through the CHANGE/VIEW
// menu as a technician reaches them: the edits made on the screens are in the mode entries
// and the radio-wide block of the image the encoder builds afterwards, and the bytes no
// screen owns are those of the codeplug read.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "service/codeplug/cpencode.h"
#include "service/codeplug/workmodel.h"
#include "service/pc/headless_terminal.h"
#include "service/pc/platform.h"
#include "service/program/cvmenu.h"
#include "service/state/shared.h"
#include "service/tests/support/codeplug_fixture.h"
#include "service/ui/keybar.h"

namespace zd418 {
namespace {

constexpr std::size_t kModes = 0x77 + 3;  // the small model's personality entries
constexpr std::size_t kEntry = 18;

class ModeCodeplug : public test::CodeplugTest {
 protected:
  ModeCodeplug() { platform().terminal = &term; }
  void key(KeyWord k) {
    next = std::max(next, clock.nowMicros()) + 10000;
    term.pushKey(k, next);
  }
  void type(std::string_view s) {
    for (char c : s) key(charKey(static_cast<std::uint8_t>(c)));
  }
  // F10 out of the screen and out of CHANGE/VIEW, then the menu run on the keys scripted: every
  // key taken, the codeplug changed.
  void runChangeView() {
    key(functionKey(10));
    key(functionKey(10));
    cvmenu(3);
    EXPECT_EQ(term.keysLeft(), 0u);
    EXPECT_EQ(shared().cpstate, kCpChanged);
  }
  std::vector<std::uint8_t> encode() {
    std::vector<std::uint8_t> out(2560, 0);
    std::copy(image.begin(), image.end(), out.begin());
    std::int16_t result = -5;
    cpencode(out, result, 1);
    EXPECT_EQ(result, 0);
    out.resize(image.size());
    return out;
  }
  std::uint16_t word(const std::vector<std::uint8_t>& img, int mode, int at) {
    std::size_t o = kModes + kEntry * static_cast<std::size_t>(mode - 1) + static_cast<std::size_t>(at);
    return static_cast<std::uint16_t>(img[o] << 8 | img[o + 1]);
  }

  HeadlessTerminal term{clock};
  std::int64_t next = 0;
  std::vector<std::uint8_t> image = test::buildCodeplug(test::smallPlan());
};

TEST_F(ModeCodeplug, EditsReachTheEncodedModeEntries) {
  ASSERT_EQ(decode(image), 0);
  ASSERT_EQ(shared().cpstate, kCpHeld);
  const std::vector<std::uint8_t> before = encode();
  // CHANGE/VIEW F5: mode 1's receive frequency and tone, then mode 2's digital code.
  key(functionKey(5));
  key(kKeyTab);
  type("154.43750");
  key(kKeyTab);  // Rx Squelch Type
  key(kKeyTab);
  type("7A   ");
  key(kKeyEnter);
  key(functionKey(4));
  key(kKeyTab), key(kKeyTab), key(kKeyTab);
  type("754  ");
  key(kKeyEnter);
  runChangeView();

  const std::vector<std::uint8_t> after = encode();
  EXPECT_EQ(word(after, 1, 1), 0x8B86);  // 154.4375 MHz on the 6.25 kHz step
  EXPECT_EQ(word(after, 1, 5), 2521);    // 486000 / 192.8
  EXPECT_EQ(word(after, 2, 5), 0x1EC);   // DXQ 754
  // Everything else of the two modes and the third mode is as before.
  for (std::size_t i = 0; i < after.size(); ++i) {
    const std::size_t e = i >= kModes ? (i - kModes) % kEntry : 99;
    const bool edited = i >= kModes && i < kModes + 2 * kEntry &&
                        ((i < kModes + kEntry && (e == 1 || e == 2 || e == 5 || e == 6 || e == 10)) ||
                         (i >= kModes + kEntry && (e == 5 || e == 6)));
    const bool sums = i == kModes - 1;  // the personality block's checksum byte
    if (!edited && !sums) {
      EXPECT_EQ(after[i], before[i]) << "offset " << i;
    }
  }
}

TEST_F(ModeCodeplug, EmergencyAlarmReachesTheRadioWideBlock) {
  ASSERT_EQ(decode(image), 0);
  const std::vector<std::uint8_t> before = encode();
  // CHANGE/VIEW F2: the emergency alarm enabled, its revert mode typed as 2.
  key(functionKey(2));
  for (int i = 0; i < 5; ++i) key(kKeyTab);
  key(extendedKey(scan::kUp));
  key(kKeyTab);
  type("02");
  key(kKeyEnter);
  runChangeView();
  const std::vector<std::uint8_t> after = encode();
  EXPECT_EQ(after[0x65], 0x82);
  unsigned sum = 0;
  for (std::size_t i = 0x64; i <= 0x76; ++i) sum += after[i];
  EXPECT_EQ(sum % 256, 0u);  // the radio-wide block's checksum byte follows
  for (std::size_t i = 0; i < after.size(); ++i)
    if (i != 0x65 && i != 0x76) {
      EXPECT_EQ(after[i], before[i]) << "offset " << i;
    }
}

}  // namespace
}  // namespace zd418
