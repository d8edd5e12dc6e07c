// The codeplug decoder's steps.
#include "service/codeplug/cpdecode.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "service/bus/bus.h"
#include "service/bus/radio.h"
#include "service/codeplug/codeplug.h"
#include "service/codeplug/workmodel.h"
#include "service/modelfile/model.h"
#include "service/state/shared.h"

namespace zd418 {
namespace {

using Span = std::span<const std::uint8_t>;
// Spent at the end of each cpdecode call, also after a failed one.
constexpr std::uint16_t kDecodeWaitMs = 1000;

// Decodes one image in a fixed sequence of steps. A failing step records its code and returns, but
// run() goes on with the next one, so the model can be partly filled after a failure. The caller
// must go by the result or cpstate, not by the counts.
class Decoder {
 public:
  Decoder(Span image, std::uint16_t& result)
      : m_image(image), m_result(result), m_cp(cpmodel()), m_model(modelstate()) {}
  void run();

 private:
  // Overwrites an earlier code, so the caller sees the last failure: a bad checksum (58) followed
  // by an invalid squelch (52) gives 52 if nothing fails after it.
  void fail(std::uint16_t code) { m_result = code; }
  // Bounds reads by the image and by the selected model's size, so bytes beyond the model's memory
  // are not taken as block data. Meaningful once header() has selected the model.
  std::size_t limit() const { return std::min(m_image.size(), cpsize(m_model)); }
  // The stored byte is compared with the computed one: data summing to 0x30 needs 0xD0 behind it.
  // Pointer-located blocks differ, as their sum includes the checksum byte and must be 0.
  bool fixedValid(const FixedBlock& b) const {
    return blocksum(m_image, b.start, b.length) == m_image[b.sumAt()];
  }
  // A pointer-located block that passed its checks, or nothing (absent, or damaged: 58).
  struct Block {
    // A view into the image, not a copy, so a Block must not outlive the image.
    Span bytes;
    std::size_t count;
    Span entry(CpBlock which, std::size_t i) const {  // entry i, from 1
      return bytes.subspan(entryOffset(which, i), blockLayout(which).entry);
    }
    // Its entries copied into slots 1..count of a working-model list.
    template <typename List>
    void copyTo(CpBlock which, List& list) const {
      // Slot 0 stays unused, so a list of size 17 takes entries 1 to 16. The smaller of entry and
      // slot size is copied, which keeps both reads and writes in bounds.
      for (std::size_t i = 1; i <= count && i < list.size(); ++i) {
        Span from = entry(which, i);
        std::copy_n(from.begin(), std::min(from.size(), list[i].size()), list[i].begin());
      }
    }
  };
  struct Read {
    bool pointerMayBeAbsent = true;  // pointer 0 means no block
    bool emptyMeansAbsent = true;    // count 0 means no block
    std::optional<std::size_t> lowerTo;  // a count above is lowered instead of refused
    std::function<void(std::size_t)> storeCount;
  };
  std::optional<Block> read(CpBlock which, std::uint16_t pointer, const Read& how);
  std::uint16_t pointer(CpBlock b) const { return m_pointers[static_cast<std::size_t>(b)]; }

  void start();
  void headerSums();
  void header();
  void parameters();
  void radioWide();
  void extended();
  void scan();
  void personality();
  bool mode(int i, Span entry);
  void signalling();
  void accessory();
  void phone();
  void calls();
  void sequences(CpBlock which);
  void finish();

