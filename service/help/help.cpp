// The help viewer: topic paging, the page history, printing a topic and the help screen.
#include "service/help/help.h"

#include <string>

#include "service/bus/radio.h"
#include "service/codeplug/workmodel.h"
#include "service/keyboard/bufclear.h"
#include "service/keyboard/getkey.h"
#include "service/keyboard/keycode.h"
#include "service/modelfile/model.h"
#include "service/pc/platform.h"
#include "service/pc/progfolder.h"
#include "service/print/prntscrn.h"
#include "service/screen/color.h"
#include "service/screen/dwindow.h"
#include "service/screen/videostate.h"
#include "service/screen/window.h"
#include "service/state/shared.h"
#include "service/texts/inttostr.h"
#include "service/ui/enter.h"
#include "service/ui/pop.h"
#include "service/ui/status.h"
#include "service/ui/uistate.h"

namespace zd418 {
namespace {

constexpr int kMsgWait = 2, kMsgNoHelp = 24, kPromptHelp = 33, kPopupNoFile = 6;
constexpr int kHelpWidth = 78;  // columns of the work window
constexpr int kScreenPagesPerPrinted = 3;
constexpr int kHelpBarLine1 = 10, kHelpBarLine2 = 10 + 31;
constexpr const char* kHelpBarRow1 =
    "MORE   KEYBOARD                  PRINT                           OTHER     EXIT ";
constexpr const char* kHelpBarRow2 =
    "HELP     HELP                     HELP                            HELP     HELP";

HelpState& hs() { return helpstate(); }

int ceilDiv(int a, int b) { return a <= 0 ? 0 : (a + b - 1) / b; }

// A help line clipped to the work window; a full-width line ends without moving the cursor
// on, so that the last row of a page never scrolls the window.
void writeHelpLine(const std::string& text, bool newLine) {
  std::string t = text.substr(0, kHelpWidth);
  if (static_cast<int>(t.size()) == kHelpWidth) {
    writestr(t.substr(0, kHelpWidth - 1));
    Video& v = platform().video;
    v.put(v.cursorRow, v.cursorCol, static_cast<std::uint8_t>(t.back()), screenstate().attr);
  } else {
    writestr(t);
  }
  if (newLine) writestrln("");
}

// A value followed by blanks up to the width of its field.
void field(int col, int row, const std::string& value, int width) {
  std::string v = value.substr(0, static_cast<std::size_t>(width));
  v.resize(static_cast<std::size_t>(width), ' ');
  gotoxy(col, row);
  writestr(v);
}

// The reasons a page wait ends.
struct PageOutcome {
  bool stop = false;  // the topic ends with result
  int result = kHelpAgain;
};

}  // namespace

void helpclear() {
  HelpState& h = hs();
  h.history.fill(HelpPage{});
  h.index = 0;
  h.wait = false;
}

void helptop() {
  HelpState& h = hs();
  h.pos = h.history[0].start;
  h.linesShown = 0;
  h.index = 0;
  h.history[0].lines = 0;
  h.wait = false;
}

void helpfwd() {
  HelpState& h = hs();
  // Past the last entry the history keeps counting the lines into it, so that paging back
  // from a later page still lands on the right lines.
  if (h.index < kHelpPages - 1) {
    ++h.index;
    h.history[h.index].lines = 0;
  }
  h.wait = false;
}

void helpback() {
  HelpState& h = hs();
  if (h.index == 0) {
    h.linesShown = 0;
  } else {
    h.linesShown -= h.history[h.index].lines + h.history[h.index - 1].lines;
    --h.index;
  }
  if (h.linesShown < 0) h.linesShown = 0;
  h.history[h.index].lines = 0;
  h.pos = h.history[h.index].start;
  h.wait = false;
}

void helpreset() {
  hs().info = false;
  hs().wait = false;
}

void helpinfo1() {
  gotoxy(1, 1);
  writestr(std::string(kHelpWidth, ' '));
}

void helpinfo2() {
  const ModelState& m = modelstate();
  if (m.modeltext.empty()) return;
  std::string patch(kPatchStr);
  field(22, 5, patch.substr(0, 5), 38);
  field(22, 6, shared().versionstr.substr(0, 5), 23);
  field(22, 7, shared().datestr.substr(0, 5), 38);
  field(60, 3, m.modeltext, 19);
  field(60, 4, radiostate().keptSerial, 19);
  field(60, 5, cpmodel().versionText, 19);
  field(45, 6, "Panel #........" + inttostr(cpmodel().helpValue, 3, '0'), 34);
  std::string band = m.lowBand ? "LOW" : m.vhf ? "VHF" : m.uhf ? "UHF" : m.band800 ? "800" : "";
  field(60, 7, band, 19);
}

namespace {

// One page end of a print run (the page shown is printed), or the F5 that starts one.
void printStep(int printBar, int& page) {
  HelpState& h = hs();
  if (!h.printing) {
    h.printing = true;
    helptop();
    page = 1;
    h.printedPages = ceilDiv(h.topic.count, kHelpPageLines * kScreenPagesPerPrinted);
    h.screenPagesLeft = ceilDiv(h.topic.count, kHelpPageLines);
    h.screenPageOfPrinted = 0;
    h.printedPage = 0;
    return;
  }
  if (h.info) helpinfo2();
  ++h.screenPageOfPrinted;
  if (h.index != 0 && h.screenPageOfPrinted != 1) helpinfo1();
  bool first = h.screenPageOfPrinted == 1;
  bool last = h.screenPageOfPrinted == kScreenPagesPerPrinted || h.screenPagesLeft <= 1;
  if (last) {
    ++h.printedPage;
    h.screenPageOfPrinted = 0;
  }
  printscreen(false, first, last, h.printedPage, h.printedPages, printBar);
  if (printstate().abort != 0) {
    h.screenPagesLeft = 0;
    helptop();
    page = 1;
  } else {
    --h.screenPagesLeft;
    helpfwd();
    ++page;
  }
  if (h.screenPagesLeft <= 0) {
    h.printing = false;
    h.info = false;
  }
}

// The key at a page end: the keyboard read directly, or F5 while printing.
KeyWord pageKey() {
  if (hs().printing) return functionKey(5);
  KeyWord k{readkey(), 0};
  if (k.ascii == 0) k.scan = readkey();
  kbdflush();
  return k;
}

PageOutcome stopWith(int result) {
  hs().linesShown = hs().topic.count;
  hs().wait = false;
  return {true, result};
}

// Waits for a key that does something at a page end and does it.
PageOutcome pageKeys(int printBar, int& page) {
  for (;;) {
    KeyWord k = pageKey();
    if (!k.extended()) {
      beep();
      continue;
    }
    switch (k.scan) {
      case scan::kF1: return stopWith(kHelpSection);
      case scan::kF1 + 1: return stopWith(kHelpKeys);
      case scan::kF1 + 8: hs().info = true; return stopWith(kHelpInfo);
      case scan::kF1 + 9: return stopWith(kHelpLeave);
      case scan::kShiftF1: return stopWith(kHelpAgain);
      case scan::kHome: helptop(); page = 1; return {};
      case scan::kPgUp: helpback(); page = hs().index + 1; return {};
      case scan::kPgDn:
        helpfwd();
        hs().printing = false;
        hs().info = false;
        ++page;
        return {};
      case scan::kF1 + 4: printStep(printBar, page); return {};
      default: break;
    }
  }
}

// A complete page: the page counter, the history entry, the information page, the key.
PageOutcome pageEnd(int printBar, int& page) {
  HelpState& h = hs();
  pageheader(page, ceilDiv(h.topic.count - 1, kHelpPageLines));
  HelpPage& cur = h.history[h.index];
  if (!cur.recorded) {
    cur.next = h.pos;
    if (h.index < kHelpPages - 1) h.history[h.index + 1].start = h.pos;
    cur.recorded = true;
  }
  if (h.info) helpinfo2();
  h.wait = true;
  PageOutcome out = pageKeys(printBar, page);
  if (!out.stop) {
    clrwin();
    gotoxy(1, 1);
  }
  return out;
}

// A line starting with "." at the position is skipped; true when there was one.
bool skipDotLine(HelpSource& src) {
  HelpState& h = hs();
  if (h.pos >= h.topic.end) return false;
  std::uint8_t c = 0;
  if (src.read(h.pos, &c, 1) != 1 || c != '.') return false;
  HelpLine dot = helpReadLine(src, h.pos, h.topic.end);
  if (dot.next == h.pos) return false;
  h.pos = dot.next;
  return true;
}

// Shows the topic from the current position, page by page, until it ends or a key stops it.
int runTopic(HelpSource& src, int printBar) {
  HelpState& h = hs();
  int page = 1, pageLines = 0;
  bool waited = false;
  for (;;) {
    HelpLine line;
    bool atEnd = h.pos >= h.topic.end || h.linesShown >= h.topic.count;
    if (!atEnd) {
      line = helpReadLine(src, h.pos, h.topic.end);
      atEnd = line.failed || line.next == h.pos;
    }
    if (atEnd) {
      // The last page waits for its key too, so that it can be read (and printed).
      if (pageLines == 0 && waited) return kHelpAgain;
      waited = true;
      pageLines = 0;
      PageOutcome out = pageEnd(printBar, page);
      if (out.stop) return out.result;
      if (h.pos >= h.topic.end) return kHelpAgain;
      continue;
    }
    h.pos = line.next;
    ++h.history[h.index].lines;
    ++h.linesShown;
    bool full = ++pageLines >= kHelpPageLines;
    if (skipDotLine(src)) full = true;
    writeHelpLine(line.text, !full);
    if (!full) continue;
    waited = true;
    pageLines = 0;
    PageOutcome out = pageEnd(printBar, page);
    if (out.stop) return out.result;
  }
}

// Opens the help file of the current folder or, where that folder has none, the copy beside
// the program; false when neither can be opened.
bool openHelp(HelpFileSource& file) {
  std::string name = shared().basename + ".HLP", host;
  if (!platform().drives.resolve(name, host) && file.open(host)) return true;
  std::string folder = hs().besideProgram.empty() ? programFolder() : hs().besideProgram;
  return !folder.empty() && file.open(folder + "/" + name);
}

int helpindex(HelpSource& src, long long& indexEnd) {
  std::optional<long long> e = helpIndexEnd(src);
  if (!e) {
    showmsg(false, false, kMsgNoHelp);
    return -1;
  }
  indexEnd = *e;
  return 0;
}

long long helpfind(HelpSource& src, long long indexEnd, int topic) {
  std::optional<HelpTopic> t = helpFindTopic(src, indexEnd, topic);
  if (!t) {
    showmsg(false, false, kMsgNoHelp);
    return -1;
  }
  hs().topic = *t;
  hs().pos = t->start;
  return t->start;
}

}  // namespace

int helpview(int printBar, int topic) {
  HelpState& h = hs();
  helpclear();
  HelpFileSource file(*h.fs);
  if (!openHelp(file)) return kHelpNoFile;
  long long indexEnd = 0;
  if (helpindex(file, indexEnd) != 0) {
    uistate().lastmsg = kMessageNone;  // shown once more, blinking
    showmsg(true, true, kMsgNoHelp);
    return kHelpLeave;
  }
  if (helpfind(file, indexEnd, topic) < 0) return kHelpMissing;
  showprompt(kPromptHelp);
  showmsg(false, false, 0);
  selwindow(kWinWork);
  clrwin();
  h.linesShown = 0;
  h.history[0].start = h.history[1].start = h.topic.start;
  int result = runTopic(file, printBar);
  h.printing = false;
  if (h.pos >= h.topic.end) {
    showmsg(false, false, 0);
    showprompt(0);
  }
  return result;
}

namespace {

// The next key code after one the help screen does not act on.
int nextCode() {
  beep();
  std::uint8_t key = kCodeNone;
  getkey(key, 7);
  return key;
}

// Acts on one key code from the viewer; gives the next one (kCodeLeave to leave).
int helpact(int code, int topic, int section, int& current) {
  switch (code) {
    case kHelpNoFile:
      showpopup(kPopupNoFile, 1, kHelpPrintBar);
      if (shared().keycode == kCodeF10) {
        leavemenu();
        return kCodeLeave;
      }
      return helpview(kHelpPrintBar, current);
    case kHelpSection: current = section; break;
    case kHelpAgain: current = topic; break;
    case kHelpKeys: current = kHelpKeyboard; break;
    case kHelpInfo: current = kHelpOther; break;
    case kHelpLeave:
    case kCodeEsc:
      shared().keycode = static_cast<std::uint8_t>(code);
      leavemenu();
      return kCodeLeave;
    default: return nextCode();
  }
  return helpview(kHelpPrintBar, current);
}

}  // namespace

void helpmenu(int topic, int bar) {
  bool shifted = shared().keycode == kCodeShiftF1;
  int section = topic / 1000 * 1000;
  UiState& ui = uistate();
  std::array<std::string, 2> savedPrompt = ui.promptbuf;
  std::string savedBar1 = ui.keylines[kHelpBarLine1], savedBar2 = ui.keylines[kHelpBarLine2];
  ui.keylines[kHelpBarLine1] = kHelpBarRow1;
  ui.keylines[kHelpBarLine2] = kHelpBarRow2;
  // The work window only (columns 2-79, rows 7-21): the frame around it stays whole.
  savescreen(1, 6, 79, 21);
  selwindow(kWinWork);
  colortext();
  std::string savedTitle;
  enterscreen(savedTitle, ":HELP", kHelpPrintBar);
  showmsg(true, false, kMsgWait);
  int current = shifted ? section : topic;
  int code = helpview(kHelpPrintBar, current);
  while (code != kCodeLeave) code = helpact(code, topic, section, current);
  ui.keylines[kHelpBarLine1] = savedBar1;
  ui.keylines[kHelpBarLine2] = savedBar2;
  leavescreen(savedTitle, bar);
  restscreen();
  ui.promptbuf = savedPrompt;
  showprompt(-1);
}

}  // namespace zd418
