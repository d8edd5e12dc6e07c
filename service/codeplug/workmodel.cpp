// Working-model allocation, the model-limits defaults and the scan-list operations.
#include "service/codeplug/workmodel.h"

#include <algorithm>
#include <new>

#include "service/modelfile/model.h"
#include "service/state/dos.h"

namespace zd418 {
namespace {

// Block sizes of the original memory layout; allocation asks for bytes / 16 + 1 paragraphs.
constexpr std::size_t kCpMainBytes = 9950;
constexpr std::size_t kCpListsBytes = 8916;
constexpr std::size_t kCpLimitsBytes = 144;
constexpr std::size_t kCpPinsBytes = 24;

// Reserves the block's DOS memory (which a test can refuse) and creates its typed record.
template <class T>
bool take(std::unique_ptr<T>& block, std::size_t bytes) {
  // The pointer from dosalloc is only tested for null; the typed record is a separate object that
  // the unique_ptr owns. The nothrow new turns a failed allocation into false instead of an
  // exception.
  if (dosalloc(bytes) == nullptr) return false;
  block.reset(new (std::nothrow) T());
  return block != nullptr;
}

// Modes with scan lists: 1 to min(mode count, 16).
int scanModes() {
  const CpModel& cp = cpmodel();
  if (!cp.allocated()) return 0;
  // The explicit int lets the 8-bit count and the int constant share one type. A count of 40 gives
  // 16, and 0 makes the callers' loops do nothing.
  return std::min<int>(cp.cpmain->modeCount, kScanModes);
}

// The mode number slot k shows, 0 for a slot or index out of range.
int slotMode(int k) {
  const CpModel& cp = cpmodel();
  if (!cp.allocated() || k < 1 || k > kModeSlots) return 0;
  // An index outside 1-103 becomes 0, so callers that stop on 0 never reach past the mode records.
  int w = cp.cplists->slots[k].index;
  return w >= 1 && w <= kModeRecords ? w : 0;
}

ModeRec& mode(int i) { return cpmain().modes[i]; }

bool set(const std::array<std::uint16_t, kScanModes + 1>& list, int m) { return list[m] > 0; }

void normaliseAll() {
  for (int i = 1; i <= scanModes(); ++i) cparr2(i);
}

}  // namespace

bool memalloc() {
  CpModel& cp = cpmodel();
  if (!take(cp.cpmain, kCpMainBytes) || !take(cp.cpmain2, kCpMainBytes) ||
      !take(cp.cplists, kCpListsBytes) || !take(cp.cplists2, kCpListsBytes) ||
      !take(cp.cplimits, kCpLimitsBytes) || !take(cp.cplimits2, kCpLimitsBytes) ||
      !take(cp.cppins, kCpPinsBytes) || !take(cp.cppins2, kCpPinsBytes) ||
      !take(cp.optimage, kOptImageBytes))
    return false;
  *cp.cpmain = {}, *cp.cpmain2 = {}, *cp.cplists = {}, *cp.cplists2 = {};
  *cp.cplimits = {}, *cp.cplimits2 = {}, *cp.cppins = {}, *cp.cppins2 = {};
  cp.optimage->fill(0);
  return true;
}

void limitsdefault(std::uint16_t, std::uint16_t, std::uint16_t) {
  const ModelState& m = modelstate();
  CpLimits& l = *cpmodel().cplimits;
  // Limits are stored as lower/upper pairs, so range(2) reads elements 4 and 5.
  auto range = [&m](int r) { return FreqRange{m.limits[2 * r], m.limits[2 * r + 1]}; };
  l.ranges = {range(2), range(2), range(1), m.has(kFeatDefaults3) ? range(2) : range(1),
              range(0), range(0)};
  l.step1 = static_cast<std::int32_t>(m.step1);
  l.step2 = static_cast<std::int32_t>(m.step2);
  l.realConstant = 162.0;
  l.flag = 0;
  l.modeMax = m.modemax;
  l.modelValue = m.ratedPower;
  l.text = "0/0/16";
  l.options1 = {};
  l.scanOptions = m.has(kFeatScan) ? Bytes<4>{2, 2, 2, 4} : Bytes<4>{};
  l.options2 = {};
}

// Sorts raw scan slots into prio1, prio2 and the rest. With priomode 4, mode 2 holding 2, 4 and 7
// ends with prio1 2, prio2 4 and only 7 in its list.
void cparr1() {
  std::uint16_t prio = cpmodel().priomode;
  for (int i = 1; i <= scanModes(); ++i) {
    ModeRec& r = mode(i);
    // This pass must come first: when the mode is itself priomode, the next pass would erase its
    // number before prio1 could record it.
    for (int m = 1; m <= kScanModes; ++m)
      if (r.scan[m] == i) r.scan[m] = 0, r.prio1 = static_cast<std::uint16_t>(i);
    for (int m = 1; m <= kScanModes; ++m)
      if (r.scan[m] == prio) r.scan[m] = 0;
    r.prio2 = 0;
    if (r.prio1 == 0) r.scan.fill(0);
    else if (r.prio1 != prio) r.prio2 = prio;
  }
}

void cparr2(int k) {
  int w = slotMode(k);
  if (w == 0 || w > scanModes()) return;  // modes above 16 have no scan list
  std::uint16_t prio = cpmodel().priomode;
  ModeRec& r = mode(w);
  // A nonzero prio1 marks a mode that has a list; its old value may be stale after renumbering, so
  // it is rewritten with the record number.
  if (r.prio1 != 0) r.prio1 = static_cast<std::uint16_t>(w), r.prio2 = prio;
  if (r.prio2 == w) r.prio2 = 0;
  for (int m = 1; m <= kScanModes; ++m)
    if (r.scan[m] == w || r.scan[m] == prio) r.scan[m] = 0;
}

// Renumbers references to modes after w; the records and slots themselves are not moved here. For
// w = 3, a set slot 5 becomes slot 4 holding 4, and priomode 3 becomes 0.
void cparr3(int k) {
  int w = slotMode(k);
  if (w == 0 || scanModes() == 0) return;
  std::uint16_t& prio = cpmodel().priomode;
  if (prio == w) prio = 0;
  else if (prio > w) --prio;
  if (w <= kScanModes)
    for (int i = 1; i <= scanModes(); ++i) {
      auto& list = mode(i).scan;
      for (int m = w + 1; m <= kScanModes; ++m) list[m - 1] = set(list, m) ? m - 1 : 0;
      list[kScanModes] = 0;
    }
  // Runs after priomode is final, because cparr2 copies it into prio2 and drops it from the lists.
  normaliseAll();
}

void cparr4(int k) {
  int w = slotMode(k);
  if (w == 0 || scanModes() == 0) return;
  std::uint16_t& prio = cpmodel().priomode;
  if (prio >= w) ++prio;
  if (w <= kScanModes)
    for (int i = 1; i <= scanModes(); ++i) {
      auto& list = mode(i).scan;
      // Runs downwards so each slot is read before it is overwritten. For w = 3, slot 5 moves to
      // 6, slot 3 ends empty and the old slot 16 drops out.
      for (int m = kScanModes - 1; m >= w; --m) list[m + 1] = set(list, m) ? m + 1 : 0;
      list[w] = 0;
    }
  normaliseAll();
}

namespace {

// Moving 5 to 2 turns 5 into 2 and 2, 3, 4 into 3, 4, 5. A priority of 0 stays 0, since a and b
// are at least 1.
std::uint16_t renumberMoved(std::uint16_t p, int a, int b) {
  if (p == a) return static_cast<std::uint16_t>(b);
  if (a > b && p >= b && p <= a - 1) return static_cast<std::uint16_t>(p + 1);
  if (a < b && p >= a + 1 && p <= b) return static_cast<std::uint16_t>(p - 1);
  return p;
}

// Shifts one list for mode a moving to the place of mode b; slot numbers above 16 do not
// exist and are skipped.
void shiftMoved(std::array<std::uint16_t, kScanModes + 1>& list, int a, int b) {
  // Read before the shifts, which overwrite slot a.
  bool wasSet = a <= kScanModes && set(list, a);
  if (a > b)
    for (int m = std::min(a - 1, kScanModes - 1); m >= b; --m) list[m + 1] = set(list, m) ? m + 1 : 0;
  if (a < b)
    for (int m = a + 1; m <= std::min(b, kScanModes); ++m) list[m - 1] = set(list, m) ? m - 1 : 0;
  if (b <= kScanModes) list[b] = wasSet ? static_cast<std::uint16_t>(b) : 0;
}

}  // namespace

void cparr5(int k1, int k2) {
  int a = slotMode(k1), b = slotMode(k2);
  if (a == 0 || b == 0 || scanModes() == 0) return;
  std::uint16_t& prio = cpmodel().priomode;
  prio = renumberMoved(prio, a, b);
  if (std::min(a, b) <= kScanModes)
    for (int i = 1; i <= scanModes(); ++i) shiftMoved(mode(i).scan, a, b);
  normaliseAll();
}

// Clears only this mode's own list; priomode and other modes' references to it stay.
void scanclear(int k) {
  int w = slotMode(k);
  if (w == 0 || w > scanModes()) return;
  ModeRec& r = mode(w);
  r.prio1 = r.prio2 = 0;
  r.scan.fill(0);
}

}  // namespace zd418
