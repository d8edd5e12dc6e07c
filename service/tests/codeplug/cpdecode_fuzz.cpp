// Feeds random and mutated codeplug images of any length to the decoder, with a model file
// that knows a small and a large model with every block. Whatever the bytes, the decoder
// must not read outside the image or write outside the working model, its result must be
// one of its codes, and every count it leaves must fit its slots.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "service/codeplug/codeplug.h"
#include "service/codeplug/cpdecode.h"
#include "service/codeplug/workmodel.h"
#include "service/pc/clock.h"
#include "service/pc/platform.h"
#include "service/program/context.h"
#include "service/state/shared.h"
#include "service/tests/support/fuzz_support.h"
#include "tools/fuzz/fuzzdriver.h"

namespace {

using namespace zd418;

FakeClock g_clock;

void setUp() {
  test::fuzzCodeplugProgram(test::fuzzModels(0x0000, 0, 0), g_clock);
}

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "cpdecode invariant broken: %s\n", what);
  std::abort();
}

// Header and fixed blocks of a valid codeplug for a model, with its checksums.
std::vector<std::uint8_t> seedImage(bool large) {
  std::vector<std::uint8_t> img(large ? kCpSizeLarge : kCpSizeSmall, 0);
  for (int i = 0; i < 10; ++i) img[i] = static_cast<std::uint8_t>('0' + i);
  img[kOffCode1] = large ? 0x30 : 0x01, img[kOffCode2] = 0x10, img[kOffVersion] = 3;
  img[kOffBandCode] = large ? 0x41 : 0x44;
  std::uint16_t blocks = large ? 0x7800 : 0xB677;
  std::size_t at = *imageOffset(blocks, CpArea::Blocks, large);
  put16(img, pointerOffset(CpBlock::Personality), blocks);
  img[at] = 0x2F, img[at + 1] = 2;
  for (int m = 0; m < 2; ++m) {
    std::size_t e = at + 3 + 18 * m;
    img[e] = static_cast<std::uint8_t>(m + 1), img[e + 2] = 5, img[e + 4] = 9, img[e + 9] = 0x05;
    img[e + 5] = 0x1C, img[e + 6] = 0x56, img[e + 16] = 0xC0;
  }
  img[at + 2] = blocksum(img, at, 39);
  if (large) {
    std::size_t scan = at + 39;
    put16(img, pointerOffset(CpBlock::Scan), radioAddress(scan, CpArea::Blocks, true));
    put16(img, pointerOffset(CpBlock::Accessory), radioAddress(scan + 13, CpArea::Blocks, true));
    img[scan] = 0x10, img[scan + 4] = 0xFF, img[scan + 12] = blocksum(img, scan, 12);
    img[scan + 13] = 0x50, img[scan + 22] = blocksum(img, scan + 13, 10);
  }
  for (const FixedBlock& b : {kHeaderBlock, kParamBlock1, kParamBlock2, kRadioWideBlock})
    img[b.sumAt()] = blocksum(img, b.start, b.length);
  return img;
}

}  // namespace

std::vector<std::string> fuzzSeeds() {
  std::vector<std::string> seeds;
  for (bool large : {false, true}) {
    std::vector<std::uint8_t> img = seedImage(large);
    seeds.emplace_back(img.begin(), img.end());
  }
  return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  setUp();
  std::vector<std::uint8_t> image(data, data + size);  // exactly the bytes given
  std::uint16_t result = 0xFFFF;
  cpdecode(image, result);
  const CpModel& cp = cpmodel();
  const CpMain& m = *cp.cpmain;
  check(result == 0 || result == 21 || result == 52 || result == 53 || result == 56 || result == 58,
        "result code");
  check(shared().cpstate == (result == 0 ? kCpHeld : kCpNone), "codeplug state");
  check(m.modeCount <= kModeSlots && m.modeCount == m.modeCountCopy, "mode count");
  check(m.sigCount < kSignalSlots && m.phoneCount <= kPhoneSlots && m.callCount <= kCallSlots,
        "signalling, phone or call count");
  check(m.pinCount <= kPins && m.encodeCount <= kEncodeSlots && m.decodeCount <= kDecodeSlots &&
            m.formatCount <= kFormatSlots,
        "pin or sequence count");
  check(m.extrwLength <= kExtendedBytes, "extended length");
  return 0;
}
