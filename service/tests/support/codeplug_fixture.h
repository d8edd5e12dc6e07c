// Shared ground for decoder tests: a model definition file with the codeplug test models on
// a temporary drive, a fake clock, an allocated working model, and ready descriptions of a
// small-memory codeplug and of a large-memory codeplug that holds every block.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "service/pc/clock.h"
#include "service/tests/support/recording_port.h"
#include "service/tests/support/codeplug_builder.h"
#include "service/tests/support/mdf_fixture.h"
#include "service/tests/support/temp_drive.h"

namespace zd418::test {

// Model code byte 1 of the extra models (code byte 2 is 0x10).
constexpr std::uint8_t kFullModel = 0x30;   // every block, large memory, class 4, 32 modes
constexpr std::uint8_t kNoMapModel = 0x31;  // scan with feature 8, large memory
constexpr std::uint8_t kManyModel = 0x32;   // large memory, 120 modes, class 2
constexpr std::uint8_t kShiftModel = 0xDD;  // receive 200 kHz lower, small memory, class 4
constexpr std::uint8_t kSmallModel = 0x01;  // small memory, class 2, 16 modes, no features
constexpr std::uint8_t kScanModel = 0x03;   // large memory with scan, class 4, 32 modes
constexpr std::uint8_t kBit4Model = 0x0F;   // feature bit 4, class 3
constexpr std::uint8_t kUhfCode = 0x41;     // band code of class 4
constexpr std::uint8_t kVhfCode = 0x44;     // band code of class 2

MdfFixture codeplugModels();
// A program for the group screens on `drive` as drive C: the codeplug test models, a working
// model and the screens bound, help doing nothing.
void screensOnDrive(const TempDrive& drive);

// Three modes: tone, inverted digital, carrier without transmit frequency.
CodeplugPlan smallPlan();
// Every block of the full model, with a marker in the first entry of each.
CodeplugPlan fullPlan();
BlockPlan* findBlock(CodeplugPlan& plan, CpBlock kind);

class CodeplugTest : public ::testing::Test {
 protected:
  CodeplugTest();
  std::uint16_t decode(const std::vector<std::uint8_t>& image);

  TempDrive tmp;
  FakeClock clock;
  RecordingPort port;  // what the decoder and encoder showed and asked
};

}  // namespace zd418::test
