// Adding, deleting and changing signalling systems in the working model, with the
// renumbering of the references that the modes and the call entries hold.
#include "service/overlays/ovl09_signalling/sigsystemops.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "service/codeplug/codeplug.h"
#include "service/overlays/ovl11_common/slotlist.h"

namespace zd418::ovl09 {

namespace {

// Position in this table is the type number less one, and kindOfType and typeOfKind both read it,
// so its order is also the order in which the arrows step: 0x2E is type 1 and 0x28 is type 7.
constexpr std::array<std::uint8_t, 7> kKinds = {0x2E, 0x2D, 0x2B, 0x2C, 0x29, 0x2A, 0x28};

bool valid(const CpMain& main, int n) { return slotin(n, main.sigCount, kMaxSystems); }

Bytes<24>& slot(CpLists& lists, int n) { return lists.signalling[static_cast<std::size_t>(n)]; }
const Bytes<24>& slot(const CpLists& lists, int n) { return lists.signalling[static_cast<std::size_t>(n)]; }

// The stored count is capped at kModeRecords, so a larger value in the codeplug cannot drive the
// loops over the modes further than that.
int modeCount(const CpMain& main) { return std::min<int>(main.modeCount, kModeRecords); }
int callCount(const CpMain& main) { return std::min<int>(main.callCount, kCallSlots); }

// A reference to a system after system n was removed: later ones move down, one to n itself
// becomes `gone`, so that it never names the system that took n's place.
template <typename T>
void moveDown(T& ref, int n, T gone) {
  // With n = 3, a reference of 2 stays, 3 becomes `gone` and 5 becomes 4. The else matters for
  // kDeletedSystem, which is above n and would be lowered at once.
  if (ref == n) ref = gone;
  else if (ref > n) ref = static_cast<T>(ref - 1);
}

}  // namespace

std::uint8_t kindOfType(int type) {
  return type >= 1 && type <= 7 ? kKinds[static_cast<std::size_t>(type - 1)] : 0;
}

int typeOfKind(std::uint8_t kind) {
  auto it = std::find(kKinds.begin(), kKinds.end(), kind);
  return it == kKinds.end() ? 0 : static_cast<int>(it - kKinds.begin()) + 1;
}

// n must be a real system number: 0 in a mode means none, so asking about 0 would match modes
// without a system.
bool referenced(const CpMain& main, const CpLists& lists, int n) {
  for (int m = 1; m <= modeCount(main); ++m) {
    const ModeRec& r = main.modes[static_cast<std::size_t>(m)];
    if (r.rxsig == n || r.txsig == n || r.option6 == n) return true;
  }
  for (int c = 1; c <= callCount(main); ++c)
    if (lists.calls[static_cast<std::size_t>(c)][kCallSigPos] == n) return true;
  return false;
}

int addSystem(CpMain& main, CpLists& lists, std::uint8_t kind) {
  const int n = slotadd(main.sigCount, lists.signalling, kMaxSystems);
  // Slot 0 is never a system, so the kind is written only when slotadd returned a number.
  if (n != 0) slot(lists, n)[kSigKindPos] = kind;
  return n;
}

bool deleteSystem(CpMain& main, CpLists& lists, int n) {
  // The removal comes first, so a refused number leaves the references untouched.
  if (!slotremove(main.sigCount, lists.signalling, n, kMaxSystems)) return false;
  for (int m = 1; m <= modeCount(main); ++m) {
    ModeRec& r = main.modes[static_cast<std::size_t>(m)];
    // The typed zero is needed because moveDown deduces one type from both arguments; a plain 0
    // would be an int and not compile.
    moveDown(r.rxsig, n, std::uint16_t{0});
    moveDown(r.txsig, n, std::uint16_t{0});
    moveDown(r.option6, n, std::uint16_t{0});
  }
  for (int c = 1; c <= callCount(main); ++c)
    moveDown(lists.calls[static_cast<std::size_t>(c)][kCallSigPos], n, kDeletedSystem);
  return true;
}

bool stepKind(CpMain& main, CpLists& lists, int n, bool up) {
  // The range test goes first because the steps after it index the slot with n.
  if (!valid(main, n) || referenced(main, lists, n)) return false;
  // an unknown kind (type 0) steps to the first type, or down to the last
  const int type = slotstep(typeOfKind(slot(lists, n)[kSigKindPos]), up ? 1 : -1, 7);
  // Stepping up from 0x28 (type 7) wraps to type 1 and stores 0x2E. The flags and the unit ID
  // bytes keep their values.
  slot(lists, n)[kSigKindPos] = kindOfType(type);
  return true;
}

bool hasUnitId(const CpLists& lists, int n) {
  // Without the main record the signalling count is not at hand, so n is checked against the
  // list's capacity only.
  return n >= 1 && n <= kMaxSystems && (slot(lists, n)[kSigFlagsPos] & kSigUnitIdBit);
}

std::uint16_t unitId(const CpLists& lists, int n) {
  const Bytes<24>& s = slot(lists, n);
  // Bytes 0x12 and 0x34 give 0x1234, shown as 4660.
  return static_cast<std::uint16_t>(s[kSigUnitIdPos] << 8 | s[kSigUnitIdPos + 1]);
}

void setUnitId(CpLists& lists, int n, std::uint16_t id) {
  slot(lists, n)[kSigUnitIdPos] = static_cast<std::uint8_t>(id >> 8);
  slot(lists, n)[kSigUnitIdPos + 1] = static_cast<std::uint8_t>(id);
}

std::optional<std::uint16_t> parseUnitId(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  // Only a blank field means NONE; a typed 0 is refused by the range test below.
  if (first == std::string::npos) return std::uint16_t{0};
  const std::string digits = text.substr(first, text.find_last_not_of(' ') - first + 1);
  // Five digits give at most 99999, so the sum below cannot overflow. Blanks inside the text, as
  // in "1 2", remain and fail the digit test.
  if (digits.size() > 5) return std::nullopt;
  unsigned value = 0;
  for (char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  // The range is tested before the value is narrowed to 16 bits; otherwise 65537 would pass as 1.
  // The upper limit is 57070 in decimal.
  if (value < 1 || value > kMaxUnitId) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

std::string unitIdText(std::uint16_t id) { return id == 0 ? "NONE" : std::to_string(id); }

bool callNeedsId(const CpMain& main, const CpLists& lists, int n) {
  if (!valid(main, n) || slot(lists, n)[kSigKindPos] != kSigVdt1200 || !hasUnitId(lists, n)) return false;
  if (unitId(lists, n) != 0) return false;
  for (int c = 1; c <= callCount(main); ++c)
    if (lists.calls[static_cast<std::size_t>(c)][kCallSigPos] == n) return true;
  return false;
}

}  // namespace zd418::ovl09
