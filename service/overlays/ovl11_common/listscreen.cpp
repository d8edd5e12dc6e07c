// The list screens' shared loop: the entry shown, the empty-list notice, the keys every list
// screen has and the codeplug marked changed after an edit; the screen's own parts come from
// its ListScreen.
#include "service/overlays/ovl11_common/listscreen.h"

#include <algorithm>

#include "service/keyboard/getkey.h"
#include "service/overlays/ovl11_common/page.h"
#include "service/overlays/ovl11_common/slotlist.h"
#include "service/print/prntscrn.h"
#include "service/state/shared.h"

namespace zd418 {

namespace {

void changed() { shared().cpstate = kCpChanged; }

void draw(const ListScreen& list) {
  if (list.current == 0) {
    pageclear();
    pagecentred(6, list.empty[0]);
    pagecentred(7, list.empty[1]);
    return;
  }
  list.draw(list.current);
}

// Draws the screen and reads one key into the key code (or takes the key an action left).
void show(ListScreen& list) {
  draw(list);
  if (list.pending != kCodeNone) {
    shared().keycode = list.pending;
    list.pending = kCodeNone;
    return;
  }
  getkey(shared().keycode, 7);
}

Next step(ListScreen& list, int by) {
  if (haveentry(list)) list.current = slotstep(list.current, by, list.count());
  return Next::Again;
}

Next print(const ListScreen& list) {
  if (!list.printNeedsEntry || haveentry(list)) printscreen(true, true, true, 1, 1, list.bar);
  return Next::Again;
}

Next choose(ListScreen& list, bool up) {
  if (haveentry(list) && list.choose(list.current, up)) changed();
  return Next::Again;
}

Next remove(ListScreen& list) {
  if (!haveentry(list) || !list.remove(list.current)) return Next::Again;
  list.current = std::min(list.current, list.count());
  changed();
  return Next::Again;
}

Next add(ListScreen& list) {
  const int n = list.add();
  if (n == 0) return Next::Again;
  list.current = n;
  changed();
  return Next::Again;
}

KeyTable keys(ListScreen& list) {
  KeyTable keys = {{kCodeF3, [&list] { return step(list, -1); }},
                   {kCodeF4, [&list] { return step(list, 1); }},
                   {kCodeF5, [&list] { return print(list); }},
                   {kCodeF7, [&list] { return remove(list); }},
                   {kCodeF8, [&list] { return add(list); }},
                   {kCodeUp, [&list] { return choose(list, true); }},
                   {kCodeEight, [&list] { return choose(list, true); }},
                   {kCodeDown, [&list] { return choose(list, false); }},
                   {kCodeTwo, [&list] { return choose(list, false); }}};
  keys.insert(keys.end(), list.keys.begin(), list.keys.end());
  return keys;
}

}  // namespace

bool haveentry(const ListScreen& list) {
  if (list.current != 0) return true;
  if (list.noentry) list.noentry();
  else undefinedkey();
  return false;
}

void runlist(ListScreen& list, int callerBar) {
  list.current = list.count() > 0 ? 1 : 0;
  Level level = screenlevel(list.titlePart, list.topic, list.bar);
  level.show = [&list] { show(list); };
  level.keys = keys(list);
  runlevel(level, callerBar);
}

}  // namespace zd418
