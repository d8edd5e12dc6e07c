// Block placement and the memory check of the encoder.
#include "service/codeplug/cplayout.h"

#include <algorithm>
#include <string>

#include "service/codeplug/cpask.h"
#include "service/codeplug/cpencode.h"
#include "service/codeplug/workmodel.h"
#include "service/modelfile/model.h"
#include "service/texts/inttostr.h"

namespace zd418 {
namespace {

constexpr std::size_t kMargin = 33;          // bytes the check adds to the blocks
constexpr std::size_t kNoticeReserve = 25;   // per notice
constexpr std::uint16_t kMaxLengthBlock = kExtendedBytes;
constexpr std::uint16_t kMinLengthBlock = 3;

std::size_t idx(CpBlock b) { return static_cast<std::size_t>(b); }

template <class T>
std::size_t capped(T count, int slots) {
  return std::min<std::size_t>(static_cast<std::size_t>(count), static_cast<std::size_t>(slots));
}

}  // namespace

// The same block address maps to different image offsets in small and large memory, so the large
// flag has to be set before this is called.
std::size_t CpLayout::offset(CpBlock b) const {
  return imageOffset(address(b), blockLayout(b).area, large).value_or(0);
}

CpCounts cpcounts() {
  const CpMain& m = cpmain();
  // Filled by position, so the order must follow the members of CpCounts. Signalling entries are
  // numbered from 1, which makes the highest usable number one less than the slot count.
  return {capped(m.modeCount, kModeRecords), capped(m.sigCount, kSignalSlots - 1),
          capped(m.phoneCount, kPhoneSlots),  capped(m.callCount, kCallSlots),
          capped(m.pinCount, kPins),          capped(m.encodeCount, kEncodeSlots),
          capped(m.decodeCount, kDecodeSlots), capped(m.formatCount, kFormatSlots)};
}

CpLayout cplayout() {
  const ModelState& model = modelstate();
  CpMain& main = cpmain();
  if (main.modeCount > model.modemax)
    main.modeCount = main.modeCountCopy = static_cast<std::uint8_t>(model.modemax);

  CpLayout l;
  l.large = model.has(kFeatLargeMemory);
  l.available = cpsize(model);
  l.reserve = l.large ? 2 * kNoticeReserve : kNoticeReserve;
  // A block too short for its tag, length and checksum is left out: a pointer to it would
  // make the radio read whatever follows as the block.
  if (model.has(kFeatExtended) && main.extrwLength >= kMinLengthBlock) {
    l.extendedLength = std::min(main.extrwLength, kMaxLengthBlock);
    l.addresses[idx(CpBlock::Extended)] = kExtendedAddress;
    l.lengths[idx(CpBlock::Extended)] = l.extendedLength;
  }
  // Without an extended block the length is 0 and this is kExtendedAddress itself, so in small
  // memory the other blocks then start where it would have been.
  l.extendedEnd = static_cast<std::uint16_t>(kExtendedAddress + l.extendedLength);
  l.first = l.large ? kExternalBase : l.extendedEnd;

  const CpCounts n = cpcounts();
  const bool ext = model.has(kFeatExtended);
  // The second value decides whether a block takes part; 0 leaves it out. For most blocks it is
  // also the entry count, while for Scan and Accessory it is only a yes or no.
  const std::pair<CpBlock, std::size_t> order[] = {
      {CpBlock::Personality, n.modes},
      {CpBlock::Signalling, model.has(kFeatSignalling) ? n.signalling : 0},
      {CpBlock::Scan, model.has(kFeatScan) ? 1 : 0},
      {CpBlock::Phone, model.has(kFeatPhone) ? n.phones : 0},
      {CpBlock::CallList, model.has(kFeatCallList) ? n.calls : 0},
      {CpBlock::Accessory, model.has(kFeatAccessory) ? 1 : 0},
      {CpBlock::Encode, ext ? n.encodes : 0},
      {CpBlock::Decode, ext ? n.decodes : 0},
      {CpBlock::Formats, ext ? n.formats : 0},
  };
  std::size_t at = l.first, sum = 0;
  for (const auto& [block, part] : order) {
    if (part == 0) continue;
    // An accessory block takes part on its feature alone, so its entry count comes from the pins
    // and may be 0.
    std::size_t entries = block == CpBlock::Accessory ? n.pins : part;
    std::size_t length = blockLength(block, entries);
    l.addresses[idx(block)] = static_cast<std::uint16_t>(at);
    l.lengths[idx(block)] = length;
    // The next block starts where this one ends: lengths 40 and 30 from address A put the second
    // at A + 40 and the end at A + 70.
    at += length;
    sum += length;
  }
  l.end = static_cast<std::uint16_t>(at);
  const CpArea area = CpArea::Blocks;
  const std::size_t firstOffset = imageOffset(l.first, area, l.large).value_or(0);
  // The offset of the first block counts everything before it. In small memory, blocks from offset
  // 300 with 100 bytes in all need 300 + 100 + 33 + 25 + 1 = 459 bytes and fit into 512; with 160
  // bytes they need 519 and are 7 over.
  l.needed = static_cast<long>(firstOffset + sum + kMargin + l.reserve + 1);
  return l;
}

bool memcheck(const CpLayout& l) {
  CpEncodeState& st = cpencodestate();
  st.cpmemuse = static_cast<std::uint16_t>(l.needed);
  // An exact fit passes. From here on cpmemuse changes its meaning from the size needed to the
  // excess.
  if (static_cast<long>(l.available) >= l.needed) return true;
  long excess = l.needed - static_cast<long>(l.available);
  st.cpmemuse = static_cast<std::uint16_t>(excess);
  PopupLines lines{"You have exceeded the radios available",
                   "memory allocation by " + inttostr(excess, 4, '0') + " bytes.", "", ""};
  askPopup(lines, 0);
  return false;
}

}  // namespace zd418
