// The encoder's sequence of steps and the blocks it writes.
#include "service/codeplug/cpencode.h"

#include <algorithm>
#include <vector>

#include "service/bus/radio.h"
#include "service/codeplug/codeplug.h"
#include "service/codeplug/cpask.h"
#include "service/codeplug/cpblk.h"
#include "service/codeplug/cplayout.h"
#include "service/codeplug/cpwriter.h"
#include "service/codeplug/modeentry.h"
#include "service/codeplug/workmodel.h"
#include "service/modelfile/model.h"

namespace zd418 {
namespace {

using BlockBytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kEmergencyOn = 0xC0;
constexpr std::uint8_t kEmergencyMode = 0x3F;
constexpr int kEmergencyPopup = 16;
constexpr int kCallListPopup = 54;
constexpr int kCallListKind = 5;
// The extended block is addressed from kInternalBase in both memory sizes, so this offset does not
// depend on the layout's large flag.
constexpr std::size_t kExtendedOffset = kExtendedAddress - kInternalBase;

// Entries 1..count of a working-model list copied into their places in a block.
template <typename List>
void putEntries(BlockBytes& bytes, CpBlock block, const List& list, std::size_t count) {
  // Entry numbers start at 1, so list[0] is never copied. The smaller of the two entry sizes is
  // used, which leaves the tail of a longer block entry at the zeros of startBlock. The
  // destination is not checked here: bytes must have been made for at least count entries.
  const std::size_t entry = blockLayout(block).entry;
  for (std::size_t i = 1; i <= count && i < list.size(); ++i)
    std::copy_n(list[i].begin(), std::min(entry, list[i].size()),
                bytes.begin() + static_cast<long>(entryOffset(block, i)));
}

// Band code of the parameter block by band class 0-14.
constexpr std::array<std::uint8_t, 15> kBandCodes{0x44, 0x44, 0x44, 0x4C, 0x41, 0x49, 0x51, 0x59,
                                                  0x42, 0x42, 0x4A, 0x47, 0x4F, 0x57, 0x5F};

// Runs one encoding. The steps share the working model, the image writer, the layout, the counts
// and the result, and run() fills the layout and counts before a step uses them. Steps either put
// single bytes into the image or build a whole block in a buffer and store it.
class Encoder {
 public:
  // Dereferences the model's main and list records, so the working model must be allocated before
  // an Encoder is made. The writer starts with a limit of 0 and writes no byte until run() knows
  // the model's memory size.
  Encoder(std::span<std::uint8_t> image, std::int16_t& result, std::uint16_t purpose)
      : m_image(image), m_result(result), m_purpose(purpose), m_cp(cpmodel()),
        m_main(*m_cp.cpmain), m_lists(*m_cp.cplists), m_model(modelstate()),
        m_out(image, 0) {}
  void run();

 private:
  void select();
  void header();
  void parameters();
  void emergcheck();
  bool emergencyModeFails(int i) const;
  void radioWide();
  void extended();
  void personality();
  void signalling();
  void scan();
  void phone();
  void calls();
  void accessory();
  void sequences(CpBlock which);
  void cpnotice();
  void service();

  // A block of the layout's length with its tag and byte 1 set.
  BlockBytes startBlock(CpBlock b, std::size_t byte1) const;
  // Zeroes the block's checksum byte, sets it so that the block sums to 0, and stores it.
  void finishBlock(CpBlock b, BlockBytes& bytes);
  // Stores the first n bytes at an image offset when they lie wholly inside the memory.
  void store(std::size_t at, const BlockBytes& bytes, std::size_t n);
  // The layout keeps address 0 for a block whose feature or count leaves it out; the same 0 is
  // what goes into its pointer.
  bool takesPart(CpBlock b) const { return m_layout.address(b) != 0; }

