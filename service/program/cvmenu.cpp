// The CHANGE/VIEW menu.
#include "service/program/cvmenu.h"

#include "service/bus/radio.h"
#include "service/codeplug/workmodel.h"
#include "service/keyboard/keycode.h"
#include "service/modelfile/model.h"
#include "service/overlays/ovl11_common/frame.h"
#include "service/program/mainmenu.h"
#include "service/screen/videostate.h"
#include "service/state/shared.h"
#include "service/ui/enter.h"
#include "service/ui/keybar.h"
#include "service/ui/menu.h"
#include "service/ui/status.h"

namespace zd418 {
namespace {

constexpr int kOptionBoardBar = 2;
constexpr int kMsgKeyNotDefined = 7;

bool repeater() { return shared().repeatermode != 0; }
// True when at least one bit of the mask is set; the callers here pass a single bit each.
bool rptr(std::uint16_t bit) { return (shared().rptrflags & bit) != 0; }
bool feature(FeatureBit bit) { return modelstate().has(bit); }
bool family() { return modelstate().family != 0; }

bool knownBoard(std::uint16_t board) { return groupforboard(board) != nullptr; }

// Bars 16, 15 and 13 offer F9 CALL LIST and F7 SIGNAL SYSTEM; without a call list (or without
// either) the bar is a twin without those keys where the set has one (17, 20, 11, 12), so that
// the keys a bar offers act.
int repeaterBar() {
  const bool sig = feature(kFeatSignalling), calls = feature(kFeatCallList);
  if (rptr(kRptrBit1) && rptr(kRptrBit0)) return calls ? 15 : sig ? 20 : 11;
  if (rptr(kRptrBit1) && family()) return 12;
  if (rptr(kRptrBit1)) return sig || calls ? 13 : 12;
  if (rptr(kRptrBit2) && rptr(kRptrBit0)) return 11;
  if (rptr(kRptrBit2)) return 12;
  return 14;
}

int radioBar() {
  if (!feature(kFeatSignalling)) return 11;
  const bool calls = feature(kFeatCallList);
  if (feature(kFeatPhone)) return calls ? 16 : 17;
  return family() || !calls ? 20 : 15;
}

std::string radioWideText() {
  if (repeater()) return "RADIO WIDE Configuration: Repeater Option Board";
  if (!feature(kFeatLargeMemory)) return "RADIO WIDE Configuration: Scan Options";
  return family() ? "RADIO WIDE Configuration" : "RADIO WIDE Configuration: Scan, Accessory Connector";
}

// The extra blank after a one-digit key number keeps the dashes of F1 to F9 in line with that of
// F10. An item that is not offered keeps its key and dash and loses only the text.
std::string itemText(int key, bool offered, const std::string& text) {
  std::string head = "F" + std::to_string(key) + (key < 10 ? "  - " : " - ");
  return offered ? head + text : head;
}

void notDefined() {
  showmsg(false, false, kMsgKeyNotDefined);
  beep();
}

void help(int bar) { grouphelp(kHelpTopicChangeView, bar); }

// The function group of a key of the menu with the menu's bar, after the group check.
void runGroup(int key, int bar) {
  const GroupRow* group = groupon(kMainKeyChangeView, key);
  if (group && groupcheck(group->number) == 0) rungroup(group->number, bar);
}

// The option-board screens run under their own labels written over the change/view set; the
// set and the menu's bar come back afterwards. The check is made for the group that runs.
void optionBoard(int bar) {
  const GroupRow* group = groupforboard(cvboard());
  if (!group) return notDefined();
  if (groupcheck(group->number) != 0) return;
  keylabels();
  rungroup(group->number, kOptionBoardBar);
  formlines2();
  keybar(bar);
}

void callList(int bar) {
  const GroupRow* group = calllistgroup();
  if (!group || groupcheck(group->number) != 0) return;
  GroupEntry entry = grouptable().calllist;
  if (entry) entry(bar);
}

// One pass of the dispatch on the key code.
void dispatch(int bar) {
  const CvOffer offer = cvoffer();
  auto when = [](bool offered, auto action) { offered ? action() : notDefined(); };
  switch (shared().keycode) {
    case kCodeF1:
    case kCodeShiftF1: return help(bar);
    case kCodeF2:
      if (repeater()) return optionBoard(bar);
      return runGroup(2, bar);
    case kCodeF5: return when(offer.modes, [&] { runGroup(5, bar); });
    case kCodeF6: return when(offer.phone, [&] { runGroup(6, bar); });
    case kCodeF7: return when(offer.signalling, [&] { runGroup(7, bar); });
    case kCodeF9: return when(offer.calllist, [&] { callList(bar); });
    case kCodeF10:
    case kCodeEsc: return leavemenu();
    default: return notDefined();
  }
}

}  // namespace

std::uint16_t cvboard() {
  const auto& image = cpmodel().optimage;
  if (!image) return 0;
  // The word is stored low byte first: bytes 0x52, 0x02 give 0x252, the community board.
  return static_cast<std::uint16_t>((*image)[0] | ((*image)[1] << 8));
}

CvOffer cvoffer() {
  const bool rep = repeater();
  CvOffer o{};
  o.radioWide = rep ? knownBoard(cvboard()) : true;
  // A repeater needs bit 1 or bit 2 for the mode screens; a radio needs a model with a modemax
  // above 0.
  o.modes = rep ? rptr(kRptrBit1) || rptr(kRptrBit2) : modelstate().modemax > 0;
  // The feature flag is needed in both modes. A repeater must also have bit 1 set and family 0, so
  // bit 1 with a non-zero family still leaves F7 empty.
  o.signalling = feature(kFeatSignalling) && !(rep && (!rptr(kRptrBit1) || family()));
  o.calllist = feature(kFeatCallList) && !(rep && !rptr(kRptrBit1));
  o.phone = !rep && feature(kFeatPhone);
  return o;
}

int cvbar() { return repeater() ? repeaterBar() : radioBar(); }

std::array<std::string, 10> cvitems() {
  const CvOffer o = cvoffer();
  return {
      itemText(1, true, "HELP"),
      itemText(2, o.radioWide, radioWideText()),
      itemText(3, false, ""),
      itemText(4, false, ""),
      itemText(5, o.modes, "MODE Configuration: Frequency, Squelch Type and Codes"),
      itemText(6, o.phone, "PHONE MEMORY Configuration"),
      itemText(7, o.signalling, "SIGNALLING Configuration Menu"),
      itemText(8, false, ""),
      itemText(9, o.calllist, "CALL LIST Configuration"),
      itemText(10, true, "Return to MAIN Menu"),
  };
}

void cvmenu(int bar) {
  formlines2();
  // The model is selected again before the bar is chosen, so that bar and items both follow
  // the held codeplug's model rather than the one selected last.
  if (!(repeater() && !rptr(kRptrBit1))) modeldec(radiostate().code1, radiostate().code2);
  // Must follow modeldec, since cvbar reads the feature flags and the family of the selected
  // model.
  const int k = cvbar();
  std::string savedTitle;
  enterscreen(savedTitle, "CHANGE/VIEW", k);
  // Only the "leave" key code ends the loop. It is still set on return, so the caller has to clear
  // it if its own loop tests the same code.
  while (shared().keycode != kCodeLeave) {
    const std::array<std::string, 10> items = cvitems();
    std::string lines[10];
    for (std::size_t i = 0; i < items.size(); ++i) lines[i] = items[i];
    menuset("CHANGE/VIEW CODEPLUG MENU", lines);
    menushow();
    dispatch(k);
  }
  // formlines2 put the change/view labels in place on entry; the start-up set has to be back
  // before the caller's bar is used again.
  keybarinit();
  leavescreen(savedTitle, bar);
}

}  // namespace zd418
