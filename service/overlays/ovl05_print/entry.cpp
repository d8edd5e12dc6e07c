// The print menu and the archive browser's print.
#include "service/overlays/ovl05_print/entry.h"

#include "service/overlays/ovl05_print/screens.h"

#include "service/archive/archive.h"
#include "service/forms/fieldtext.h"
#include "service/keyboard/keycode.h"
#include "service/modelfile/model.h"
#include "service/overlays/ovl05_print/printrun.h"
#include "service/overlays/ovl05_print/reports.h"
#include "service/overlays/ovl11_common/formfields.h"
#include "service/overlays/ovl11_common/frame.h"
#include "service/state/shared.h"

namespace zd418::ovl05 {
namespace {

// Shows the print menu for the held model's features and starts the report or screen behind each
// key. The feature flags from offer() are asked for both when the menu texts are built and when a
// key is pressed, so an optional key acts under the same condition that shows its text. The bar
// number is worked out separately from the same features, so a change to one must be matched in
// the other. The archive browser's print skips the menu and goes straight to a print run.
constexpr int kLabMenuTitle = 140, kLabHelp = 141, kLabRadio = 142, kLabAlign = 143;
constexpr int kLabArchive = 144, kLabSignal = 145, kLabExit = 146;


// The keys of the menu's bar.
struct Offer {
  bool radio = false, phone = false, signal = false, calls = false;
};

// Phone and call list need signalling besides their own feature. Repeater mode returns the default
// flags, so it offers none of the four.
Offer offer() {
  const ModelState& m = modelstate();
  if (shared().repeatermode) return {};
  bool sig = m.has(kFeatSignalling);
  return {true, sig && m.has(kFeatPhone), sig, sig && m.has(kFeatCallList)};
}

// Index n holds the text of key F(n+1), so it[3] is F4. A key not offered keeps the entry
// menuitems gave it.
std::array<std::string, 10> items() {
  Offer o = offer();
  std::array<std::string, 10> it = menuitems({});
  it[0] = labeltext(kLabHelp);
  if (o.radio) it[1] = labeltext(kLabRadio);
  if (o.phone) it[3] = "F4  - PHONE MEMORY SUMMARY";
  it[4] = labeltext(kLabAlign);
  it[5] = labeltext(kLabArchive);
  if (o.signal) it[6] = labeltext(kLabSignal);
  if (o.calls) it[8] = "F9  - CALL LIST SUMMARY";
  it[9] = labeltext(kLabExit);
  return it;
}

// A key of the menu: undefined when the bar does not offer it, pop-up 29 without a
// codeplug when it prints one, else its action.
KeyAction offered(std::uint8_t key, bool (*on)(const Offer&), bool needsCodeplug,
                  void (*action)(int bar)) {
  // The tests run at the key press, with the feature test first: a key not offered never raises
  // pop-up 29.
  return {key, [=] {
            if (on && !on(offer())) {
              undefinedkey();
            } else if (!needsCodeplug || codeplugheld(printmenubar())) {
              action(printmenubar());
            }
            return Next::Again;
          }};
}

}  // namespace

// Without signalling the answer is 27 even if the model has phone or the call list. With
// signalling and phone but no call list it is 28.
int printmenubar() {
  const ModelState& m = modelstate();
  if (shared().repeatermode) return 18;
  if (!m.has(kFeatSignalling)) return 27;
  bool calls = m.has(kFeatCallList), phone = m.has(kFeatPhone);
  return calls && phone ? 24 : calls ? 29 : phone ? 28 : 26;
}

void printentry(int bar) {
  GroupMenu m = groupmenu(kPrintGroup, labeltext(kLabMenuTitle));
  m.bar = printmenubar;
  m.items = items;
  m.keys = {
      offered(kCodeF2, [](const Offer& o) { return o.radio; }, true, radioconfig),
      offered(kCodeF4, [](const Offer& o) { return o.phone; }, true, notsupported),
      offered(kCodeF5, nullptr, true, notsupported),
      offered(kCodeF6, nullptr, false, archivefiles),
      offered(kCodeF7, [](const Offer& o) { return o.signal; }, true, signalsummary),
      offered(kCodeF9, [](const Offer& o) { return o.calls; }, true,
              [](int b) { printrun(printCallSummary, b); }),
  };
  rungroupmenu(m, bar);
}

// A path such as "C:\ARC\LIST" gives "C:\ARC\", and a path without a backslash gives an empty
// folder. The lambda may hold references because printrun calls it before returning.
void archiveprintentry(int bar, int last) {
  std::string folder = archivestate().arcidx.path;  // the index's path without its name
  std::size_t slash = folder.rfind('\\');
  folder = slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
  printrun([&] { printArchiveList(folder, last); }, bar);
}

}  // namespace zd418::ovl05
