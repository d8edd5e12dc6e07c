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

CpMain& cpm() { return *cpmodel().cpmain; }
CpLists& cpl() { return *cpmodel().cplists; }
int count() { return cpm().modeCount; }

int capacity() {
  int max = modelstate().modemax;
  return std::min({max, kModeSlots, kModeRecords});
}

void setCount(int n) {
  cpm().modeCount = static_cast<std::uint8_t>(n);
  cpm().modeCountCopy = static_cast<std::uint8_t>(n);
}

// One mode as the utility moves it: its record, its slot and its flags.
struct ModeUnit {
  ModeRec rec;
  ModeSlot slot;
  Bytes<8> flags;
};

ModeUnit take(int i) { return {cpm().modes[i], cpl().slots[i], cpl().modeFlags[i]}; }

// Puts a mode at number i that was number from. A mode that leaves the numbers with scan
// lists loses its list: numbers above 16 have none, and the renumbering skips them.
void put(int i, const ModeUnit& u, int from) {
  cpm().modes[i] = u.rec;
  cpl().slots[i] = u.slot;
  cpl().slots[i].index = static_cast<std::uint16_t>(i);
  cpl().modeFlags[i] = u.flags;
  if (from <= kScanModes && i > kScanModes) {
    ModeRec& r = cpm().modes[i];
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

std::uint8_t emergbyte() { return cpl().radioWide[kEmergIndex]; }
void setemergbyte(std::uint8_t value) { cpl().radioWide[kEmergIndex] = value; }

UtilVerdict modeinsert(int w) {
  const int n = count();
  if (w < 1 || w > n + 1) return UtilVerdict::kNoMode;
  if (n >= capacity() || (revert() >= w && revert() == kRevertBits)) return UtilVerdict::kFull;
  for (int i = n; i >= w; --i) shift(i + 1, i);
  cpm().modes[w] = ModeRec{};
  cpblk1(w);
  cpm().modes[w].txcode = cpm().modes[w].rxcode = "0000";
  ModeSlot& s = cpl().slots[w];
  s = ModeSlot{};
  s.number = (w < 10 ? "0" : "") + std::to_string(w);
  s.present = 1;
  s.index = static_cast<std::uint16_t>(w);
  s.scan = freshSlotScan();
  cpl().modeFlags[w] = {};
  cpl().modeFlags[w][0] = cpm().modes[w].rxfreq > 0;
  cpl().modeFlags[w][1] = cpm().modes[w].txfreq > 0;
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
  cpm().modes[n] = ModeRec{};
  cpl().slots[n] = ModeSlot{};
  cpl().modeFlags[n] = {};
  setCount(n - 1);
  if (revert() > w) setRevert(revert() - 1);
  // The slot of number w names w while the lists are renumbered, also when w was the last.
  std::uint16_t keep = cpl().slots[w].index;
  cpl().slots[w].index = static_cast<std::uint16_t>(w);
  cparr3(w);
  cpl().slots[w].index = keep;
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
