// The function-group frame: levels, key tables, group menus, help and the header lead.
#include "service/overlays/ovl11_common/frame.h"

#include <utility>

#include "service/forms/arcbrowse.h"
#include "service/help/help.h"
#include "service/keyboard/keycode.h"
#include "service/overlays/ovl11_common/page.h"
#include "service/screen/dwindow.h"
#include "service/screen/videostate.h"
#include "service/state/shared.h"
#include "service/ui/enter.h"
#include "service/ui/keybar.h"
#include "service/ui/status.h"
#include "service/ui/uistate.h"

namespace zd418 {
namespace {

// Drives every screen of the groups through one loop. runlevel enters the screen, has the level
// show itself, which leaves a key in shared().keycode, and passes that code to keyact, whose
// answer decides whether the level repeats, redraws or ends. The key code is shared by nested
// levels: an action may run a level of its own, and if that leaves kCodeLeave behind, the outer
// loops end as well. Group menus are levels too, wrapped in the loading of their key-bar set.
constexpr int kMsgKeyNotDefined = 7;

// The first match wins, so an earlier entry hides a later one with the same key. The pointer
// refers into keys and lasts only as long as that table is unchanged.
const KeyAction* findkey(const KeyTable& keys, std::uint8_t code) {
  for (const KeyAction& k : keys)
    if (k.key == code) return &k;
  return nullptr;
}

int barof(const Level& level) { return level.bar ? level.bar() : 0; }

}  // namespace

void undefinedkey() {
  showmsg(false, false, kMsgKeyNotDefined);
  beep();
}

void grouphelp(int topic, int bar) {
  if (framestate().help) {
    framestate().help(topic, bar);
  } else {
    helpmenu(topic, bar);
  }
}

void browsearchive(const std::string& indexName, std::string& result, int helpFlag, int callerBar,
                   const std::string& titlePart) {
  if (framestate().arcbrowse) {
    framestate().arcbrowse(indexName, result, helpFlag);
  } else {
    arcbrowse(indexName, result, helpFlag, callerBar, titlePart);
  }
}

Next keyact(const Level& level) {
  const std::uint8_t code = shared().keycode;
  // The level's own table is searched first, so it can override even F1, F10 or Esc.
  if (const KeyAction* k = findkey(level.keys, code)) return k->action();
  switch (code) {
    case kCodeF1:
    case kCodeShiftF1: grouphelp(level.topic, barof(level)); return Next::Again;
    case kCodeF10:
    case kCodeEsc: leavemenu(); return Next::Leave;
    default: undefinedkey(); return Next::Again;
  }
}

void runlevel(const Level& level, int callerBar) {
  std::string saved;
  enterscreen(saved, level.titlePart, barof(level));
  bool drawn = false;
  // Tested before the first pass too: entered with kCodeLeave already set, the level shows nothing
  // but still runs beforeLeave and leavescreen.
  while (shared().keycode != kCodeLeave) {
    if (!drawn && level.draw) level.draw();
    drawn = true;
    level.show();
    const Next next = keyact(level);
    if (next == Next::Leave) break;
    // Redraw clears the flag so that draw runs again before the next show; Again keeps the screen
    // as it stands.
    drawn = next != Next::Redraw;
  }
  if (level.beforeLeave) level.beforeLeave();
  leavescreen(saved, callerBar);
}

void loadbarset(KeyBarSet set) {
  switch (set) {
    case kSetMain: keybarinit(); break;
    case kSetGetSave: formlines1(); break;
    case kSetFile: formlines3(); break;
    case kSetSetup: formlines4(); break;
    case kSetChangeView:
    case kSetOptionBoard: break;
  }
}

GroupMenu groupmenu(const GroupRow& group, std::string menuTitle) {
  GroupMenu m;
  m.titlePart = group.titlePart;
  m.menuTitle = std::move(menuTitle);
  m.topic = group.topic;
  m.set = group.set;
  return m;
}

Level grouplevel(const GroupRow& group) {
  Level level;
  level.titlePart = group.titlePart;
  level.topic = group.topic;
  return level;
}

Level screenlevel(std::string titlePart, int topic, int bar) {
  Level level;
  level.titlePart = std::move(titlePart);
  level.topic = topic;
  level.bar = [bar] { return bar; };
  return level;
}

std::string menuitem(int key, const std::string& text) {
  // Both forms are six characters long, "F9  - " and "F10 - ", so the item texts line up.
  std::string head = "F" + std::to_string(key) + (key < 10 ? "  - " : " - ");
  return head + text;
}

std::array<std::string, 10> menuitems(std::initializer_list<MenuText> texts) {
  std::array<std::string, 10> it;
  for (int k = 1; k <= 10; ++k) it[static_cast<std::size_t>(k - 1)] = menuitem(k, "");
  // Keys must be 1 to 10, as the index is not checked; a key listed twice keeps its last text.
  for (const MenuText& t : texts) it[static_cast<std::size_t>(t.key - 1)] = menuitem(t.key, t.text);
  return it;
}

std::string headerleadtext() { return shared().repeatermode ? kLeadRepeater : ""; }

void showheaderlead() {
  uistate().headerlead = headerleadtext();
  modelhdr();
}

void rungroupmenu(const GroupMenu& menu, int callerBar) {
  loadbarset(menu.set);
  showheaderlead();
  Level level;
  level.titlePart = menu.titlePart;
  level.topic = menu.topic;
  level.bar = menu.bar;
  level.keys = menu.keys;
  // Holding menu by reference works because runlevel returns before this function does; items() is
  // called on every pass, so the texts follow changed state.
  level.show = [&menu] { menupage(menu.menuTitle, menu.items()); };
  if (!inheritedbars(menu.set)) level.beforeLeave = keybarinit;
  runlevel(level, callerBar);
}

}  // namespace zd418
