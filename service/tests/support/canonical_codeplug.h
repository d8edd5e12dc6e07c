// Codeplugs in the form the encoder writes them, built by the test builder: the header of a
// model, three band-class-2 modes with the values the encoder gives them, and the fixed notice
// where the encoder puts it (behind the last block and, for a large model with the extended
// feature, behind the extended block). Decoding one and encoding it again gives its bytes.
// Needs no test framework, so the fixture tool builds from it too.
#pragma once
#include <cstdint>
#include <vector>

#include "service/tests/support/codeplug_builder.h"

namespace zd418::test {

// The header of a canonical codeplug: version 3 for large memory, 2 for small, the service
// bytes 0xC0 upward.
CodeplugPlan canonicalHeader(std::uint8_t code1, bool large, std::uint8_t bandCode);
// Band class 2: tones, a harmonic digital mode, a carrier mode without transmit frequency.
BlockPlan canonicalVhfModes();
// Band class 4 for the scan model: three modes whose scan lists are modes 1-3, modes 2 and 3,
// and none.
BlockPlan canonicalUhfScanModes();
// The scan block with no second-priority mode.
BlockPlan canonicalScanBlock();
// The accessory block with six pins that match no package's defaults.
BlockPlan canonicalAccessoryBlock();
// Band class 4, four modes: with scan, scan lists (priority mode 3); with sigs, signalling
// numbers up to sigs on mode 1.
BlockPlan canonicalUhfModes(std::uint8_t sigs, bool scan);
// Two signalling systems, the second a VDT-1200 system with unit ID 0x1234.
BlockPlan canonicalSignallingBlock();
// Two phone entries (their layout is not known: the bytes pass unchanged).
BlockPlan canonicalPhoneBlock();
// Two call list entries, the first on signalling system sig, the second on none.
BlockPlan canonicalCallBlock(std::uint8_t sig);
// Writes the fixed notice at an image offset.
void putNotice(std::vector<std::uint8_t>& image, std::size_t offset);
// Bytes of a block as the builder writes it.
std::size_t builtSize(const BlockPlan& b);
// The built image with the notices in place.
std::vector<std::uint8_t> canonicalCodeplug(const CodeplugPlan& plan, bool extendedFeature = false);

}  // namespace zd418::test
