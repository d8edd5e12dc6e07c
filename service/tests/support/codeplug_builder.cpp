// Test codeplug images from descriptions.
#include "service/tests/support/codeplug_builder.h"

#include <algorithm>
#include <stdexcept>

namespace zd418::test {
namespace {

// Lays out a codeplug image byte by byte and closes each part with a byte that brings its sum to 0
// modulo 256. Each block is first made in memory, then given an address, entered in a pointer and
// written. The extended block is written after the others because it holds some of their pointers,
// and the fixed sums come last because one of them covers the remaining pointers. The entry
// helpers at the end make the rows that block plans hold.
std::uint8_t negSum(const std::vector<std::uint8_t>& img, std::size_t start, std::size_t n) {
  unsigned sum = 0;
  for (std::size_t i = start; i < start + n; ++i) sum += img[i];
  // A remainder of 240 gives 16; a remainder of 0 gives 256, which the cast turns into 0.
  return static_cast<std::uint8_t>(256 - sum % 256);
}

// Stops a plan that does not fit with an exception instead of writing past the image.
void put(std::vector<std::uint8_t>& img, std::size_t at, std::uint8_t v) {
  if (at >= img.size()) throw std::runtime_error("codeplug builder: block beyond the image");
  img[at] = v;
}

// Words are stored high byte first.
void putWord(std::vector<std::uint8_t>& img, std::size_t at, std::uint16_t v) {
  put(img, at, static_cast<std::uint8_t>(v >> 8));
  put(img, at + 1, static_cast<std::uint8_t>(v));
}

// Writes a fixed block's checksum byte, off by one when bad.
void fixedSum(std::vector<std::uint8_t>& img, std::size_t start, std::size_t n, bool bad) {
  img[start + n] = static_cast<std::uint8_t>(negSum(img, start, n) + (bad ? 1 : 0));
}

std::uint8_t tagOf(CpBlock b) {
  switch (b) {
    case CpBlock::Extended: return 0x56;
    case CpBlock::Personality: return 0x2F;
    case CpBlock::Signalling: return 0x5A;
    case CpBlock::Scan: return 0x10;
    case CpBlock::Phone: return 0x40;
    case CpBlock::CallList: return 0x30;
    case CpBlock::Accessory: return 0x50;
    case CpBlock::Encode: return 0x57;
    case CpBlock::Decode: return 0x58;
    case CpBlock::Formats: return 0x59;
    case CpBlock::Display: return 0x5B;
  }
  return 0;
}

struct Shape {
  std::size_t header, entry, sumAt;
};
// The checksum is the last header byte in each shape, so sumAt is header - 1. These sizes must
// stay in step with builtSize.
Shape shapeOf(CpBlock b) {
  switch (b) {
    case CpBlock::Personality: return {3, 18, 2};
    case CpBlock::Signalling: return {3, 23, 2};
    case CpBlock::Scan: return {13, 0, 12};
    case CpBlock::Phone: return {5, 10, 4};
    case CpBlock::CallList: return {3, 12, 2};
    case CpBlock::Accessory: return {10, 2, 9};
    case CpBlock::Encode: return {3, 6, 2};
    case CpBlock::Decode: return {3, 10, 2};
    case CpBlock::Formats: return {3, 68, 2};
    default: return {3, 0, 2};  // length blocks
  }
}

// The block's bytes with tag, count and a zero checksum byte.
std::vector<std::uint8_t> blockBytes(const BlockPlan& b) {
  Shape s = shapeOf(b.kind);
  const bool lengthBlock = b.kind == CpBlock::Extended || b.kind == CpBlock::Display;
  std::vector<std::uint8_t> out(s.header, 0);
  // A scan block has no count, so its data starts at byte 1; length blocks have tag, length and
  // checksum in front, the others tag and count.
  std::size_t from = b.kind == CpBlock::Scan ? 1 : lengthBlock ? 3 : 2;
  for (std::size_t i = 0; i < b.extra.size(); ++i) {
    // Length blocks grow here, as their header shape covers only 3 bytes: 17 extra bytes make a
    // block of 20.
    if (from + i >= out.size()) out.resize(from + i + 1, 0);
    out[from + i] = b.extra[i];
  }
  for (const auto& e : b.entries) {
    std::vector<std::uint8_t> entry = e;
    // Pads a short entry with zeros and cuts a long one, so the entries stay evenly spaced.
    entry.resize(s.entry, 0);
    out.insert(out.end(), entry.begin(), entry.end());
  }
  out[0] = tagOf(b.kind);
  // Length blocks store their whole size in byte 1, the others their number of entries. Scan is
  // left out because its byte 1 is data.
  if (lengthBlock)
    out[1] = static_cast<std::uint8_t>(b.count.value_or(static_cast<int>(out.size())));
  else if (b.kind != CpBlock::Scan)
    out[1] = static_cast<std::uint8_t>(b.count.value_or(static_cast<int>(b.entries.size())));
  // Cleared after the extra bytes are in, because writeBlock adds up the whole block and relies on
  // a zero here.
  out[s.sumAt] = 0;
  return out;
}

// A raw pointer wins over the zero switch, and that over the shift. Only the pointer changes; the
// block is still written at its true address.
std::uint16_t pointerOf(const BlockPlan& b, std::uint16_t address) {
  if (b.pointer) return *b.pointer;
  if (b.zeroPointer) return 0;
  return static_cast<std::uint16_t>(address + b.pointerShift);
}

void writeBlock(std::vector<std::uint8_t>& img, std::size_t at, const BlockPlan& b,
                std::vector<std::uint8_t> bytes) {
  Shape s = shapeOf(b.kind);
  unsigned sum = 0;
  for (std::uint8_t v : bytes) sum += v;
  bytes[s.sumAt] = static_cast<std::uint8_t>(256 - sum % 256 + (b.badSum ? 1 : 0));
  for (std::size_t i = 0; i < bytes.size(); ++i) put(img, at + i, bytes[i]);
}

bool inExtended(CpBlock b) {
  return b == CpBlock::Encode || b == CpBlock::Decode || b == CpBlock::Formats;
}

}  // namespace

// Unless the plan gives a size, a large image has 2560 bytes and a small one 512. A serial number
// is cut at 10 characters, and a shorter one leaves zeros.
std::vector<std::uint8_t> buildCodeplug(const CodeplugPlan& plan) {
  std::vector<std::uint8_t> img(plan.size ? plan.size : (plan.large ? 2560 : 512), 0);
  for (std::size_t i = 0; i < 10 && i < plan.serial.size(); ++i)
    img[i] = static_cast<std::uint8_t>(plan.serial[i]);
  img[0x0A] = plan.helpValue, img[0x0B] = plan.code1, img[0x0C] = plan.code2;
  img[0x0D] = plan.version, img[0x0E] = plan.variant;
  img[0x0F] = plan.headerA, img[0x10] = plan.headerB;
  img[0x12] = plan.bandCode;
  // The filler stops short of 0x56 and, in the next loop, of 0x63, where the checksums of these
  // two blocks go.
  for (std::size_t i = 0x13; i < 0x56; ++i) img[i] = static_cast<std::uint8_t>(i * 3);
  for (std::size_t i = 0x57; i < 0x63; ++i) img[i] = static_cast<std::uint8_t>(i * 5);
  for (std::size_t i = 0; i < 4; ++i) img[0x64 + i] = plan.radioWideHead[i];
  for (std::size_t i = 0; i < 15; ++i) img[0x1F0 + i] = plan.svc[i];

  // The extended block sits at 0xB677; the others follow in order in their area.
  const BlockPlan* ext = nullptr;
  for (const BlockPlan& b : plan.blocks)
    if (b.kind == CpBlock::Extended) ext = &b;
  // Made before the other blocks since its length sets where they begin in a small image: with 20
  // bytes the first one is at 0xB677 + 20 = 0xB68B.
  std::vector<std::uint8_t> extBytes = ext ? blockBytes(*ext) : std::vector<std::uint8_t>{};
  std::uint16_t address = plan.large ? 0x7800 : static_cast<std::uint16_t>(0xB677 + extBytes.size());
  // Turns a radio address into an image offset: 0x7800 becomes 0x200 in a large image, and 0xB677
  // becomes 0x77 in a small one.
  auto offsetOf = [&](std::uint16_t a) -> std::size_t {
    return plan.large ? a - 0x7800 + 0x200 : a - 0xB600;
  };
  for (const BlockPlan& b : plan.blocks) {
    if (b.kind == CpBlock::Extended) continue;
    std::vector<std::uint8_t> bytes = blockBytes(b);
    std::uint16_t ptr = pointerOf(b, address);
    if (inExtended(b.kind)) {
      // These three kinds have their pointers inside the extended block, at bytes 5, 7 and 9, over
      // whatever the plan put there.
      std::size_t pos = b.kind == CpBlock::Encode ? 5 : b.kind == CpBlock::Decode ? 7 : 9;
      if (!ext) throw std::runtime_error("codeplug builder: sequences need an extended block");
      if (extBytes.size() < pos + 2) extBytes.resize(pos + 2, 0);  // beyond the block's length
      extBytes[pos] = static_cast<std::uint8_t>(ptr >> 8);
      extBytes[pos + 1] = static_cast<std::uint8_t>(ptr);
    } else {
      putWord(img, pointerOffset(b.kind), ptr);
    }
    writeBlock(img, offsetOf(address), b, bytes);
    address = static_cast<std::uint16_t>(address + bytes.size());
  }
  if (ext) {
    putWord(img, 0x68, pointerOf(*ext, 0xB677));
    // Bytes written past a short block's own length lie outside its checksum.
    std::size_t own = extBytes[1];
    // The length byte may come from the plan's count, so it is limited to the bytes at hand. If a
    // block of 4 bytes grew to 11 for a pointer at byte 9, 4 are summed and 7 follow unsummed.
    std::vector<std::uint8_t> inside(extBytes.begin(), extBytes.begin() + std::min(own, extBytes.size()));
    // The checksum sits at byte 2, so at least 3 bytes are needed.
    if (inside.size() < 3) inside.resize(3, 0);
    writeBlock(img, 0x77, *ext, inside);
    for (std::size_t i = inside.size(); i < extBytes.size(); ++i) put(img, 0x77 + i, extBytes[i]);
  }
  // Each checksum lies right behind its range, the last at 0x64 + 18 = 0x76. That range includes
  // the pointers at 0x68 to 0x75, so it can't be summed earlier.
  fixedSum(img, 0x00, 17, plan.badHeaderSum);
  fixedSum(img, 0x12, 68, plan.badParam1Sum);
  fixedSum(img, 0x57, 12, plan.badParam2Sum);
  fixedSum(img, 0x64, 18, plan.badRadioWideSum);
  return img;
}

// Gives the 18 bytes of a personality entry, words high byte first: an rx of 0x0E67 puts 0x0E in
// byte 1 and 0x67 in byte 2.
std::vector<std::uint8_t> modeEntry(const ModePlan& m) {
  return {m.number,
          static_cast<std::uint8_t>(m.rx >> 8), static_cast<std::uint8_t>(m.rx),
          static_cast<std::uint8_t>(m.tx >> 8), static_cast<std::uint8_t>(m.tx),
          static_cast<std::uint8_t>(m.rxCode >> 8), static_cast<std::uint8_t>(m.rxCode),
          static_cast<std::uint8_t>(m.txCode >> 8), static_cast<std::uint8_t>(m.txCode),
          m.squelch, m.options[0], m.options[1], m.options[2], m.rxsig, m.txsig, m.byte15,
          static_cast<std::uint8_t>(m.scanBits >> 8), static_cast<std::uint8_t>(m.scanBits)};
}

// The ID is written even when the flag is off, so an entry can hold an ID that it does not claim
// to carry.
std::vector<std::uint8_t> signallingEntry(std::uint8_t kind, bool carriesId, std::uint16_t id) {
  std::vector<std::uint8_t> e(23, 0);
  e[0] = kind;
  e[7] = carriesId ? 0x08 : 0x00;
  e[9] = static_cast<std::uint8_t>(id >> 8);
  e[10] = static_cast<std::uint8_t>(id);
  return e;
}

}  // namespace zd418::test
