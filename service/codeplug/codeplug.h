// The codeplug image: the radio's configuration memory as one byte array. Its size follows
// the model's large-memory feature; offsets 0x000-0x1FF are the radio's internal window
// (0xB600-0xB7FF), offsets from 0x200 its external memory (0x7800-0x7FFF). Four fixed blocks
// at the start are each followed by a checksum byte; the radio-wide block holds seven
// pointers (radio addresses) to the other blocks, which carry their checksum byte inside
// their header and sum to 0 as a whole. Here are the layout constants the decoder and the
// encoder share, the address map, the checksum, and the field encodings: frequency words,
// squelch kinds, code texts, unit IDs and scan bitmaps.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "service/modelfile/model.h"

namespace zd418 {

// Size (kCpSizeLarge, kCpSizeSmall and cpsize(model) of modelfile/model.h) and address map.
constexpr std::uint16_t kInternalBase = 0xB600;  // radio address of image offset 0
constexpr std::uint16_t kExternalBase = 0x7800;  // radio address of image offset 0x200
constexpr std::size_t kExternalOffset = 0x200;

// Which memory area a block lies in: the internal window, or the area of the pointer-located
// blocks (external for large-memory models, internal otherwise).
enum class CpArea { Internal, Blocks };
// Image offset of a radio address, or nothing when the address lies below the area's base.
std::optional<std::size_t> imageOffset(std::uint16_t address, CpArea area, bool largeMemory);
// Radio address of an image offset in the given area.
std::uint16_t radioAddress(std::size_t offset, CpArea area, bool largeMemory);

// Fixed blocks: the checksum byte follows each.
struct FixedBlock {
  std::size_t start;
  std::size_t length;
  std::size_t sumAt() const { return start + length; }
};
constexpr FixedBlock kHeaderBlock{0x000, 17};
constexpr FixedBlock kParamBlock1{0x012, 68};
constexpr FixedBlock kParamBlock2{0x057, 12};
constexpr FixedBlock kRadioWideBlock{0x064, 18};

// Header and fixed-area offsets.
constexpr std::size_t kOffSerial = 0x00;
constexpr std::size_t kSerialLength = 10;
constexpr std::size_t kOffHelpValue = 0x0A;
constexpr std::size_t kOffCode1 = 0x0B;
constexpr std::size_t kOffCode2 = 0x0C;
constexpr std::size_t kOffVersion = 0x0D;
constexpr std::size_t kOffVariant = 0x0E;
constexpr std::size_t kOffHeaderA = 0x0F;
constexpr std::size_t kOffHeaderB = 0x10;
constexpr std::size_t kOffBandCode = 0x12;
constexpr std::size_t kParamsStart = 0x12;   // both parameter blocks with their checksums
constexpr std::size_t kParamsLength = 82;
constexpr std::size_t kRadioWideStart = 0x64;  // the radio-wide block with its checksum
constexpr std::size_t kRadioWideLength = 19;
constexpr std::size_t kOffEmergency = 0x65;
constexpr std::size_t kSvcStart = 0x1F0;
constexpr std::size_t kSvcLength = 15;
constexpr std::uint16_t kExtendedAddress = 0xB677;  // right behind the radio-wide block

// The blocks found through pointers.
enum class CpBlock {
  Extended, Personality, Signalling, Scan, Phone, CallList, Accessory,
  Encode, Decode, Formats, Display,
};

// Header layout of a pointer-located block. Byte 0 is the tag, byte 1 the entry count (the
// length in bytes for the extended radio-wide and display blocks).
struct BlockLayout {
  std::uint8_t tag;
  std::size_t header;      // header bytes before the first entry
  std::size_t entry;       // bytes per entry; 0 for blocks without entries
  std::size_t maxEntries;  // working-model slots (for the length blocks, the most bytes)
  std::size_t sumAt;       // position of the checksum byte
  std::size_t fixedLength; // scan block: 13; 0 otherwise
  CpArea area;
};
const BlockLayout& blockLayout(CpBlock block);
// Bytes of a block with n entries (n is the length itself for the length blocks).
std::size_t blockLength(CpBlock block, std::size_t n);
// Where entry i (from 1) of a block starts: behind its header, the entries back to back.
std::size_t entryOffset(CpBlock block, std::size_t i);

// Offsets of the radio-wide block's seven pointers and the extended block's four.
std::size_t pointerOffset(CpBlock block);        // 0x68..0x74 for the radio-wide pointers
std::size_t extendedPointerPos(CpBlock block);   // 5, 7, 9, 13 inside the extended block
constexpr std::size_t kScanPrioPos = 4;          // scan block: second-priority mode - 1

// Numbers of more than one byte are stored high byte first.
std::uint16_t get16(std::span<const std::uint8_t> image, std::size_t at);
void put16(std::span<std::uint8_t> image, std::size_t at, std::uint16_t value);

// Two's complement of the byte sum of image[start .. start + length - 1], 8 bits.
std::uint8_t blocksum(std::span<const std::uint8_t> image, std::size_t start, std::size_t length);
// The same checksum over the first length bytes (at most 301) of a program buffer.
constexpr std::size_t kSumBufferSize = 301;
void blocksum(const std::array<std::uint8_t, kSumBufferSize>& buffer, std::size_t length,
              std::uint8_t& out);

// Frequency words. The origin (Hz) depends on the codeplug's band class, model code byte 1,
// the variant flag and the step (6.25 kHz when step625, else 5 kHz; 12.5 kHz for classes 9
// and 10).
std::int64_t freqOriginHz(int bandClass, std::uint8_t code1, bool variant, bool step625);
// Channel step in Hz of a band class: 12500 for classes 9 and 10, else 5000 or 6250.
std::uint32_t freqStepHz(int bandClass, bool step625);
constexpr std::uint16_t kNoFrequency = 0xFFFF;
constexpr std::uint16_t kStep625Flag = 0x8000;
// The frequency of a word in kHz; 0 for no frequency. Receive frequencies of models with code
// byte 1 0xDD or 0xDE are 200 kHz lower (rxShift).
double freqKHz(std::uint16_t word, int bandClass, std::uint8_t code1, bool variant);
bool rxShift(std::uint8_t code1);
constexpr double kRxShiftKHz = 200.0;

// Squelch types kept in the working model.
enum SquelchType : std::uint8_t {
  kSqInvalid = 0, kSqDigital = 1, kSqInverted = 2, kSqTone = 3, kSqCarrier = 4,
};
// The squelch byte 0xFF counts as 0.
std::uint8_t squelchByte(std::uint8_t raw);
std::uint8_t txSquelchType(std::uint8_t squelch);
std::uint8_t rxSquelchType(std::uint8_t squelch, int bandClass);
// Band classes whose receive code polarity bit is clear for the normal code.
bool polarityClearIsNormal(int bandClass);

// Tone period constants: the receive and transmit code words count periods of these.
constexpr int kRxToneK = 486000;
constexpr int kTxToneK = 243000;
constexpr const char* kInvalidCode = "9999";
constexpr const char* kNoCode = "0000";
// The four-character code text of a squelch type and code word.
std::string codeText(std::uint8_t type, std::uint16_t word, bool receive);

// Signalling entries.
constexpr std::size_t kSigKindPos = 0;
constexpr std::size_t kSigFlagsPos = 7;
constexpr std::uint8_t kSigUnitIdBit = 0x08;
constexpr std::size_t kSigUnitIdPos = 9;
constexpr std::uint8_t kSigVdt1200 = 0x2E;
constexpr std::uint16_t kDefaultUnitId = 0x1301;
constexpr std::size_t kCallSigPos = 3;  // call entry: number of its signalling entry
// A VDT-1200 entry that carries a unit ID of 0 gets the last four characters of the serial
// number read as hexadecimal (1 to 0xDEEE), else 0x1301.
void vdtiddefault(std::span<std::uint8_t> entry, const std::string& serial);

// Scan membership: bit 7 of the first byte is mode 1, bit 0 of the second mode 16. Fills
// slots 1-16 of list (index 0 unused) for modes not above modeCount.
void scanBitmapToList(std::uint8_t first, std::uint8_t second, int modeCount,
                      std::array<std::uint16_t, 17>& list);

// Bit helpers.
std::array<bool, 8> unpackBits(std::uint8_t byte);  // flag k = bit k
void setBit(std::uint8_t& byte, int k);
void clearBit(std::uint8_t& byte, int k);
// Bit n (from 1, most significant first) of the bit array at start.
void setArrayBit(std::span<std::uint8_t> image, std::size_t start, int n);

}  // namespace zd418