  std::span<std::uint8_t> m_image;
  std::int16_t& m_result;
  std::uint16_t m_purpose;
  CpModel& m_cp;
  CpMain& m_main;
  CpLists& m_lists;
  ModelState& m_model;
  CpWriter m_out;
  CpLayout m_layout;
  CpCounts m_counts{};
};

// For purpose 2 newcodeplug reports through the result itself. Otherwise the two model code bytes
// must be found, which modeldec signals with 1. Memory size, layout and feature tests depend on
// the model chosen here.
void Encoder::select() {
  if (m_purpose == kEncodeNewBoard) return newcodeplug(m_result);
  if (modeldec(radiostate().code1, radiostate().code2) != 1) m_result = kCpEncodeNoModel;
}

BlockBytes Encoder::startBlock(CpBlock b, std::size_t byte1) const {
  BlockBytes bytes(m_layout.length(b), 0);
  if (bytes.size() > 0) bytes[0] = blockLayout(b).tag;
  if (bytes.size() > 1) bytes[1] = static_cast<std::uint8_t>(byte1);
  return bytes;
}

void Encoder::finishBlock(CpBlock b, BlockBytes& bytes) {
  const std::size_t at = blockLayout(b).sumAt;
  if (at < bytes.size()) {
    bytes[at] = 0;
    bytes[at] = blocksum(bytes, 0, bytes.size());
  }
  store(m_layout.offset(b), bytes, bytes.size());
}

void Encoder::store(std::size_t at, const BlockBytes& bytes, std::size_t n) {
  // A block that does not fit is dropped whole and the result is left alone; the too-large
  // codeplug has already been reported by memcheck. n may be less than the buffer's size but must
  // not exceed it.
  if (!m_out.fits(at, n)) return;
  for (std::size_t i = 0; i < n; ++i) m_out.put(at + i, bytes[i]);
}

void Encoder::header() {
  // Cut or padded with spaces to exactly kSerialLength, so the loop below can index that many
  // characters even when the serial is empty.
  std::string serial = m_main.serial.substr(0, kSerialLength);
  serial.resize(kSerialLength, ' ');
  radiostate().keptSerial = serial;
  for (std::size_t i = 0; i < kSerialLength; ++i)
    m_out.put(kOffSerial + i, static_cast<std::uint8_t>(serial[i]));
  m_out.put(kOffHelpValue, m_cp.helpValue);
  m_out.put(kOffCode1, radiostate().code1);
  m_out.put(kOffCode2, radiostate().code2);
  const std::uint8_t version = m_lists.version.empty() ? 0 : static_cast<std::uint8_t>(m_lists.version[0]);
  m_out.put(kOffVersion, version);
  // The flag is brought up to date in the working model as well, so model and image agree after
  // encoding.
  m_lists.headerFlag = m_model.bandflag == 1 ? 1 : 0;
  m_out.put(kOffVariant, static_cast<std::uint8_t>(m_lists.headerFlag));
  m_out.put(kOffHeaderA, static_cast<std::uint8_t>(m_main.headerA));
  m_out.put(kOffHeaderB, static_cast<std::uint8_t>(m_main.headerB));
  // The sum reads the bytes back from the image, so it has to follow the puts into the header
  // block.
  m_out.put(kHeaderBlock.sumAt(), m_out.sum(kHeaderBlock.start, kHeaderBlock.length));
}

void Encoder::parameters() {
  for (std::size_t i = 0; i < kParamsLength; ++i) m_out.put(kParamsStart + i, m_lists.params[i]);
  // For the other purposes the parameter bytes go out just as the working model holds them, with
  // no band code or checksum worked out anew.
  if (m_purpose != kEncodeNewBoard) return;
  // Class 3 gives 0x4C; with kFeatDefaults3 it becomes 0x6C and with kFeatAlign6 as well 0xEC. A
  // class above 14 has no table entry and puts no code.
  if (m_lists.bandClass < kBandCodes.size()) {
    std::uint8_t code = kBandCodes[m_lists.bandClass];
    if (m_model.has(kFeatDefaults3)) code |= 0x20;
    if (m_model.has(kFeatAlign6)) code |= 0x80;
    m_out.put(kOffBandCode, code);
  }
  m_out.put(kParamBlock1.sumAt(), m_out.sum(kParamBlock1.start, kParamBlock1.length));
  m_out.put(kParamBlock2.sumAt(), m_out.sum(kParamBlock2.start, kParamBlock2.length));
}

// True when mode i would send no usable emergency signalling.
bool Encoder::emergencyModeFails(int i) const {
  const ModeRec& m = m_main.modes[i];
  if (m.txsig == 0 || m.txfreq == 0) return true;
  // Signalling system 1 is tested whichever system the mode names: if its kind is 0, every mode
  // fails.
  if (m_lists.signalling[1][kSigKindPos] == 0) return true;
  // Guards the index below; the system number comes from the mode record and may lie beyond the
  // list.
  if (m.txsig >= m_lists.signalling.size()) return true;
  const Bytes<24>& sys = m_lists.signalling[m.txsig];
  if (sys[kSigKindPos] != 0x2E && sys[kSigKindPos] != 0x2D) return true;
  return sys[kSigUnitIdPos] == 0 && sys[kSigUnitIdPos + 1] == 0;
}

void Encoder::emergcheck() {
  const std::uint8_t e = m_lists.radioWide[1];
  if ((e & kEmergencyOn) == 0) return;
  // The low six bits name the one mode to test, and 0 means all modes. A byte of 0xC5 tests mode 5
  // only, 0x40 tests modes 1 to the mode count. A number above the count is refused.
  const std::size_t k = e & kEmergencyMode;
  if (k > m_counts.modes) return void(m_result = kCpEncodeNoEmergency);
  const std::size_t from = k == 0 ? 1 : k, to = k == 0 ? m_counts.modes : k;
  for (std::size_t i = from; i <= to; ++i)
    if (emergencyModeFails(static_cast<int>(i))) return void(m_result = kCpEncodeNoEmergency);
  // Only programming a radio shows the popup, and only after the tests above passed. Any answer
  // but F10 leaves the result as it was.
  if (m_purpose == kEncodeProgram && askNumbered(kEmergencyPopup, 1) == kAnswerF10)
    m_result = kCpEncodeAborted;
}

void Encoder::radioWide() {
  // Unlike most steps, this one writes nothing once a failure is recorded, whether from an earlier
  // step or from emergcheck. The image then keeps its former radio-wide bytes, pointers included.
  if (m_result == kCpEncodeOk && m_model.has(kFeatSignalling)) emergcheck();
  if (m_result != kCpEncodeOk) return;
  for (std::size_t i = 0; i < 6; ++i) m_out.put(kRadioWideStart + i, m_lists.radioWide[i]);
  // Blocks that take no part get pointer 0. The pointers must be in place before the checksum
  // below is formed.
  for (CpBlock b : {CpBlock::Extended, CpBlock::Personality, CpBlock::Signalling, CpBlock::Scan,
                    CpBlock::Phone, CpBlock::CallList, CpBlock::Accessory})
    m_out.put16(pointerOffset(b), m_layout.address(b));
  m_out.put(kRadioWideBlock.sumAt(), m_out.sum(kRadioWideBlock.start, kRadioWideBlock.length));
}

// Only the bytes that lie inside the block's own length are given their values.
void Encoder::extended() {
  if (!takesPart(CpBlock::Extended)) return;
  const std::size_t len = m_layout.extendedLength;
  BlockBytes bytes(m_lists.extended.begin(), m_lists.extended.begin() + static_cast<long>(len));
  // The extended block's length varies with the codeplug, so a position beyond it is dropped here
  // rather than written past the buffer.
  auto set = [&bytes](std::size_t at, std::uint8_t v) {
    if (at < bytes.size()) bytes[at] = v;
  };
  auto set16 = [&set](std::size_t at, std::uint16_t v) {
    set(at, static_cast<std::uint8_t>(v >> 8));
    set(at + 1, static_cast<std::uint8_t>(v));
  };
  set(0, blockLayout(CpBlock::Extended).tag);
  set(1, static_cast<std::uint8_t>(len));
  for (CpBlock b : {CpBlock::Encode, CpBlock::Decode, CpBlock::Formats})
    set16(extendedPointerPos(b), m_layout.address(b));
  // The layout places no Display block; clearing the pointer keeps an address held in the working
  // model from reaching the image.
  set16(extendedPointerPos(CpBlock::Display), 0);
  const std::size_t sumAt = blockLayout(CpBlock::Extended).sumAt;
  if (sumAt < bytes.size()) {
    bytes[sumAt] = 0;
    bytes[sumAt] = blocksum(bytes, 0, bytes.size());
  }
  store(kExtendedOffset, bytes, bytes.size());
}

// A failed entry ends the block where it failed, without its checksum.
void Encoder::personality() {
  if (!takesPart(CpBlock::Personality)) return;
  BlockBytes bytes = startBlock(CpBlock::Personality, m_counts.modes);
  for (std::size_t i = 1; i <= m_counts.modes; ++i) {
    ModeEntryBytes e{};
    // The return value is the number of leading bytes of the entry that are valid. With a failure
    // already recorded it is 1, so the block then ends after the first entry's number byte.
    const std::size_t produced = buildmodeentry(static_cast<int>(i), e, m_result);
    const std::size_t at = entryOffset(CpBlock::Personality, i);
    std::copy_n(e.begin(), produced, bytes.begin() + static_cast<long>(at));
    if (produced < e.size() || m_result != kCpEncodeOk) {
      // The block is stored in two parts around its checksum position, so that byte of the image
      // keeps its old value. Byte 1 still holds the full mode count, not the number of entries
      // written.
      const std::size_t to = m_layout.offset(CpBlock::Personality);
      const std::size_t sumAt = blockLayout(CpBlock::Personality).sumAt;
      const BlockBytes rest(bytes.begin() + sumAt + 1,
                            bytes.begin() + static_cast<long>(at + produced));
      store(to, bytes, sumAt);
      return store(to + sumAt + 1, rest, rest.size());
    }
  }
  finishBlock(CpBlock::Personality, bytes);
}

void Encoder::signalling() {
  if (!takesPart(CpBlock::Signalling)) return;
  BlockBytes bytes = startBlock(CpBlock::Signalling, m_counts.signalling);
  putEntries(bytes, CpBlock::Signalling, m_lists.signalling, m_counts.signalling);
  finishBlock(CpBlock::Signalling, bytes);
}

void Encoder::scan() {
  if (!takesPart(CpBlock::Scan)) return;
  // Byte 1 comes from the stored scan block, not from an entry count. The fixed positions set
  // below are not compared with the length, so the scan layout has to stay at least 12 bytes long.
  BlockBytes bytes = startBlock(CpBlock::Scan, m_lists.scanBlock[1]);
  for (std::size_t i : {2, 3, 5}) bytes[i] = m_lists.scanBlock[i];
  // The working model counts priority modes from 1 and the radio from 0: priomode 3 is written as
  // 2, and 0, for none, as 0xFF.
  bytes[kScanPrioPos] = m_cp.priomode == 0 ? 0xFF : static_cast<std::uint8_t>(m_cp.priomode - 1);
  bytes[10] = bytes[11] = 0xFF;
  finishBlock(CpBlock::Scan, bytes);
}

void Encoder::phone() {
  if (!takesPart(CpBlock::Phone)) return;
  BlockBytes bytes = startBlock(CpBlock::Phone, m_counts.phones);
  bytes[2] = static_cast<std::uint8_t>(m_lists.phoneSetting);
  bytes[3] = static_cast<std::uint8_t>(m_lists.phoneWord);
  putEntries(bytes, CpBlock::Phone, m_lists.phones, m_counts.phones);
  finishBlock(CpBlock::Phone, bytes);
}

// A call that names a signalling system that no longer exists stops the call list.
void Encoder::calls() {
  if (!takesPart(CpBlock::CallList)) return;
  // All calls are checked before the block is built, so one bad entry leaves the whole call list
  // out of the image. Its pointer was already written by radioWide.
  for (std::size_t i = 1; i <= m_counts.calls; ++i)
    if (m_lists.calls[i][kCallSigPos] > m_main.sigCount) {
      askNumbered(kCallListPopup, kCallListKind);
      m_result = kCpEncodeAborted;
      return;
    }
  BlockBytes bytes = startBlock(CpBlock::CallList, m_counts.calls);
  putEntries(bytes, CpBlock::CallList, m_lists.calls, m_counts.calls);
  finishBlock(CpBlock::CallList, bytes);
}

void Encoder::accessory() {
  if (!takesPart(CpBlock::Accessory)) return;
  const CpPins& pins = *m_cp.cppins;
  BlockBytes bytes = startBlock(CpBlock::Accessory, m_counts.pins);
  for (std::size_t i = 2; i < 6; ++i) bytes[i] = pins.header[i];
  for (std::size_t i = 0; i < 3; ++i) bytes[6 + i] = static_cast<std::uint8_t>(pins.words[i]);
  // Two bytes per pin from position 10, function first: pin 3 fills bytes 14 and 15.
  for (std::size_t i = 1; i <= m_counts.pins; ++i) {
    bytes[10 + 2 * (i - 1)] = pins.function[i];
    bytes[11 + 2 * (i - 1)] = pins.attribute[i];
  }
  finishBlock(CpBlock::Accessory, bytes);
}

void Encoder::sequences(CpBlock which) {
  if (!takesPart(which)) return;
  const std::size_t n = which == CpBlock::Encode   ? m_counts.encodes
                        : which == CpBlock::Decode ? m_counts.decodes
                                                   : m_counts.formats;
  BlockBytes bytes = startBlock(which, n);
  if (which == CpBlock::Encode) putEntries(bytes, which, m_lists.encodes, n);
  if (which == CpBlock::Decode) putEntries(bytes, which, m_lists.decodes, n);
  if (which == CpBlock::Formats) putEntries(bytes, which, m_lists.formats, n);
  finishBlock(which, bytes);
}

void Encoder::cpnotice() {
  const BlockBytes text(kCpNotice.begin(), kCpNotice.end());
  const std::size_t end = imageOffset(m_layout.end, CpArea::Blocks, m_layout.large).value_or(0);
  store(end, text, text.size());
  // In large memory the other blocks lie in the external area, so the space behind the extended
  // block takes its own notice. In small memory the blocks start right there and a second notice
  // would overwrite them.
  if (m_layout.large && m_model.has(kFeatExtended))
    store(kExtendedOffset + m_layout.extendedLength, text, text.size());
}

void Encoder::service() {
  for (std::size_t i = 0; i < kSvcLength; ++i) m_out.put(kSvcStart + i, m_cp.svcarea[i]);
}

void Encoder::run() {
  m_result = kCpEncodeOk;
  select();
  // The order matters: the memory size and layout need the selected model, and cpcounts must
  // follow cplayout, which may lower the mode count. Counts taken earlier could exceed the block
  // lengths that the entries are copied into.
  m_out = CpWriter(m_image, cpsize(m_model));
  m_layout = cplayout();
  m_counts = cpcounts();
  // Encoding goes on after a failed check. No later step sets the result back to OK, so radioWide
  // writes nothing and the personality block stops at its first entry.
  if (!memcheck(m_layout)) m_result = kCpEncodeAborted;
  header();
  parameters();
  radioWide();
  extended();
  personality();
  signalling();
  scan();
  phone();
  calls();
  accessory();
  for (CpBlock b : {CpBlock::Encode, CpBlock::Decode, CpBlock::Formats}) sequences(b);
  cpnotice();
  service();
}

}  // namespace

void cpencode(std::span<std::uint8_t> image, std::int16_t& result, std::uint16_t purpose) {
  // Must come before the Encoder is constructed, since its constructor dereferences the model's
  // records. When allocation fails the image is not touched.
  if (!cpmodel().allocated() && !memalloc()) {
    result = kCpEncodeAborted;  // no working model to encode
    return;
  }
  Encoder(image, result, purpose).run();
}

}  // namespace zd418
