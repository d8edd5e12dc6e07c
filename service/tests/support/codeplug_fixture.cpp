// Decoder test ground.
#include "service/tests/support/codeplug_fixture.h"

#include "service/codeplug/cpdecode.h"
#include "service/codeplug/workmodel.h"
#include "service/overlays/ovl11_common/frame.h"
#include "service/pc/platform.h"
#include "service/program/wiring.h"

namespace zd418::test {

// Sets up the models, codeplug plans and program state that decoder tests work on. A test can
// alter smallPlan or fullPlan through findBlock, build an image from it and hand that to decode.
// CodeplugTest and screensOnDrive both write the model file to the drive before memalloc sets up
// the working model; the second also binds the screens.
MdfFixture codeplugModels() {
  MdfFixture f = standardModels();
  f.models.push_back({0x10, kFullModel, 2, "ZD418-FULL", 1, 1, 32, 40, 0xDC24});
  f.models.push_back({0x10, kNoMapModel, 2, "ZD418-NOMAP", 1, 1, 32, 40, 0x0504});
  f.models.push_back({0x10, kManyModel, 1, "ZD418-MANY", 0, 1, 120, 25, 0x0400});
  f.models.push_back({0x10, kShiftModel, 2, "ZD418-DD", 1, 1, 16, 40, 0x0000});
  return f;
}

CodeplugPlan smallPlan() {
  CodeplugPlan s;
  s.code1 = kSmallModel;
  s.bandCode = kVhfCode;
  for (std::size_t i = 0; i < s.svc.size(); ++i) s.svc[i] = static_cast<std::uint8_t>(0xC0 + i);
  BlockPlan modes{CpBlock::Personality};
  // The numbers 1, 12, 3 are out of order, so a mode's number differs from its position: the
  // second entry is mode 12.
  modes.entries = {
      modeEntry({.number = 1, .rx = 0x0E67, .tx = 0x8B86, .rxCode = 7254, .txCode = 3627,
                 .squelch = 0x05, .options = {0x1F, 2, 3}, .rxsig = 4, .txsig = 5, .byte15 = 0x6A}),
      modeEntry({.number = 12, .rx = 0x0001, .tx = 0x0002, .rxCode = 0x13, .txCode = 0x1FF,
                 .squelch = 0x1A}),
      modeEntry({.number = 3, .rx = 0x0003, .tx = 0xFFFF, .squelch = 0xFF}),
  };
  s.blocks = {modes};
  return s;
}

CodeplugPlan fullPlan() {
  CodeplugPlan s;
  s.large = true;
  s.code1 = kFullModel;
  s.bandCode = kUhfCode;
  s.serial = "ABCDEF12AB";
  BlockPlan ext{CpBlock::Extended};
  ext.extra.assign(17, 0xE0);  // 20 bytes; sub-pointers written by the builder
  BlockPlan modes{CpBlock::Personality};
  // 0xF000 sets bits 15 to 12, so each of the four modes scans modes 1-4.
  for (std::uint8_t i = 1; i <= 4; ++i)
    modes.entries.push_back(modeEntry({.number = i, .rx = i, .tx = i, .squelch = 0,
                                       .scanBits = static_cast<std::uint16_t>(0xF000)}));
  BlockPlan sig{CpBlock::Signalling};
  sig.entries = {signallingEntry(0x2C, false, 0), signallingEntry(kSigVdt1200, true, 0)};
  BlockPlan scan{CpBlock::Scan};
  // extra begins at byte 1, so byte 4 is the second 2; it stands for mode 3 because the priority
  // mode is stored counting from 0.
  scan.extra = {1, 2, 3, 2, 5};  // byte 4: priority mode 3
  BlockPlan phone{CpBlock::Phone};
  phone.extra = {0x66, 0x77};
  phone.entries = {{0x91, 1, 2}, {0x92}};
  BlockPlan calls{CpBlock::CallList};
  calls.entries = {{0xC1, 0, 0, 2}, {0xC2, 0, 0, 200}};  // the second names no system
  BlockPlan acc{CpBlock::Accessory};
  acc.extra = {0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8};
  acc.entries = {{0x11, 0x21}, {0x12, 0x22}, {0x13, 0x23}};
  BlockPlan enc{CpBlock::Encode}, dec{CpBlock::Decode}, fmt{CpBlock::Formats};
  enc.entries = {{0xE1, 1}};
  dec.entries = {{0xD1, 2}};
  fmt.entries = {{0xF1, 3}};
  s.blocks = {ext, modes, sig, scan, phone, calls, acc, enc, dec, fmt};
  return s;
}

// Gives the first block of the kind, or nullptr when the plan has none. The pointer goes into
// plan.blocks, so adding or removing blocks can leave it dangling.
BlockPlan* findBlock(CodeplugPlan& plan, CpBlock kind) {
  for (BlockPlan& b : plan.blocks)
    if (b.kind == kind) return &b;
  return nullptr;
}

CodeplugTest::CodeplugTest() {
  codeplugModels().write(tmp.path("ZD418.MDF"));
  platform().clock = &clock;
  port.bind();
  // ASSERT macros return from the function and cannot be used in a constructor; ADD_FAILURE
  // records the failure and goes on.
  if (!memalloc()) ADD_FAILURE() << "memalloc";
}

std::uint16_t CodeplugTest::decode(const std::vector<std::uint8_t>& image) {
  // A preset that shows up in the test when cpdecode leaves the result unset.
  std::uint16_t result = 0xEEEE;
  cpdecode(image, result);
  return result;
}

void screensOnDrive(const TempDrive& drive) {
  platform().drives.setDrive('C', drive.folder(), true);
  codeplugModels().write(drive.path("ZD418.MDF"));
  ASSERT_TRUE(memalloc());
  bindscreens();
  // Set after bindscreens so that it holds whatever that call binds; help requests then do
  // nothing.
  framestate().help = [](int, int) {};
}

}  // namespace zd418::test