  Span m_image;
  std::uint16_t& m_result;
  CpModel& m_cp;
  ModelState& m_model;
  bool m_large = false;
  bool m_phoneGate = false;
  std::array<std::uint16_t, 11> m_pointers{};  // by CpBlock; 0 while absent
};

// An empty return has two meanings: the block is absent, with the result untouched, or it is
// damaged, with the result set to 58. Callers return in both cases and leave the result to tell
// them apart.
std::optional<Decoder::Block> Decoder::read(CpBlock which, std::uint16_t ptr, const Read& how) {
  if (ptr == 0 && how.pointerMayBeAbsent) return std::nullopt;
  const BlockLayout& layout = blockLayout(which);
  std::optional<std::size_t> off = imageOffset(ptr, layout.area, m_large);
  // Tag and count byte must both lie inside the image before the count is read.
  if (!off || *off + 2 > limit()) return fail(kCpDamaged), std::nullopt;
  std::size_t n = m_image[*off + 1];
  // For the scan block byte 1 is not a count, so neither the empty test nor the entry limits apply
  // to it.
  if (!layout.fixedLength) {
    if (n == 0 && how.emptyMeansAbsent) {
      // An empty block holds nothing, but its header is still covered by its checksum byte:
      // a count damaged to 0 must not hide the block's entries.
      const std::size_t header = blockLength(which, 0);
      if (*off + header > limit() || blocksum(m_image, *off, header) != 0) fail(kCpDamaged);
      return std::nullopt;
    }
    if (how.lowerTo && n > *how.lowerTo) n = *how.lowerTo;
    if (n > layout.maxEntries) return fail(kCpDamaged), std::nullopt;
  }
  std::size_t length = blockLength(which, n);
  // The length must be checked before the checksum and the subspan, which both run over that many
  // bytes.
  if (*off + length > limit()) return fail(kCpDamaged), std::nullopt;
  // The count is stored before the checksum is tested, so it stays in the working model even when
  // the block is then refused.
  if (how.storeCount) how.storeCount(n);
  if (blocksum(m_image, *off, length) != 0) return fail(kCpDamaged), std::nullopt;
  return Block{m_image.subspan(*off, length), n};
}

// A fresh model: nothing of an earlier codeplug survives into this one.
void Decoder::start() {
  // Later steps write the result only on failure, so success has to be set here. cpstate likewise
  // stays at none until finish() finds no failure.
  m_result = kCpDecodeOk;
  shared().cpstate = kCpNone;
  *m_cp.cpmain = {};
  *m_cp.cplists = {};
  *m_cp.cppins = {};
}

// Stops at the first bad block. The radio-wide block is left to radioWide(), because its pointers
// depend on that check.
void Decoder::headerSums() {
  for (const FixedBlock* b : {&kHeaderBlock, &kParamBlock1, &kParamBlock2})
    if (!fixedValid(*b)) return fail(kCpDamaged);
}

// Selects the model that the following steps rely on for features, size and band class, so it must
// run before them.
void Decoder::header() {
  CpMain& main = *m_cp.cpmain;
  CpLists& lists = *m_cp.cplists;
  lists.headerFlag = m_image[kOffVariant];
  m_model.bandflag = m_image[kOffVariant] != 0 ? 1 : 0;
  // For an unknown model the radio state keeps its previous codes and serial number, because the
  // return comes before they are stored.
  if (modeldec(m_image[kOffCode1], m_image[kOffCode2]) != 1) return fail(kCpUnknownModel);
  radiostate().code1 = m_image[kOffCode1];
  radiostate().code2 = m_image[kOffCode2];
  main.modeltext = m_model.modeltext;
  userport().modelHeader(m_model.modeltext);
  limitsdefault();
  m_cp.helpValue = m_image[kOffHelpValue];
  main.serial.assign(m_image.begin() + kOffSerial, m_image.begin() + kOffSerial + kSerialLength);
  radiostate().keptSerial = main.serial;
  std::uint8_t version = m_image[kOffVersion];
  // A model whose bit4Value is 0 is refused with the same code as a version other than 2 or 3.
  if ((version != 2 && version != 3) || m_model.bit4Value == 0) return fail(kCpBadVersion);
  lists.version = std::string(1, static_cast<char>(version));
  char text[8];
  // Three digits with leading zeros: version 3 reads "003".
  std::snprintf(text, sizeof text, "%03u", version);
  m_cp.versionText = text;
  main.headerA = m_image[kOffHeaderA];
  main.headerB = m_image[kOffHeaderB];
}

void Decoder::parameters() {
  CpLists& lists = *m_cp.cplists;
  // The class from the image is stored before the comparison, so after a mismatch mode() still
  // converts frequencies with the image's class, while the parameter bytes are not copied.
  lists.bandClass = static_cast<std::uint8_t>(bandclass(m_image[kOffBandCode]));
  if (lists.bandClass != m_model.modelband) return fail(kCpBandMismatch);
  std::copy_n(m_image.begin() + kParamsStart, kParamsLength, lists.params.begin());
}

// Only a valid radio-wide block gives pointers; after a failure every block counts as absent.
void Decoder::radioWide() {
  if (!fixedValid(kRadioWideBlock)) return fail(kCpDamaged);
  std::copy_n(m_image.begin() + kRadioWideStart, kRadioWideLength, m_cp.cplists->radioWide.begin());
  for (CpBlock b : {CpBlock::Extended, CpBlock::Personality, CpBlock::Signalling, CpBlock::Scan,
                    CpBlock::Phone, CpBlock::CallList, CpBlock::Accessory})
    m_pointers[static_cast<std::size_t>(b)] = get16(m_image, pointerOffset(b));
}

// The pointers to the encode, decode, format and display blocks come from this block, so
// sequences() has to run after it. Without the feature they stay 0.
void Decoder::extended() {
  if (!m_model.has(kFeatExtended)) return;
  CpMain& main = *m_cp.cpmain;
  Read how;
  how.emptyMeansAbsent = false;
  how.storeCount = [&](std::size_t n) {
    main.extrwLength = static_cast<std::uint16_t>(n);
    // start() does not reset extrwlen, so it holds the length from an earlier decode if there was
    // one. It is the minimum length for the copy below.
    if (m_cp.extrwlen == 0) m_cp.extrwlen = static_cast<std::uint16_t>(n);
  };
  std::optional<Block> block = read(CpBlock::Extended, pointer(CpBlock::Extended), how);
  if (!block) return;
  Bytes<kExtendedBytes>& copy = m_cp.cplists->extended;
  std::copy(block->bytes.begin(), block->bytes.end(), copy.begin());
  std::size_t n = block->count;
  // A shorter block is padded with zeros to the earlier length. With extrwlen 17 and a block of 13
  // bytes, bytes 13 to 16 become 0 and the stored length is 17.
  if (n < m_cp.extrwlen) {
    std::fill(copy.begin() + static_cast<std::ptrdiff_t>(n), copy.begin() + m_cp.extrwlen, 0);
    main.extrwLength = m_cp.extrwlen;
  }
  // A pointer counts only when both its bytes lie inside the block.
  for (CpBlock b : {CpBlock::Encode, CpBlock::Decode, CpBlock::Formats, CpBlock::Display}) {
    std::size_t pos = extendedPointerPos(b);
    // Tested against the block's real length, not the padded one: the pointer at position 13 needs
    // at least 15 bytes.
    if (n >= pos + 2) m_pointers[static_cast<std::size_t>(b)] = get16(block->bytes, pos);
  }
}

void Decoder::scan() {
  if (!m_model.has(kFeatScan)) return;
  Read how;
  // A model with the scan feature must have the block: pointer 0 lies below the area's base and so
  // counts as damage, not as absence.
  how.pointerMayBeAbsent = false;
  std::optional<Block> block = read(CpBlock::Scan, pointer(CpBlock::Scan), how);
  if (!block) return;
  std::copy(block->bytes.begin(), block->bytes.end(), m_cp.cplists->scanBlock.begin());
  std::uint8_t prio = block->bytes[kScanPrioPos];
  // The byte holds the mode number less one: 4 means mode 5, and 0xFF means none, kept as 0.
  m_cp.priomode = prio == 0xFF ? 0 : static_cast<std::uint16_t>(prio + 1);
}

void Decoder::personality() {
  CpMain& main = *m_cp.cpmain;
  Read how;
  how.emptyMeansAbsent = false;
  how.lowerTo = std::min<std::size_t>(m_model.modemax, kModeSlots);
  // The count has to be in place before the entries are decoded, because mode() passes it on to
  // limit the scan list.
  how.storeCount = [&](std::size_t n) {
    main.modeCount = main.modeCountCopy = static_cast<std::uint8_t>(n);
  };
  std::optional<Block> block = read(CpBlock::Personality, pointer(CpBlock::Personality), how);
  if (!block) return;
  // The first entry with an invalid squelch ends the loop and also skips cparr1(); modes decoded
  // before it stay in the model.
  for (std::size_t i = 1; i <= block->count; ++i)
    if (!mode(static_cast<int>(i), block->entry(CpBlock::Personality, i))) return;
  cparr1();
}

// Mode entry i into mode record and mode slot i; false (52) at an invalid squelch.
bool Decoder::mode(int i, Span e) {
  ModeRec& r = m_cp.cpmain->modes[i];
  CpLists& lists = *m_cp.cplists;
  const int band = lists.bandClass;
  const std::uint8_t code1 = m_image[kOffCode1];
  const bool variant = m_model.bandflag != 0;
  r.rxfreq = freqKHz(get16(e, 1), band, code1, variant);
  if (rxShift(code1)) r.rxfreq -= kRxShiftKHz;
  r.txfreq = freqKHz(get16(e, 3), band, code1, variant);
  // The test is for above 0 because a missing receive frequency is 0, or -200 after the shift;
  // both give flag 0.
  lists.modeFlags[i][0] = r.rxfreq > 0 ? 1 : 0;
  lists.modeFlags[i][1] = r.txfreq > 0 ? 1 : 0;
  // The mapped byte serves just to find the types; the record keeps the raw one, so 0xFF is not
  // lost.
  const std::uint8_t sq = squelchByte(e[9]);
  r.rxtype = rxSquelchType(sq, band);
  if (r.rxtype == kSqInvalid) return fail(kCpBadSquelch), false;
  // The type is needed first, as it decides how the code word is read. A valid type can still
  // carry an invalid word, which codeText reports as "9999".
  r.rxcode = codeText(r.rxtype, get16(e, 5), true);
  if (r.rxcode == kInvalidCode) return fail(kCpBadSquelch), false;
  r.txtype = txSquelchType(sq);
  if (r.txtype == kSqInvalid) return fail(kCpBadSquelch), false;
  r.txcode = codeText(r.txtype, get16(e, 7), false);
  if (r.txcode == kInvalidCode) return fail(kCpBadSquelch), false;
  r.squelch = e[9];
  r.options = {e[10], e[11], e[12]};
  r.rxsig = e[13];
  r.txsig = e[14];
  // The upper four bits alone: 0x5A gives 5.
  r.option6 = static_cast<std::uint16_t>(e[15] >> 4);
  if (m_model.has(kFeatScan) && !m_model.has(kFeatNoScanMap8)) {
    r.scan.fill(0);
    // 0xA0 in the first byte names modes 1 and 3; in a codeplug with two modes, mode 3 is dropped.
    scanBitmapToList(e[16], e[17], m_cp.cpmain->modeCount, r.scan);
  }
  // Filled last, so a mode refused above is never marked present. The index is the entry's
  // position, while the number is what the entry itself carries: 7 becomes "07".
  ModeSlot& slot = lists.slots[i];
  slot.present = 1;
  slot.index = static_cast<std::uint16_t>(i);
  char number[8];
  std::snprintf(number, sizeof number, "%02u", e[0]);
  slot.number = number;
  slot.scan = m_model.has(kFeatScan) ? 1 : 0;
  m_cp.lastModeNumber = e[0];
  return true;
}

void Decoder::signalling() {
  if (!m_model.has(kFeatSignalling)) return;
  CpMain& main = *m_cp.cpmain;
  Read how;
  how.storeCount = [&](std::size_t n) { main.sigCount = static_cast<std::uint8_t>(n); };
  std::optional<Block> block = read(CpBlock::Signalling, pointer(CpBlock::Signalling), how);
  if (!block) return;
  block->copyTo(CpBlock::Signalling, m_cp.cplists->signalling);
  // The default goes into the working-model copy and the image stays as read. It needs the serial
  // number, which header() has set by then.
  for (std::size_t i = 1; i <= block->count; ++i) vdtiddefault(m_cp.cplists->signalling[i], main.serial);
}

void Decoder::accessory() {
  if (!m_model.has(kFeatAccessory)) return;
  CpPins& pins = *m_cp.cppins;
  Read how;
  // With the accessory feature the block is mandatory: pointer 0 is damage. A count of 0 is
  // accepted, but the block must still pass its checksum.
  how.pointerMayBeAbsent = false;
  how.emptyMeansAbsent = false;
  how.storeCount = [&](std::size_t n) { m_cp.cpmain->pinCount = static_cast<std::uint16_t>(n); };
  std::optional<Block> block = read(CpBlock::Accessory, pointer(CpBlock::Accessory), how);
  if (!block) return;
  Span b = block->bytes;
  std::copy_n(b.begin(), pins.header.size(), pins.header.begin());
  pins.words = {b[6], b[7], b[8]};
  for (std::size_t i = 1; i <= block->count; ++i) {
    // Each pin takes two bytes behind the ten header bytes: pin 1 at 10 and 11, pin 2 at 12 and
    // 13.
    pins.function[i] = b[10 + 2 * (i - 1)];
    pins.attribute[i] = b[11 + 2 * (i - 1)];
  }
}

void Decoder::phone() {
  // The gate is worked out in run() and needs the phone, large-memory and signalling features
  // together.
  if (!m_phoneGate) return;
  CpLists& lists = *m_cp.cplists;
  Read how;
  how.storeCount = [&](std::size_t n) { m_cp.cpmain->phoneCount = static_cast<std::uint8_t>(n); };
  std::optional<Block> block = read(CpBlock::Phone, pointer(CpBlock::Phone), how);
  if (!block) return;
  lists.phoneSetting = block->bytes[2];
  block->copyTo(CpBlock::Phone, lists.phones);
}

// The call list; a call's signalling system gets its unit-ID default only when it is one of
// the decoded systems.
void Decoder::calls() {
  if (!m_model.has(kFeatCallList)) return;
  CpMain& main = *m_cp.cpmain;
  CpLists& lists = *m_cp.cplists;
  Read how;
  how.storeCount = [&](std::size_t n) { main.callCount = static_cast<std::uint16_t>(n); };
  std::optional<Block> block = read(CpBlock::CallList, pointer(CpBlock::CallList), how);
  if (!block) return;
  block->copyTo(CpBlock::CallList, lists.calls);
  for (std::size_t i = 1; i <= block->count; ++i) {
    std::size_t sig = lists.calls[i][kCallSigPos];
    // Must follow signalling(), which sets sigCount and fills the entries. A number of 0 or above
    // the count refers to no decoded entry and is passed over.
    if (sig >= 1 && sig <= main.sigCount && sig < lists.signalling.size())
      vdtiddefault(lists.signalling[sig], main.serial);
  }
}

void Decoder::sequences(CpBlock which) {
  if (!m_model.has(kFeatExtended)) return;
  CpMain& main = *m_cp.cpmain;
  CpLists& lists = *m_cp.cplists;
  // Anything but Encode and Decode is counted as formats, so the function may be called just for
  // the three blocks run() passes.
  std::uint16_t* count = which == CpBlock::Encode   ? &main.encodeCount
                         : which == CpBlock::Decode ? &main.decodeCount
                                                    : &main.formatCount;
  Read how;
  how.storeCount = [count](std::size_t n) { *count = static_cast<std::uint16_t>(n); };
  std::optional<Block> block = read(which, pointer(which), how);
  if (!block) return;
  if (which == CpBlock::Encode) block->copyTo(which, lists.encodes);
  if (which == CpBlock::Decode) block->copyTo(which, lists.decodes);
  if (which == CpBlock::Formats) block->copyTo(which, lists.formats);
}

void Decoder::finish() {
  // The area lies at 0x1F0 to 0x1FE, inside the size run() has checked, and is copied even if an
  // earlier step failed.
  std::copy_n(m_image.begin() + kSvcStart, kSvcLength, m_cp.svcarea.begin());
  if (m_result == kCpDecodeOk) shared().cpstate = kCpHeld;
}

void Decoder::run() {
  start();
  // Shorter than the internal window that holds the fixed blocks: nothing can be read.
  if (m_image.size() < kCpSizeSmall) return fail(kCpDamaged);
  headerSums();
  header();
  // Known only after header() has selected the model, and needed before the first read(), which
  // maps radio addresses with it.
  m_large = m_model.has(kFeatLargeMemory);
  m_phoneGate = m_model.has(kFeatPhone) && m_large && m_model.has(kFeatSignalling);
  parameters();
  radioWide();
  extended();
  scan();
  personality();
  signalling();
  accessory();
  phone();
  calls();
  for (CpBlock b : {CpBlock::Encode, CpBlock::Decode, CpBlock::Formats}) sequences(b);
  finish();
}

void wait(std::uint16_t ms) {
  busdelay(ms);
}

}  // namespace

void cpdecode(std::span<const std::uint8_t> image, std::uint16_t& result, std::uint16_t) {
  CpModel& cp = cpmodel();
  // The working model is allocated on first use and then reused; the decoder's start() clears it
  // for each image.
  if (!cp.allocated() && !memalloc()) {
    result = kCpDamaged;  // no working model to decode into
    shared().cpstate = kCpNone;
  } else {
    Decoder(image, result).run();
  }
  wait(kDecodeWaitMs);
}

}  // namespace zd418
