// New codeplug defaults.
#include "service/codeplug/cpblk.h"

#include <algorithm>

#include "service/bus/radio.h"
#include "service/codeplug/codeplug.h"
#include "service/codeplug/cpencode.h"
#include "service/codeplug/workmodel.h"
#include "service/modelfile/mdf.h"
#include "service/modelfile/model.h"
#include "service/state/shared.h"

namespace zd418 {
namespace {

// Where the sixteen bytes of the model data record go, as image positions.
constexpr std::array<std::size_t, 16> kRecordPositions{
    0x14, 0x16, 0x17, 0x18, 0x31, 0x32, 0x33, 0x57, 0x58, 0x59, 0x5A, 0x5F, 0x60, 0x15, 0x35, 0x34};
// Image position, like those in kRecordPositions. The parameter copy in the working model starts
// at image 0x12, so cpblkbuild subtracts kParamsAt: 0x5B becomes index 0x49 (73).
constexpr std::size_t kBandBytesAt = 0x5B;
constexpr std::size_t kParamsAt = 0x12;

constexpr std::array<std::uint8_t, 30> kDisplay{
    0x5C, 0x0E, 0x3A, 0x5F, 0x6E, 0x3A, 0x3A, 0x5D, 0x5D, 0x38, 0x3E, 0x3E, 0x7B, 0x7B, 0x1F,
    0x5D, 0x14, 0x5F, 0x7C, 0x34, 0x3A, 0x38, 0x00, 0x5F, 0x54, 0x5F, 0x04, 0x5F, 0x04, 0x3A};
// Copied from scan block byte 1 on, so the first 0xFF lands on byte 4 (kScanPrioPos), which the
// decoder reads as no second-priority mode.
constexpr std::array<std::uint8_t, 11> kScanDefaults{0x43, 0x36, 0x9C, 0xFF, 0x10, 0x00,
                                                     0x00, 0x00, 0x00, 0xFF, 0xFF};
constexpr std::array<std::uint8_t, 6> kPinFunctions{0x00, 0x60, 0x00, 0x00, 0x20, 0xC0};
constexpr std::array<std::uint8_t, 6> kPinAttributes{0x00, 0x01, 0x00, 0x00, 0x02, 0x01};
constexpr std::uint16_t kDefaultExtendedLength = 17;
constexpr std::uint16_t kDefaultOption3 = 60;

bool variantClass(int band) { return band >= 5 && band <= 7; }

// Default frequencies of the variant bands, which lie below the plain ones: the model's
// lower limit plus the offsets of the plain defaults above their whole ten megahertz.
double variantDefault(int band, bool receive) {
  // Both directions are measured from the same base, so the transmit-to-receive spacing stays that
  // of the plain defaults. For band 5 the base is int(460.1 / 10) * 10 = 460, which gives the
  // lower limit + 0.1 MHz for receive and + 1.0 MHz for transmit.
  const double plain = deffreq(band, receive);
  const double base = static_cast<int>(deffreq(band, true) / 10) * 10.0;
  return modelstate().limits[0] + (plain - base);
}

// Positions 5, 7, 9 and 13, where the block's own pointers sit, stay 0, which the decoder takes as
// no block. The fill comes first because it would wipe the five values set after it.
void extendedDefaults(CpMain& main, CpLists& lists) {
  main.extrwLength = kDefaultExtendedLength;
  Bytes<kExtendedBytes>& e = lists.extended;
  std::fill(e.begin(), e.begin() + kDefaultExtendedLength, 0);
  e[3] = 7, e[4] = 7, e[12] = 0x84, e[15] = 0x0F, e[16] = 0x71;
}

// The pin count is held twice, in pinCount and in header byte 1, and the two must agree. Pins
// count from 1, so slot 0 of both arrays is left alone.
void pinDefaults(CpMain& main, CpPins& pins) {
  main.pinCount = kPins;
  pins.header[1] = kPins;
  std::fill(pins.header.begin() + 2, pins.header.end(), 0);
  pins.words = {1, 12, 0};
  std::copy(kPinFunctions.begin(), kPinFunctions.end(), pins.function.begin() + 1);
  std::copy(kPinAttributes.begin(), kPinAttributes.end(), pins.attribute.begin() + 1);
}

}  // namespace

// Bands 10 and 14 take their receive default from the selected model's lower limit, so the model
// must be selected before the call. Their transmit default is 0, as for a band without defaults.
double deffreq(int band, bool receive) {
  switch (band) {
    case 2: return receive ? 140.1 : 141.0;
    case 3: return receive ? 150.1 : 151.0;
    case 4: return receive ? 420.1 : 421.0;
    case 5: return receive ? 460.1 : 461.0;
    case 6: return receive ? 480.1 : 481.0;
    case 7: return receive ? 510.0 : 511.0;
    case 9: return receive ? 860.0 : 815.0;
    case 10: case 14: return receive ? modelstate().limits[0] : 0.0;
    case 11: return receive ? 30.1 : 31.0;
    case 12: return receive ? 38.1 : 39.0;
    case 13: return receive ? 44.1 : 45.0;
    default: return 0.0;
  }
}

// The variant cases must stand before the general test for bands 4 to 7, which would otherwise
// catch bands 5 to 7 first. Band 4 has no variant bytes.
std::array<std::uint8_t, 4> bandbytes(int band) {
  const bool variant = modelstate().bandflag == 1;
  if (band >= 0 && band <= 3) return {0x01, 0xA9, 0x01, 0x54};
  if (band == 5 && variant) return {0x01, 0xC6, 0x01, 0x6B};
  if (band == 6 && variant) return {0x01, 0xB2, 0x01, 0x5B};
  if (band == 7 && variant) return {0x01, 0x9E, 0x01, 0x4B};
  if (band >= 4 && band <= 7) return {0x02, 0x7A, 0x01, 0xFB};
  if (band >= 8 && band <= 10) return {0x01, 0xFB, 0x01, 0xFB};
  return {0x00, 0x00, 0x00, 0x00};
}

// An index outside the mode records is ignored. Fields not assigned here, such as the code texts
// and the first two options, keep what they held, so a clean default needs a cleared record.
void cpblk1(int i) {
  if (i < 1 || i > kModeRecords) return;
  const ModelState& model = modelstate();
  const int band = model.modelband;
  double rx = deffreq(band, true), tx = deffreq(band, false);
  // The plain defaults lie above a variant band; they would count past the word's steps.
  const double low = model.limits[0], high = model.limits[1];
  // The receive frequency alone decides, and both are replaced together. With limits of 440 to 460
  // MHz, band 5's 460.1 lies outside, so the pair becomes 440.1 and 441.0.
  if (variantClass(band) && model.bandflag == 1 && (rx < low || rx > high)) {
    rx = variantDefault(band, true);
    tx = variantDefault(band, false);
  }
  ModeRec& m = cpmain().modes[i];
  // Defaults and model limits are in MHz, the mode record in kHz: 140.1 becomes 140100.
  m.rxfreq = rx * 1000.0;
  m.txfreq = tx * 1000.0;
  m.rxtype = m.txtype = kSqCarrier;
  m.options[2] = kDefaultOption3;
  m.rxsig = m.txsig = m.option6 = 0;
  m.prio1 = m.prio2 = 0;
  m.scan.fill(0);
}

void cpblk2() {
  Bytes<33>& d = cplists().display;
  std::copy(kDisplay.begin(), kDisplay.end(), d.begin());
}

// Needs the model already selected: band class, features and limits are read from the model state.
// It does not clear the working model itself; newcodeplug does that first.
void cpblkbuild(std::uint8_t code1, const ModelDataBuffer& record) {
  CpModel& cp = cpmodel();
  const ModelState& model = modelstate();
  CpMain& main = *cp.cpmain;
  CpLists& lists = *cp.cplists;
  // The serial number last stored by the decoder's header step carries over, unless something else
  // has replaced it since.
  main.serial = radiostate().keptSerial;
  radiostate().code1 = code1;
  lists.bandClass = model.modelband;
  // The version is kept as one raw character of value 2 or 3, not as a digit, in the same form the
  // decoder stores.
  lists.version = std::string(1, static_cast<char>(model.has(kFeatLargeMemory) ? 3 : 2));
  lists.params.fill(0);
  const std::array<std::uint8_t, 4> band = bandbytes(model.modelband);
  std::copy(band.begin(), band.end(), lists.params.begin() + (kBandBytesAt - kParamsAt));
  // Record byte 2 goes to image 0x14, which is params index 2, and record byte 17 to image 0x34,
  // index 34.
  for (std::size_t i = 0; i < kRecordPositions.size(); ++i)
    lists.params[kRecordPositions[i] - kParamsAt] = record[2 + i];
  main.modeCount = 1;
  cpblk1(1);
  main.sigCount = 0, main.callCount = 0, main.phoneCount = 0;
  // Clears the 18 data bytes, pointers included, and leaves the checksum byte behind them alone.
  std::fill(lists.radioWide.begin(), lists.radioWide.begin() + 18, 0);
  extendedDefaults(main, lists);
  cpblk2();
  if (model.has(kFeatScan))
    std::copy(kScanDefaults.begin(), kScanDefaults.end(), lists.scanBlock.begin() + 1);
  if (model.has(kFeatAccessory)) pinDefaults(main, *cp.cppins);
}

// Both lookups run even if the first one fails. When both fail, the later assignment wins and the
// result is 21.
void newcodeplug(std::int16_t& result) {
  CpModel& cp = cpmodel();
  *cp.cpmain = {};
  *cp.cplists = {};
  ModelDataBuffer record{};
  const int found = mdffind(radiostate().code1, radiostate().code2, record);
  // The defaults follow the codeplug's model, so it is selected before they are built.
  const bool selected = modeldec(radiostate().code1, radiostate().code2) == 1;
  if (found != 0) result = kCpEncodeNoModelData;
  if (!selected) result = kCpEncodeNoModel;
  if (found == 0 && selected) cpblkbuild(radiostate().code1, record);
  else shared().cpstate = kCpNone;  // the working model was cleared and holds no codeplug
}

}  // namespace zd418
