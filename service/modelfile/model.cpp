// Model selection and the band class of a codeplug band code.
#include "service/modelfile/model.h"

#include <array>

#include "service/modelfile/mdf.h"

namespace zd418 {
namespace {

// Ranges (0.1 MHz) that replace a band record's three ranges for some models.
constexpr std::uint16_t k385Low = 3850, k385High = 4150;
struct VariantRange {
  int type;
  std::uint16_t low, high;
};
// The type is the raw band record type in byte 12, not the class from bandTypeClass. mdfrange
// holds the same limits in its own table, so a change here must be made there too or the listing
// and the selected model disagree.
constexpr std::array<VariantRange, 3> kVariantRanges{{{6, 3300, 3440}, {7, 3440, 3560}, {8, 3560, 3700}}};

bool uses385(std::uint8_t code1) { return code1 >= 0xD1 && code1 <= 0xD8; }

// Runs before the lookup, so a failed selection leaves an empty model number and default steps.
// The band class, limits and description are not touched and keep their previous values, as does
// bandflag, which modeldec reads as input.
void resetModel(ModelState& m) {
  m.modeltext.clear();
  m.bit4Value = 4096;
  m.modemax = 0xFFFF;
  m.feature.fill(0);
  m.vhf = m.uhf = m.band800 = m.lowBand = 0;
  m.accessoryOnly = 0;
  m.blockmode = m.blockmodeCompanion = 0;
  m.spareFlag1 = m.spareFlag2 = 0;
  m.carrierSquelch = 1;
  m.step1 = 5000;
  m.step2 = 6250;
}

std::string text(const std::uint8_t* p, size_t n) { return std::string(p, p + n); }

// The band record's three ranges as limit words, after the model and variant adjustments.
std::array<std::uint16_t, 6> rangeWords(const std::array<std::uint8_t, kMdfNameSize>& band,
                                        std::uint8_t code1, std::uint8_t variant) {
  std::array<std::uint16_t, 6> w{};
  // Low byte first, in 0.1 MHz: bytes 0x0A 0x0F give 3850, which modeldec turns into 385.0 MHz.
  for (int i = 0; i < 6; ++i) w[i] = static_cast<std::uint16_t>(band[2 * i] | (band[2 * i + 1] << 8));
  if (uses385(code1))
    for (int i = 0; i < 6; i += 2) w[i] = k385Low, w[i + 1] = k385High;
  // Applied last, so a matching variant also overrides the 385 MHz range. With type 7 all three
  // ranges become 344.0 - 356.0.
  if (variant == 1)
    for (const VariantRange& v : kVariantRanges)
      if (band[12] == v.type)
        for (int i = 0; i < 6; i += 2) w[i] = v.low, w[i + 1] = v.high;
  return w;
}

void setBandFlags(ModelState& m) {
  int c = m.modelband;
  m.vhf = (c == 2 || c == 3) ? 1 : 0;
  m.uhf = (c >= 4 && c <= 8) ? 1 : 0;
  m.band800 = c == 9 ? 1 : 0;
  m.lowBand = (c >= 11 && c <= 14) ? 1 : 0;
  if (c == 9 || c == 10) m.step1 = m.step2 = 12500;
}

void setFeatureFlags(ModelState& m, std::uint16_t featword) {
  for (int bit = 0; bit < 16; ++bit) m.feature[bit] = (featword >> bit) & 1;
  // Must precede the carrier squelch line, which tests bit4Value for 0.
  if (m.has(kFeatNoBit4Value)) m.bit4Value = 0;
  if (m.has(kFeatCarrier0) || m.has(kFeatCarrier1) || m.bit4Value == 0) m.carrierSquelch = 0;
  m.accessoryOnly = m.has(kFeatAccessory) && !m.has(kFeatLargeMemory) ? 1 : 0;
  if (m.has(kFeatLargeMemory)) m.blockmode = m.blockmodeCompanion = 1;
}

}  // namespace

// Types 6, 7 and 8 move down by one, so types 5 and 6 share class 5. Other unlisted types, such as
// 10, return keep; modeldec passes the current class there, so the earlier one stays.
int bandTypeClass(int type, int keep) {
  switch (type) {
    case 2: case 3: case 4: case 5: case 9: case 11: case 12: case 13: case 14: return type;
    case 6: return 5;
    case 7: return 6;
    case 8: return 7;
    default: return keep;
  }
}

int modeldec(std::uint8_t code1, std::uint8_t code2) {
  ModelState& m = modelstate();
  resetModel(m);
  int found = mdfkey(code1, code2);
  if (found != 1) return found;
  const MdfState& f = mdfstate();
  m.code1 = code1;
  m.modeltext = text(f.model.data() + 3, 12);
  m.description = text(f.name1.data(), kMdfNameSize);
  m.modelband = static_cast<std::uint8_t>(bandTypeClass(f.band[12], m.modelband));
  std::array<std::uint16_t, 6> w = rangeWords(f.band, code1, m.bandflag);
  for (int i = 0; i < 6; ++i) m.limits[i] = w[i] / 10.0;
  m.ratedPower = f.model[18];
  m.modemax = f.model[17];
  setBandFlags(m);
  setFeatureFlags(m, static_cast<std::uint16_t>(f.model[19] | (f.model[20] << 8)));
  m.family = code2 == kFamilyCode ? 1 : 0;
  return 1;
}

int bandclass(std::uint8_t bandCode) {
  // Indexed by the code's bits 0, 1, 3 and 4. Codes 2 and 10 are the 800 MHz classes the
  // encoder writes; the others without a class give 0.
  static constexpr std::array<std::uint8_t, 28> kClass{
      2, 4, 9, 11, 0, 0, 0, 0, 3, 5, 10, 12, 0, 0, 0, 0, 0, 6, 0, 13, 0, 0, 0, 0, 0, 7, 0, 14};
  // Drops bit 2 and bits 5-7, so 0x1D becomes 0x19, index 25, class 7. The largest result is 27,
  // the table's last index.
  unsigned masked = bandCode & 0x1B;
  return masked < kClass.size() ? kClass[masked] : 0;
}

std::size_t cpsize(const ModelState& model) {
  return model.has(kFeatLargeMemory) ? kCpSizeLarge : kCpSizeSmall;
}

}  // namespace zd418
