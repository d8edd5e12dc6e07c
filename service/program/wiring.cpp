// Binding of the lower layers' screen hooks.
#include "service/program/wiring.h"

#include "service/bus/radio.h"
#include "service/codeplug/cpencode.h"
#include "service/codeplug/workmodel.h"
#include "service/forms/formcalls.h"
#include "service/help/help.h"
#include "service/modelfile/mdf.h"
#include "service/program/mainmenu.h"
#include "service/program/overlay.h"
#include "service/screen/color.h"
#include "service/screen/videostate.h"
#include "service/screen/window.h"
#include "service/state/config.h"
#include "service/state/shared.h"
#include "service/texts/message.h"
#include "service/ui/enter.h"
#include "service/ui/pop.h"
#include "service/ui/status.h"
#include "service/ui/uistate.h"

namespace zd418 {
namespace {

template <typename Hook, typename F>
void bind(Hook& hook, F f) {
  if (!hook) hook = f;
}

std::uint8_t keycodeAfterPopup(const std::array<std::string, 4>& l, int kind) {
  popup(l[0], l[1], l[2], l[3], kind, 0);
  return shared().keycode;
}

void writeTx(int row, int column, TxText colour, const std::string& text) {
  std::uint8_t kept = screenstate().attr;
  switch (colour) {
    case TxText::KeyedBlink: setcolor(31, config().color(kColorBack)); break;
    case TxText::Third:
    case TxText::Normal: colortext(); break;
  }
  gotoxy(column, row);
  writestr(text);
  screenstate().attr = kept;
}

void bindRadio() {
  RadioHooks& h = radiostate().hooks;
  bind(h.showmsg, [](bool blink, bool timed, int n) { showmsg(blink, timed, n); });
  bind(h.showmsgText, [](bool blink, bool timed, const std::string& l1, const std::string& l2) {
    uistate().msgbuf = {l1, l2};
    showmsg(blink, timed, -1);
  });
  bind(h.msgtext, [](int n) { return msgtext(n); });
  bind(h.showprompt, [](int n) { showprompt(n); });
  bind(h.showpopup, [](int n, int kind, int bar) {
    showpopup(n, kind, bar);
    return static_cast<int>(shared().keycode);
  });
  bind(h.setKeycode, [](int code) { shared().keycode = static_cast<std::uint8_t>(code); });
  bind(h.setCpstate, [](int state) { shared().cpstate = static_cast<std::uint8_t>(state); });
  bind(h.beep, [] { beep(); });
  bind(h.redrawModel, [] { modelhdr(); });
  bind(h.writeAt, writeTx);
}

}  // namespace

void bindscreens() {
  bindRadio();
  bind(programstate().services.helpmenu, [](int topic, int bar) { helpmenu(topic, bar); });
  bind(formcalls().help, [](int topic, int bar) { helpmenu(topic, bar); });
  // The print group is not built yet: its overlay check refuses the archive print.
  bind(formcalls().archivePrint, [](int, int) { ovlcheck(5); });
  bind(mdfstate().notFound, [] { return mdferror(); });
  bind(cpmodel().modelhdr, [] { modelhdr(); });
  CpEncodeState& enc = cpencodestate();
  bind(enc.popup, [](const PopupLines& l, int kind) { return keycodeAfterPopup(l, kind); });
  bind(enc.showpopup, [](int n, int kind) { return keycodeAfterPopup(popuptext(n), kind); });
}

}  // namespace zd418
