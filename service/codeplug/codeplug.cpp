// Codeplug image layout, checksum and field encodings.
#include "service/codeplug/codeplug.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "service/modelfile/model.h"
#include "service/codeplug/squelch.h"

namespace zd418 {
namespace {

// Indexed by CpBlock.
constexpr std::array<BlockLayout, 11> kLayouts{{
    {0x56, 0, 0, 256, 2, 0, CpArea::Internal},   // extended radio-wide (byte 1 = length)
    {0x2F, 3, 18, 99, 2, 0, CpArea::Blocks},     // personality: 99 mode slots
    {0x5A, 3, 23, 31, 2, 0, CpArea::Blocks},     // signalling
    {0x10, 0, 0, 0, 12, 13, CpArea::Blocks},     // scan
    {0x40, 5, 10, 16, 4, 0, CpArea::Blocks},     // phone repertoire
    {0x30, 3, 12, 126, 2, 0, CpArea::Blocks},    // call list
    {0x50, 10, 2, 6, 9, 0, CpArea::Blocks},      // accessory I/O
    {0x57, 3, 6, 128, 2, 0, CpArea::Blocks},     // encode sequences
    {0x58, 3, 10, 32, 2, 0, CpArea::Blocks},     // decode sequences
    {0x59, 3, 68, 2, 2, 0, CpArea::Blocks},      // user formats
    {0x5B, 0, 0, 33, 2, 0, CpArea::Internal},    // radio display (byte 1 = length)
}};

// Relies on the CpBlock enumerators starting at 0 without gaps, in the order of the kLayouts rows;
// a new block needs the same position in both.
std::size_t index(CpBlock block) { return static_cast<std::size_t>(block); }

}  // namespace

// Only the lower bound is checked, so compare the result with the image size before indexing. A
// large-memory block at 0x7812 gives 0x212; internal address 0xB677 gives 0x77.
std::optional<std::size_t> imageOffset(std::uint16_t address, CpArea area, bool largeMemory) {
  if (area == CpArea::Blocks && largeMemory) {
    if (address < kExternalBase) return std::nullopt;
    return address - kExternalBase + kExternalOffset;
  }
  if (address < kInternalBase) return std::nullopt;
  return address - kInternalBase;
}

// Inverse of imageOffset for the same area and memory flag. For external blocks the offset must be
// at least 0x200; a smaller one gives an address that imageOffset rejects.
std::uint16_t radioAddress(std::size_t offset, CpArea area, bool largeMemory) {
  if (area == CpArea::Blocks && largeMemory)
    return static_cast<std::uint16_t>(offset - kExternalOffset + kExternalBase);
  return static_cast<std::uint16_t>(offset + kInternalBase);
}

const BlockLayout& blockLayout(CpBlock block) { return kLayouts[index(block)]; }

std::size_t blockLength(CpBlock block, std::size_t n) {
  const BlockLayout& l = blockLayout(block);
  // The scan block also has entry size 0, so its fixed length must be tested first, or n would be
  // returned for it. Two personality entries give 3 + 18 * 2 = 39.
  if (l.fixedLength) return l.fixedLength;
  if (l.entry == 0) return n;
  return l.header + l.entry * n;
}

std::size_t entryOffset(CpBlock block, std::size_t i) {
  const BlockLayout& l = blockLayout(block);
  return l.header + l.entry * (i - 1);
}

std::size_t pointerOffset(CpBlock block) {
  switch (block) {
    case CpBlock::Extended: return 0x68;
    case CpBlock::Personality: return 0x6A;
    case CpBlock::Signalling: return 0x6C;
    case CpBlock::Scan: return 0x6E;
    case CpBlock::Phone: return 0x70;
    case CpBlock::CallList: return 0x72;
    case CpBlock::Accessory: return 0x74;
    default: return 0;  // found through the extended block
  }
}

std::size_t extendedPointerPos(CpBlock block) {
  switch (block) {
    case CpBlock::Encode: return 5;
    case CpBlock::Decode: return 7;
    case CpBlock::Formats: return 9;
    case CpBlock::Display: return 13;
    default: return 0;  // found through the radio-wide block
  }
}

// Reads at and at + 1 without a bounds check; the caller guarantees both bytes.
std::uint16_t get16(std::span<const std::uint8_t> image, std::size_t at) {
  return static_cast<std::uint16_t>(image[at] << 8 | image[at + 1]);
}

void put16(std::span<std::uint8_t> image, std::size_t at, std::uint16_t value) {
  image[at] = static_cast<std::uint8_t>(value >> 8);
  image[at + 1] = static_cast<std::uint8_t>(value);
}

// Bytes 0x01 and 0x02 give 0xFD, which brings the sum back to 0. Where the checksum byte lies
// inside the summed range, it must be 0 during the calculation, or its old value enters the
// result.
std::uint8_t blocksum(std::span<const std::uint8_t> image, std::size_t start, std::size_t length) {
  unsigned sum = 0;
  for (std::size_t i = start; i < start + length; ++i) sum += image[i];
  return static_cast<std::uint8_t>((0u - sum) & 0xFF);
}

void blocksum(const std::array<std::uint8_t, kSumBufferSize>& buffer, std::size_t length,
              std::uint8_t& out) {
  out = blocksum(std::span<const std::uint8_t>(buffer), 0, std::min(length, buffer.size()));
}

// Each step has its own origin, a whole multiple of that step, so step625 must match the value
// given to freqStepHz. Classes 0 to 3, 9 and 10 use one origin whatever the flag.
std::int64_t freqOriginHz(int bandClass, std::uint8_t code1, bool variant, bool step625) {
  auto pick = [step625](std::int64_t five, std::int64_t six) { return step625 ? six : five; };
  switch (bandClass) {
    case 0: case 1: case 2: case 3: return 136000000;
    case 4:
      if (code1 >= 0xD1 && code1 <= 0xDC) return pick(384810000, 384968750);
      return pick(402590000, 402431250);
    case 5: return variant ? pick(288290000, 288131250) : pick(402590000, 402431250);
    case 6: return variant ? pick(275590000, 275431250) : pick(402590000, 402431250);
    case 7: return variant ? pick(262890000, 262731250) : pick(402590000, 402431250);
    case 9: case 10: return 804862500;
    default: return 0;  // classes 11-14 count from 0; no other class occurs
  }
}

std::uint32_t freqStepHz(int bandClass, bool step625) {
  if (bandClass == 9 || bandClass == 10) return 12500;
  return step625 ? 6250 : 5000;
}

// In class 2, word 820 gives 820 * 5 kHz + 136 MHz = 140100 kHz. The 200 kHz receive shift is not
// applied here.
double freqKHz(std::uint16_t word, int bandClass, std::uint8_t code1, bool variant) {
  // Must come before the flag is split off: 0xFFFF also has the step bit set and would pass as
  // channel 0x7FFF.
  if (word == kNoFrequency) return 0.0;
  bool step625 = (word & kStep625Flag) != 0;
  double n = word & 0x7FFF;
  double stepKHz = freqStepHz(bandClass, step625) / 1000.0;
  double originMHz = static_cast<double>(freqOriginHz(bandClass, code1, variant, step625)) / 1e6;
  return ((n * stepKHz) / 1000.0 + originMHz) * 1000.0;
}

bool rxShift(std::uint8_t code1) { return code1 == 0xDD || code1 == 0xDE; }

// Without this, 0xFF would decode as an invalid squelch in both directions; as 0 it means carrier.
std::uint8_t squelchByte(std::uint8_t raw) { return raw == 0xFF ? 0 : raw; }

// Bits 0-1 choose the kind and bit 4 the polarity, which counts only for digital codes: 0x02 is
// digital, 0x12 inverted.
std::uint8_t txSquelchType(std::uint8_t squelch) {
  switch (squelch & 0x03) {
    case 0: return kSqCarrier;
    case 1: return kSqTone;
    case 2: return (squelch & 0x10) ? kSqInverted : kSqDigital;
    default: return kSqInvalid;
  }
}

bool polarityClearIsNormal(int bandClass) {
  switch (bandClass) {
    case 4: case 5: case 6: case 7: case 9: case 10: return true;
    default: return false;
  }
}

std::uint8_t rxSquelchType(std::uint8_t squelch, int bandClass) {
  switch ((squelch >> 2) & 0x03) {
    case 0: return kSqCarrier;
    case 1: return kSqTone;
    case 2: {
      bool set = (squelch & 0x20) != 0;
      // The meaning of bit 5 flips with the band class: 0x28 is inverted in class 5, where a clear
      // bit is normal, but digital in class 2.
      return set == polarityClearIsNormal(bandClass) ? kSqInverted : kSqDigital;
    }
    default: return kSqInvalid;
  }
}

namespace {

// The tone of a period count in tenths of a hertz, moved to a neighbouring standard tone
// when it is 0.1 Hz off one; nothing when it does not fit.
std::optional<long> toneTenths(std::uint16_t word, bool receive) {
  if (word == 0) return 0;
  // The factor 10 turns hertz into tenths: a receive word of 4860 gives 4860000 / 4860 = 1000, or
  // 100.0 Hz. Word 0 has already returned, so the division is defined.
  double d = 10.0 * (receive ? kRxToneK : kTxToneK) / word;
  if (std::fabs(d) > 32767.0) return std::nullopt;
  long t = std::lround(std::nearbyint(d));
  std::string code;
  // The exact value is tried first, then one tenth below, then one above, so a standard tone is
  // never moved. Only toneconv's success counts; its text is dropped. Without a match the computed
  // value stands.
  for (long candidate : {t, t - 1, t + 1})
    if (toneconv(code, static_cast<int>(candidate))) return candidate;
  return t;
}

}  // namespace

// Carrier and invalid squelch both give "0000", so the text alone cannot tell them apart; an
// unknown type gives "9999".
std::string codeText(std::uint8_t type, std::uint16_t word, bool receive) {
  char text[24];
  switch (type) {
    case kSqCarrier: case kSqInvalid: return kNoCode;
    case kSqTone: {
      std::optional<long> t = toneTenths(word, receive);
      if (!t || *t > 9999) return kInvalidCode;  // four characters at most
      std::snprintf(text, sizeof text, "%4ld", *t);
      return text;
    }
    case kSqDigital: case kSqInverted:
      // The low nine bits become three octal digits, and the trailing blank fills the fourth
      // place: word 0x13 gives "023 ".
      std::snprintf(text, sizeof text, "%03o ", word & 0x1FFu);
      return text;
    default: return kInvalidCode;
  }
}

namespace {

std::optional<unsigned> hexValue(const std::string& s) {
  unsigned v = 0;
  for (char c : s) {
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else return std::nullopt;
    v = v * 16 + static_cast<unsigned>(digit);
  }
  return v;
}

}  // namespace

void vdtiddefault(std::span<std::uint8_t> entry, const std::string& serial) {
  if (entry.size() < kSigUnitIdPos + 2) return;
  if (entry[kSigKindPos] != kSigVdt1200 || !(entry[kSigFlagsPos] & kSigUnitIdBit)) return;
  if (get16(entry, kSigUnitIdPos) != 0) return;
  std::uint16_t id = kDefaultUnitId;
  // The length test keeps substr from throwing on a short serial. A serial ending in "0456" gives
  // 0x0456; "0000", "FFFF" or a non-hexadecimal character leaves the default.
  if (serial.size() >= kSerialLength) {
    std::optional<unsigned> v = hexValue(serial.substr(6, 4));
    if (v && *v >= 1 && *v <= 0xDEEE) id = static_cast<std::uint16_t>(*v);
  }
  put16(entry, kSigUnitIdPos, id);
}

// Writes only the slots of set bits, each with its own mode number, and leaves the others as they
// were, so the caller clears the list first. Bytes 0xA0 and 0x01 with ten modes set slots 1 and 3;
// mode 16 is dropped.
void scanBitmapToList(std::uint8_t first, std::uint8_t second, int modeCount,
                      std::array<std::uint16_t, 17>& list) {
  const std::uint8_t bytes[2] = {first, second};
  int m = 0;
  for (std::uint8_t b : bytes)
    for (int bit = 7; bit >= 0; --bit) {
      ++m;
      if ((b >> bit & 1) && m <= modeCount) list[m] = static_cast<std::uint16_t>(m);
    }
}

std::array<bool, 8> unpackBits(std::uint8_t byte) {
  std::array<bool, 8> flags{};
  for (int k = 0; k < 8; ++k) flags[k] = (byte >> k & 1) != 0;
  return flags;
}

void setBit(std::uint8_t& byte, int k) { byte = static_cast<std::uint8_t>(byte | (1u << k)); }
void clearBit(std::uint8_t& byte, int k) { byte = static_cast<std::uint8_t>(byte & ~(1u << k)); }

// Numbers outside the image are ignored. For n = 10 the byte is start + 1 and the bit is 7 - 1 =
// 6, the reverse of the bit order in unpackBits.
void setArrayBit(std::span<std::uint8_t> image, std::size_t start, int n) {
  if (n < 1) return;
  std::size_t at = start + static_cast<std::size_t>(n - 1) / 8;
  if (at < image.size()) setBit(image[at], 7 - (n - 1) % 8);
}

}  // namespace zd418
