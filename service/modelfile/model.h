// Model selection: turns the two model code bytes of a radio or a codeplug into the
// program-wide model variables (model number and description, band class and frequency
// limits, channel steps, maximum modes, rated power, one flag byte per feature bit, band
// flags and the flags derived from them), looked up in the model definition file. Also the
// band class of a codeplug's band code byte, which the decoder compares with the model's.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace zd418 {

// Bits of the model record's feature word and so indexes of ModelState::feature.
enum FeatureBit : int {
  kFeatCarrier0 = 0,      // with bit 1: no carrier squelch
  kFeatCarrier1 = 1,
  kFeatScan = 2,          // scan block
  kFeatDefaults3 = 3,     // record defaults, encoder
  kFeatNoBit4Value = 4,   // bit-4 value 0 instead of 4096
  kFeatSignalling = 5,    // signalling block
  kFeatAlign6 = 6,        // encoder; the alignment command
  kFeatOverlay7 = 7,      // function screens
  kFeatNoScanMap8 = 8,    // decoder, encoder
  kFeatOverlay9 = 9,      // function screens
  kFeatLargeMemory = 10,  // 2560-byte codeplug, whole-block transfers
  kFeatCallList = 11,
  kFeatAccessory = 12,    // accessory inputs and outputs
  kFeatPhone = 14,
  kFeatExtended = 15,     // extended radio-wide block, display, sequences, user formats
};

struct ModelState {
  // Set by model selection.
  std::string modeltext;    // the 12-character model number; empty while no model is selected
  std::string description;  // the 14-character description
  std::uint8_t code1 = 0;   // model code byte 1 of the selected model
  std::uint8_t modelband = 0;            // band class; survives a failed selection
  std::array<double, 6> limits{};        // MHz: low 1, high 1, low 2, high 2, low 3, high 3
  std::uint32_t step1 = 5000;            // Hz
  std::uint32_t step2 = 6250;            // Hz
  std::uint16_t modemax = 0xFFFF;        // maximum modes; 0xFFFF while no model is selected
  std::uint16_t ratedPower = 0;          // watts
  std::uint16_t bit4Value = 4096;        // 0 when feature bit 4 is set
  std::array<std::uint8_t, 16> feature{};  // 1 per set bit of the feature word
  std::uint8_t vhf = 0, uhf = 0, band800 = 0, lowBand = 0;  // band flags
  std::uint8_t carrierSquelch = 1;
  std::uint8_t accessoryOnly = 0;        // accessory inputs and outputs without large memory
  std::uint8_t blockmode = 0;            // whole-block reads and writes (large-memory models)
  std::uint8_t blockmodeCompanion = 0;   // kept for the function screens
  std::uint8_t family = 0;               // model code byte 2 is the family code 0x29
  std::uint8_t spareFlag1 = 0, spareFlag2 = 0;  // cleared here, set by no resident code

  // Kept by the radio command layer and the model file listings; read by selection.
  std::uint8_t bandflag = 0;     // variant flag: the radio's variant byte was not zero
  std::uint8_t radioCode2 = 0;   // the radio's model code byte 2, for the family listing

  bool has(FeatureBit bit) const { return feature[bit] != 0; }
};

constexpr std::uint8_t kFamilyCode = 0x29;

// Selects the model with code bytes code1 (radio 0xB60B) and code2 (0xB60C): 1 selected,
// 0 not in the model definition file, -1 the file could not be read.
int modeldec(std::uint8_t code1, std::uint8_t code2);
// The band class of a codeplug band code byte; 0 for a code that names none.
int bandclass(std::uint8_t bandCode);
// Band class from a band record's type; keep for types that name no class.
int bandTypeClass(int type, int keep);

ModelState& modelstate();

// The codeplug image size the model's feature flags give: large memory 2560 bytes, else 512.
inline constexpr std::size_t kCpSizeLarge = 2560;
inline constexpr std::size_t kCpSizeSmall = 512;
std::size_t cpsize(const ModelState& model);

}  // namespace zd418
