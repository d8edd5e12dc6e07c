// The mode utility: moves mode records, slots and per-mode flags of the working model as one
// and lets the scan-list operations renumber the scan lists and the second-priority mode.
// The scan-list operations find the mode concerned through a slot's index, so they run
// after the records have moved, with the slot of the number concerned naming that number.
#include "service/overlays/ovl04_mode/modeops.h"

#include <algorithm>
#include <utility>

#include "service/codeplug/cpblk.h"
#include "service/codeplug/workmodel.h"
#include "service/modelfile/model.h"

namespace zd418::ovl04 {
namespace {

constexpr int kEmergIndex = 1;        // byte 0x65 within the radio-wide block 0x64-0x76
constexpr std::uint8_t kRevertBits = 0x3F;

int count() { return cpmain().modeCount; }

int capacity() {
  int max = modelstate().modemax;
  return std::min({max, kModeSlots, kModeRecords});
}

void setCount(int n) {
  cpmain().modeCount = static_cast<std::uint8_t>(n);
  cpmain().modeCountCopy = static_cast<std::uint8_t>(n);
}

// One mode as the utility moves it: its record, its slot and its flags.
struct ModeUnit {
  ModeRec rec;
  ModeSlot slot;
  Bytes<8> flags;
};

ModeUnit take(int i) { return {cpmain().modes[i], cplists().slots[i], cplists().modeFlags[i]}; }

// Puts a mode at number i that was number from. A mode that leaves the numbers with scan
// lists loses its list: numbers above 16 have none, and the renumbering skips them.
void put(int i, const ModeUnit& u, int from) {
  cpmain().modes[i] = u.rec;
  cplists().slots[i] = u.slot;
  cplists().slots[i].index = static_cast<std::uint16_t>(i);
  cplists().modeFlags[i] = u.flags;
  if (from <= kScanModes && i > kScanModes) {
    ModeRec& r = cpmain().modes[i];
    r.scan.fill(0);
    r.prio1 = r.prio2 = 0;
  }
}

void shift(int to, int from) { put(to, take(from), from); }

int revert() { return emergbyte() & kRevertBits; }
void setRevert(int mode) {
  setemergbyte(static_cast<std::uint8_t>((emergbyte() & ~kRevertBits) | (mode & kRevertBits)));
}

std::uint8_t freshSlotScan() { return modelstate().has(kFeatScan) ? 1 : 0; }

}  // namespace

std::uint8_t emergbyte() { return cplists().radioWide[kEmergIndex]; }
void setemergbyte(std::uint8_t value) { cplists().radioWide[kEmergIndex] = value; }

UtilVerdict modeinsert(int w) {
  const int n = count();
  if (w < 1 || w > n + 1) return UtilVerdict::kNoMode;
  if (n >= capacity() || (revert() >= w && revert() == kRevertBits)) return UtilVerdict::kFull;
  for (int i = n; i >= w; --i) shift(i + 1, i);
  cpmain().modes[w] = ModeRec{};
  cpblk1(w);
  cpmain().modes[w].txcode = cpmain().modes[w].rxcode = "0000";
  ModeSlot& s = cplists().slots[w];
  s = ModeSlot{};
  s.number = (w < 10 ? "0" : "") + std::to_string(w);
  s.present = 1;
  s.index = static_cast<std::uint16_t>(w);
  s.scan = freshSlotScan();
  cplists().modeFlags[w] = {};
  cplists().modeFlags[w][0] = cpmain().modes[w].rxfreq > 0;
  cplists().modeFlags[w][1] = cpmain().modes[w].txfreq > 0;
  setCount(n + 1);
  if (revert() >= w) setRevert(revert() + 1);
  cparr4(w);
  return UtilVerdict::kDone;
}

UtilVerdict modedelete(int w) {
  const int n = count();
  if (w < 1 || w > n) return UtilVerdict::kNoMode;
  if (n <= 1) return UtilVerdict::kLastMode;
  if (revert() == w) return UtilVerdict::kRevertMode;
  for (int i = w; i < n; ++i) shift(i, i + 1);
  cpmain().modes[n] = ModeRec{};
  cplists().slots[n] = ModeSlot{};
  cplists().modeFlags[n] = {};
  setCount(n - 1);
  if (revert() > w) setRevert(revert() - 1);
  // The slot of number w names w while the lists are renumbered, also when w was the last.
  std::uint16_t keep = cplists().slots[w].index;
  cplists().slots[w].index = static_cast<std::uint16_t>(w);
  cparr3(w);
  cplists().slots[w].index = keep;
  return UtilVerdict::kDone;
}

UtilVerdict modemove(int a, int b) {
  const int n = count();
  if (a < 1 || a > n || b < 1 || b > n) return UtilVerdict::kNoMode;
  if (a == b) return UtilVerdict::kDone;
  ModeUnit moving = take(a);
  if (a > b)
    for (int i = a; i > b; --i) shift(i, i - 1);
  else
    for (int i = a; i < b; ++i) shift(i, i + 1);
  put(b, moving, a);
  int r = revert();
  if (r == a) setRevert(b);
  else if (a > b && r >= b && r < a) setRevert(r + 1);
  else if (a < b && r > a && r <= b) setRevert(r - 1);
  cparr5(a, b);
  return UtilVerdict::kDone;
}

}  // namespace zd418::ovl04
