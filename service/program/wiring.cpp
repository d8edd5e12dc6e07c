// The user port over the screen: the domain's messages, prompts, pop-ups, key bars, header
// model text, work-area writes and progress bar drawn by the user-interface layer.
#include "service/program/wiring.h"

#include <cstdio>

#include "service/overlays/table.h"
#include "service/pc/terminal.h"
#include "service/program/groupcheck.h"
#include "service/screen/color.h"
#include "service/screen/dwindow.h"
#include "service/screen/videostate.h"
#include "service/screen/window.h"
#include "service/state/config.h"
#include "service/state/shared.h"
#include "service/state/userport.h"
#include "service/ui/enter.h"
#include "service/ui/keybar.h"
#include "service/ui/pop.h"
#include "service/ui/progbar.h"
#include "service/ui/status.h"
#include "service/ui/uistate.h"

namespace zd418 {
namespace {

// Every call draws and then brings the terminal up to date with what changed: the domain's
// work (a bus transfer above all) passes through no key wait, so its messages, progress and
// block counters are shown as they are drawn, once a step and never once a character.
class ScreenPort : public UserPort {
 public:
  void message(int n, bool blink, bool timed) override {
    showmsg(blink, timed, n);
    presentChanges();
  }
  void messageText(const std::string& line1, const std::string& line2, bool blink,
                   bool timed) override {
    uistate().msgbuf = {line1, line2};
    showmsg(blink, timed, -1);
    presentChanges();
  }
  void prompt(int n) override {
    showprompt(n);
    presentChanges();
  }
  int popup(int n, int kind, int bar) override {
    showpopup(n, kind, bar);
    return shared().keycode;
  }
  int popupLines(const std::array<std::string, 4>& l, int kind) override {
    zd418::popup(l[0], l[1], l[2], l[3], kind, 0);
    return shared().keycode;
  }
  void keybar(int bar) override {
    zd418::keybar(bar);
    presentChanges();
  }
  void modelHeader(const std::string& model) override {
    uistate().headerModel = model;
    modelhdr();
    presentChanges();
  }
  void writeAt(int row, int column, TxText colour, const std::string& text) override;
  void clearWork() override {
    selwindow(kWinWork);
    clrwin();
    presentChanges();
  }
  void progressStart() override {
    progbar();
    presentChanges();
  }
  void progress(int i, int n) override {
    progstep(i, n);
    presentChanges();
  }
  void beep() override { zd418::beep(); }
  bool retryModelFile() override { return mdferror(); }
  void report(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
  bool archivePrint(int bar, int lastRecord) override {
    runarchiveprint(bar, lastRecord);
    return true;
  }
  std::string testFrequency(int channel, bool identity) override {
    const GroupRow* group = testfrequencygroup();
    return group ? group->testfrequency(channel, identity) : std::string();
  }
};

void ScreenPort::writeAt(int row, int column, TxText colour, const std::string& text) {
  selwindow(kWinWork);
  std::uint8_t kept = screenstate().attr;
  switch (colour) {
    case TxText::KeyedBlink: setcolor(31, config().color(kColorBack)); break;
    case TxText::Third:
    case TxText::Normal: colortext(); break;
  }
  gotoxy(column, row);
  writestr(text);
  screenstate().attr = kept;
  presentChanges();
}

}  // namespace

void bindscreens() {
  static ScreenPort port;
  binduserport(&port);
}

}  // namespace zd418
