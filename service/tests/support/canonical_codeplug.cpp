// Canonical codeplugs for round trips, the fixture tool and end-to-end runs.
#include "service/tests/support/canonical_codeplug.h"

#include "service/codeplug/cpencode.h"

namespace zd418::test {

// Describes codeplugs block by block and turns them into images in the encoder's layout. A caller
// starts from canonicalHeader, adds block plans in the order they should lie in memory, and passes
// the plan to canonicalCodeplug. That builds the image and then writes the notice, whose place
// follows from the sizes builtSize gives. Those sizes must agree with the builder's, or the notice
// lands inside a block or leaves a gap.
CodeplugPlan canonicalHeader(std::uint8_t code1, bool large, std::uint8_t bandCode) {
  CodeplugPlan s;
  s.code1 = code1, s.large = large, s.bandCode = bandCode;
  s.version = large ? 3 : 2;
  for (std::size_t i = 0; i < s.svc.size(); ++i) s.svc[i] = static_cast<std::uint8_t>(0xC0 + i);
  return s;
}

BlockPlan canonicalVhfModes() {
  BlockPlan b{CpBlock::Personality};
  b.entries = {
      modeEntry({.number = 1, .rx = 0x0E67, .tx = 0x8B86, .rxCode = 7254, .txCode = 3627,
                 .squelch = 0x15, .options = {0x0A, 0, 3}}),
      modeEntry({.number = 12, .rx = 0x07A8, .tx = 0x0AF0, .rxCode = 0x13, .txCode = 0x1EC,
                 .squelch = 0x7A, .options = {0x05, 0, 0x3C}}),
      modeEntry({.number = 3, .rx = 0x0001, .tx = 0xFFFF, .squelch = 0x10}),
  };
  return b;
}

BlockPlan canonicalUhfScanModes() {
  BlockPlan b{CpBlock::Personality};
  // In scanBits mode 1 is bit 15: 0xE000 lists modes 1-3, 0x6000 lists modes 2 and 3, and the
  // third mode leaves it 0.
  b.entries = {
      modeEntry({.number = 1, .rx = 0x0DAE, .tx = 0x0DB0, .squelch = 0x30, .options = {0, 0, 60},
                 .scanBits = 0xE000}),
      modeEntry({.number = 2, .rx = 0x0C00, .tx = 0x8C00, .rxCode = 4860, .txCode = 2430,
                 .squelch = 0x65, .options = {0x08, 0, 2}, .scanBits = 0x6000}),
      modeEntry({.number = 3, .rx = 0x0001, .tx = 0xFFFF, .rxCode = 0x15, .txCode = 0x1EC,
                 .squelch = 0x3A}),
  };
  return b;
}

BlockPlan canonicalScanBlock() {
  BlockPlan b{CpBlock::Scan};
  // For a scan block extra begins at byte 1, so byte 4 is its fourth value, 0xFF.
  b.extra = {0x43, 0x36, 0x9C, 0xFF, 0x10, 0, 0, 0, 0, 0xFF, 0xFF};  // byte 4: no priority mode
  return b;
}

BlockPlan canonicalAccessoryBlock() {
  BlockPlan b{CpBlock::Accessory};
  b.extra = {0xA2, 0xA3, 0xA4, 0xA5, 0x06, 0x07, 0x08};
  b.entries = {{0x80, 9}, {0x40, 8}, {0x20, 7}, {0x80, 6}, {0x40, 5}, {0x20, 4}};
  return b;
}

BlockPlan canonicalUhfModes(std::uint8_t sigs, bool scan) {
  auto bits = [scan](std::uint16_t v) { return scan ? v : std::uint16_t{0}; };
  // The number also goes into the upper half of byte 15: sigs 2 gives sig 2 and six 0x20. Above 15
  // the cast would drop its top bits.
  const std::uint8_t sig = sigs ? sigs : 0, six = sigs ? static_cast<std::uint8_t>(sigs << 4) : 0;
  BlockPlan b{CpBlock::Personality};
  // With scan on, 0x3000 lists modes 3 and 4, and 0xB000 modes 1, 3 and 4; mode 2 has no list
  // either way.
  b.entries = {
      modeEntry({.number = 1, .rx = 0x0DAE, .tx = 0x0DB0, .squelch = 0x30, .options = {0, 0, 60},
                 .rxsig = sig, .txsig = sig, .byte15 = six, .scanBits = bits(0xE000)}),
      modeEntry({.number = 2, .rx = 0x8011, .tx = 0x0001, .rxCode = 0x13, .txCode = 0x13,
                 .squelch = 0x0A, .options = {0x02, 0, 1}}),
      modeEntry({.number = 3, .rx = 0x0C00, .tx = 0x8C00, .rxCode = 4860, .txCode = 2430,
                 .squelch = 0x65, .options = {0x08, 0, 2}, .scanBits = bits(0x3000)}),
      modeEntry({.number = 4, .rx = 0x0001, .tx = 0xFFFF, .rxCode = 0x15, .txCode = 0x1EC,
                 .squelch = 0x3A, .scanBits = bits(0xB000)}),
  };
  return b;
}

BlockPlan canonicalSignallingBlock() {
  BlockPlan b{CpBlock::Signalling};
  b.entries = {signallingEntry(0x2C, false, 0), signallingEntry(kSigVdt1200, true, 0x1234)};
  b.entries[0][5] = 0x99;
  return b;
}

BlockPlan canonicalPhoneBlock() {
  BlockPlan b{CpBlock::Phone};
  b.extra = {0x66, 0x00};
  b.entries = {{0x91, 1, 2, 3}, {0x92, 9, 9}};
  return b;
}

BlockPlan canonicalCallBlock(std::uint8_t sig) {
  BlockPlan b{CpBlock::CallList};
  b.entries = {{0xC1, 0, 0, sig, 5}, {0xC2, 7, 7, 0}};
  return b;
}

void putNotice(std::vector<std::uint8_t>& image, std::size_t offset) {
  // at() throws when the notice does not fit, instead of writing past the image.
  for (std::size_t i = 0; i < kCpNotice.size(); ++i)
    image.at(offset + i) = static_cast<std::uint8_t>(kCpNotice[i]);
}

std::size_t builtSize(const BlockPlan& b) {
  const std::size_t n = b.entries.size();
  // The fixed part covers byte 0, the count, the checksum and any further header bytes: three
  // modes take 18 * 3 + 3 = 57 bytes, six accessory pins 2 * 6 + 10 = 22.
  switch (b.kind) {
    case CpBlock::Personality: return 18 * n + 3;
    case CpBlock::Signalling: return 23 * n + 3;
    case CpBlock::Scan: return 13;
    case CpBlock::Phone: return 10 * n + 5;
    case CpBlock::CallList: return 12 * n + 3;
    case CpBlock::Accessory: return 2 * n + 10;
    case CpBlock::Encode: return 6 * n + 3;
    case CpBlock::Decode: return 10 * n + 3;
    case CpBlock::Formats: return 68 * n + 3;
    default: return 3 + b.extra.size();
  }
}

std::vector<std::uint8_t> canonicalCodeplug(const CodeplugPlan& plan, bool extendedFeature) {
  std::vector<std::uint8_t> img = buildCodeplug(plan);
  std::size_t ext = 0, blocks = 0;
  for (const BlockPlan& b : plan.blocks)
    (b.kind == CpBlock::Extended ? ext : blocks) += builtSize(b);
  // Blocks start at 0x200 in a large image, otherwise right behind the extended block: a small
  // plan with just one three-mode block gives 0x77 + 57 = 0xB0.
  putNotice(img, (plan.large ? 0x200 : 0x77 + ext) + blocks);
  if (plan.large && (ext || extendedFeature)) putNotice(img, 0x77 + ext);
  return img;
}

}  // namespace zd418::test
