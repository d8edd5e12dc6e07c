// Builds codeplug images for tests from a small description, on its own rules rather than
// the program's encoder: the header and parameter blocks with their following checksum
// bytes, the radio-wide block with its seven pointers, and every pointer-located block laid
// out one after the other in the order given (from 0x7800 for large-memory models, behind the
// extended block at 0xB677 otherwise), each summing to 0. Switches per block corrupt its
// checksum, zero or move its pointer, or write a count other than the entries given.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "service/codeplug/codeplug.h"

namespace zd418::test {

struct BlockPlan {
  BlockPlan(CpBlock k = CpBlock::Personality) : kind(k) {}  // NOLINT: {CpBlock::Scan} reads well
  CpBlock kind;
  std::vector<std::vector<std::uint8_t>> entries;  // each padded to the entry size
  // Header bytes from byte 2 on that the block carries (phone: 2-3, accessory: 2-8, scan:
  // 1-11 from byte 1); for the extended block the whole block from byte 3 on.
  std::vector<std::uint8_t> extra;
  std::optional<int> count;            // byte 1 instead of the number of entries
  bool badSum = false;                 // checksum byte off by one
  bool zeroPointer = false;            // pointer written as 0
  int pointerShift = 0;                // pointer moved by this many bytes
  std::optional<std::uint16_t> pointer;  // raw pointer value instead of the block's address
};

struct CodeplugPlan {
  bool large = false;
  std::string serial = "1234567890";
  std::uint8_t helpValue = 7;
  std::uint8_t code1 = 0x01, code2 = 0x10;
  std::uint8_t version = 3;
  std::uint8_t variant = 0;
  std::uint8_t headerA = 0xA1, headerB = 0xB2;
  std::uint8_t bandCode = 0x44;
  std::array<std::uint8_t, 4> radioWideHead{0x11, 0x00, 0x33, 0x44};  // bytes 0x64-0x67
  std::vector<BlockPlan> blocks;  // the extended block first at 0xB677, others in this order
  bool badHeaderSum = false, badParam1Sum = false, badParam2Sum = false, badRadioWideSum = false;
  std::array<std::uint8_t, 15> svc{};
  std::size_t size = 0;  // 0: by the large-memory switch
};

std::vector<std::uint8_t> buildCodeplug(const CodeplugPlan& plan);

struct ModePlan {
  std::uint8_t number = 1;
  std::uint16_t rx = 0, tx = 0;          // frequency words
  std::uint16_t rxCode = 0, txCode = 0;  // code words
  std::uint8_t squelch = 0;
  std::array<std::uint8_t, 3> options{};
  std::uint8_t rxsig = 0, txsig = 0;
  std::uint8_t byte15 = 0;
  std::uint16_t scanBits = 0;  // bytes 16-17, mode 1 = bit 15
};
std::vector<std::uint8_t> modeEntry(const ModePlan& m);

// A 23-byte signalling entry of a kind, with the unit-ID flag and ID.
std::vector<std::uint8_t> signallingEntry(std::uint8_t kind, bool carriesId, std::uint16_t id);

}  // namespace zd418::test
